#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// The components of the recipe choice and the ice cream cake scenes.
void register_cake(stage::ComponentRegistry& registry);

}  // namespace game
