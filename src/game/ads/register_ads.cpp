/*
 * Hands the registry a factory for each advertising component. The two factories with constructor
 * arguments hold the context by reference, so it must outlive every use of them.
 */
#include "game/ads/register_ads.h"

#include <memory>
#include <string>

#include "game/ads/demo_ads.h"
#include "game/ads/mediation.h"
#include "game/ads/sdk_listener.h"
#include "game/frame/game_context.h"
#include "stage/component.h"

namespace game {

void register_ads(stage::ComponentRegistry& registry, GameContext& context) {
    registry.add(std::string(Mediation::type_name), [&context] { return std::make_unique<Mediation>(context); });
    registry.add(std::string(SdkListener::type_name), [&context] { return std::make_unique<SdkListener>(context.ads); });
    registry.add<DemoAds>();
}

}  // namespace game
