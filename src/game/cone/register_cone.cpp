/*
 * Adds the controllers of three cone scenes to the component registry, each followed by the drag
 * component that its scene uses.
 */
#include "game/cone/register_cone.h"

#include "game/cone/scene_eight.h"
#include "game/cone/scene_six.h"
#include "game/cone/scene_seven.h"
#include "stage/component.h"

namespace game {

void register_cone(stage::ComponentRegistry& registry) {
    registry.add<SceneSix>();
    registry.add<Drag3>();
    registry.add<SceneSeven>();
    registry.add<Drag4>();
    registry.add<SceneEight>();
    registry.add<Drag5>();
}

}  // namespace game
