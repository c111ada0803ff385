#include "game/cake/register_cake.h"

#include "game/cake/scene_three.h"
#include "game/cake/scene_two.h"
#include "stage/component.h"

namespace game {

void register_cake(stage::ComponentRegistry& registry) {
    registry.add<SceneTwo>();
    registry.add<Drag>();
    registry.add<SceneThree>();
    registry.add<Drag1>();
}

}  // namespace game
