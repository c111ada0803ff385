#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// What both recipes share: the recipe choice.
void register_kitchen(stage::ComponentRegistry& registry);

}  // namespace game
