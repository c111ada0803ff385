#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

struct GameContext;

// The components of the ice cream cake scenes: controllers and their drag components.
void register_cake(stage::ComponentRegistry& registry, GameContext& context);

}  // namespace game
