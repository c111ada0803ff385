/*
 * Configures the shared fridge scene and its drag rules for the cone recipe.
 */
#include "game/cone/fridge.h"

#include "game/kitchen/fridge_rules.h"

namespace game {
namespace {

// Passes the address of Drag3::table, not its result, so this line does not itself build the
// rules.
const FridgeRecipe cone_fridge{"Ind1", Drag3::type_name, &Drag3::table};

}  // namespace

const DragRules& Drag3::table() {
    static const DragRules rules =
        fridge_rules<SceneSix>({"Ice cream powder", "yoghourt", "Sugar", "egg", "milk"}, false);
    return rules;
}

SceneSix::SceneSix() : FridgeScene(cone_fridge) {}

}  // namespace game
