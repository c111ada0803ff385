#pragma once

#include "game/interaction/typed_rules.h"
#include "game/kitchen/blender_stage.h"

namespace game {

// The drag rules of "Blender" for the mixing scene of controller Host: held, it stops pulsing
// and hums; every drag step tells Host whether it stirs, then keeps it over the bowl.
template <class Host>
void blender_rules(DragRules& rules, const BlenderRecipe& recipe) {
    RulesFor<Host> r(rules);
    r.hold({.object = "Blender", .pulse = true, .sound = "Blender_Sound"});
    r.confine("Blender", &Host::blender_helper, recipe.zone, recipe.min_x, recipe.max_x, recipe.min_y);
}

}  // namespace game
