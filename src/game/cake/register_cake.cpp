#include "game/cake/register_cake.h"

#include "game/cake/rubbing.h"
#include "game/cake/scene_five.h"
#include "game/cake/scene_four.h"
#include "game/cake/scene_two.h"
#include "stage/component.h"

namespace game {

void register_cake(stage::ComponentRegistry& registry) {
    registry.add<SceneTwo>();
    registry.add<Drag>();
    registry.add<SceneFour>();
    registry.add<Drag2>();
    registry.add<RaycastCheck6>();
    registry.add<RayCastCount>();
    registry.add<SceneFive>();
    registry.add<PanelWork>();
}

}  // namespace game
