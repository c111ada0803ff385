#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

struct GameContext;

// The components every scene shares for the child's sake: the hint hand (HintHand, its wait
// from the settings) and the answer to a touch on a thing not usable yet (TouchAnswer).
void register_interaction(stage::ComponentRegistry& registry, GameContext& context);

}  // namespace game
