#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

struct GameContext;

// The components of the advertising service: Mediation, SdkListener, DemoAds.
void register_ads(stage::ComponentRegistry& registry, GameContext& context);

}  // namespace game
