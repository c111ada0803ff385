#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// The components of the ice cream cake scenes: controllers and their drag components.
void register_cake(stage::ComponentRegistry& registry);

}  // namespace game
