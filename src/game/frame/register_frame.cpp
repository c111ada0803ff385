/*
 * Adds each of the frame's component types to the caller's registry by its type alone; no
 * component is created here.
 */
#include "game/frame/register_frame.h"

#include "game/frame/bg_sound_script.h"
#include "game/frame/effects.h"
#include "game/frame/get_name.h"

namespace game {

void register_frame(stage::ComponentRegistry& registry) {
    registry.add<GetName>();
    registry.add<BgSoundScript>();
    registry.add<ScaleBtnEffect>();
    registry.add<ButtonEffect>();
    registry.add<LeftArrowEffect>();
}

}  // namespace game
