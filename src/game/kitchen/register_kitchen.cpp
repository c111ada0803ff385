/*
 * Makes SceneOne known to the component registry that the caller passes in.
 */
#include "game/kitchen/register_kitchen.h"

#include "game/kitchen/scene_one.h"
#include "stage/component.h"

namespace game {

void register_kitchen(stage::ComponentRegistry& registry) { registry.add<SceneOne>(); }

}  // namespace game
