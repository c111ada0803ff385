#include "game/frame/bg_sound_script.h"

#include "stage/stage.h"

namespace game {

void BgSoundScript::start() {
    // Every visit of the main menu brings its music objects again. The one kept from the first
    // visit is the one playing (a lookup by name finds it first); a second copy would only pile
    // up, one more silent object a visit, so it goes.
    for (const stage::StageObject* o : stage().objects())
        if (o != &owner() && o->name() == owner().name() && o->survives() && !o->destroy_pending() &&
            o->get_component<BgSoundScript>()) {
            owner().destroy();
            return;
        }
    owner().keep_across_scenes();
}

}  // namespace game
