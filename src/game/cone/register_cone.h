#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// The components of the unicorn cone scenes.
void register_cone(stage::ComponentRegistry& registry);

}  // namespace game
