#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

struct GameContext;

// The components of the unicorn cone scenes: controllers and their drag components.
void register_cone(stage::ComponentRegistry& registry, GameContext& context);

}  // namespace game
