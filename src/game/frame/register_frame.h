#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// The components of the game frame's shared state and scene flow: GetName, BgSoundScript.
void register_frame(stage::ComponentRegistry& registry);

}  // namespace game
