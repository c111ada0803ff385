/*
 * Gives the shared fridge scene the cake's recipe and drag rules, with a rule table built once, on
 * first use.
 */
#include "game/cake/fridge.h"

#include "game/kitchen/fridge_rules.h"

namespace game {
namespace {

const FridgeRecipe cake_fridge{"Ref_Ind", Drag::type_name, &Drag::table};

}  // namespace

const DragRules& Drag::table() {
    static const DragRules rules = fridge_rules<SceneTwo>({"flour", "yoghourt", "baking1", "egg1", "milk1"}, true);
    return rules;
}

SceneTwo::SceneTwo() : FridgeScene(cake_fridge) {}

}  // namespace game
