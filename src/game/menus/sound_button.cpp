/*
 * Flips the stage's sound switch on a tap and draws the button's face from it. The component keeps
 * no on/off state of its own, so start, update and a tap all read the stage again through
 * show_face.
 */
#include "game/menus/sound_button.h"

#include "game/frame/game_context.h"
#include "platform/files/sound_choice.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

void SoundButton::handlers(stage::Handlers& h) { h.add("sound_btn", this, &SoundButton::sound_btn, stage::Handlers::Way::Aside); }

void SoundButton::needs(stage::SceneNeeds& needs) {
    needs.sprite(on_sprite, "the sound button");
    needs.sprite(off_sprite, "the sound button");
}

void SoundButton::start() { show_face(); }

// The other sound button (the menu's or the pause menu's) may have changed it.
void SoundButton::update() { show_face(); }

void SoundButton::show_face() {
    const std::string_view face = stage().sound_on() ? on_sprite : off_sprite;
    std::string& shown = owner().sprite().sprite;
    // Compared first, so that a new string is made only when the face changes, not at every
    // update.
    if (shown != face) shown = std::string(face);
}

void SoundButton::sound_btn() {
    const bool on = !stage().sound_on();
    stage().set_sound_on(on);
    show_face();
    log(on ? "sound on" : "sound off");
    // The switch has already taken effect: with nowhere to save, or a failed save, it still holds
    // for this run.
    if (!context_.sound_choice) return;
    if (auto error = context_.sound_choice->save(on)) log("warning: the sound choice is kept for this run only: " + *error);
}

}  // namespace game
