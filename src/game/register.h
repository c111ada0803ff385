#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// Every component the scene files may attach, by the names they use.
void register_components(stage::ComponentRegistry& registry);

}  // namespace game
