#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// The components of the unicorn cone scenes: controllers and their drag components.
void register_cone(stage::ComponentRegistry& registry);

}  // namespace game
