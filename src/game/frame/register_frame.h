#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

// The components of the game frame: the shared state's GetName, the background music's
// BgSoundScript and the effects ScaleBtnEffect, ButtonEffect and LeftArrowEffect.
void register_frame(stage::ComponentRegistry& registry);

}  // namespace game
