/*
 * Gives the fridge scene the cone's hint and drag component.
 */
#include "game/cone/scene_six.h"

#include "game/interaction/drags.h"

namespace game {
namespace {

const FridgeRecipe cone_fridge{"Ind1", Drag3::type_name};

}  // namespace

SceneSix::SceneSix() : FridgeScene(cone_fridge) {}

}  // namespace game
