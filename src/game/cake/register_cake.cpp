/*
 * Makes the cake scenes' controllers and components known to the registry by type, so that it can
 * create them.
 */
#include "game/cake/register_cake.h"

#include <memory>
#include <string>

#include "game/cake/tasting.h"
#include "game/cake/rubbing.h"
#include "game/cake/decorating.h"
#include "game/cake/moulding_baking.h"
#include "game/cake/batter_mixing.h"
#include "game/cake/fridge.h"
#include "stage/component.h"

namespace game {

void register_cake(stage::ComponentRegistry& registry, GameContext& context) {
    registry.add<SceneTwo>();
    registry.add<Drag>();
    registry.add<SceneThree>();
    registry.add<Drag1>();
    registry.add<SceneFour>();
    registry.add<Drag2>();
    // The tasting scene's constructor takes the context, so it needs its own factory. The context
    // is captured by reference and must outlive the registry's use of it.
    registry.add(std::string(LastScene::type_name), [&context] { return std::make_unique<LastScene>(context); });
    registry.add<EatScript>();
    registry.add<RaycastCheck6>();
    registry.add<RayCastCount>();
    registry.add<SceneFive>();
    registry.add<PanelWork>();
}

}  // namespace game
