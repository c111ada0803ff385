/*
 * Enters the kitchen's component types in the caller's registry; a further type needs its own line
 * here.
 */
#include "game/kitchen/register_kitchen.h"

#include "game/kitchen/panel_carry.h"
#include "game/kitchen/recipe_choice.h"
#include "game/kitchen/row_swipe.h"
#include "stage/component.h"

namespace game {

void register_kitchen(stage::ComponentRegistry& registry) {
    registry.add<SceneOne>();
    registry.add<PanelCarry>();
    registry.add<RowSwipe>();
}

}  // namespace game
