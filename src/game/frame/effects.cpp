/*
 * Starts endless tweens on the component's own object and lets controllers switch the pulse on and
 * off. Each tween is set up once in start() and needs no per-frame code here.
 */
#include "game/frame/effects.h"

#include "stage/stage.h"

namespace game {

using stage::Ease;
using stage::Loop;

void ScaleBtnEffect::start() {
    scale_to(owner(), stage::Vec2{1.1f, 1.1f}, 0.5f).ease(Ease::OutElastic).loop(Loop::PingPong);
}

void ScaleBtnEffect::offers(stage::Offers& offers) const { offers.mark(owner()); }

void ButtonEffect::start() {
    stage::Vec3 r = owner().rotation();
    // Starting 5 degrees off makes the swing even: from rotation 0 it runs between +5 and -5.
    r.z += 5;
    owner().set_rotation(r);
    rotate_z(owner(), -5).speed(25).ease(Ease::Linear).loop(Loop::PingPong);
}

void LeftArrowEffect::start() {
    const stage::Vec3 p = owner().position();
    // By speed, so the 0.5 s is overridden: a nudge off z 0 takes longer, z included.
    move_to(owner(), stage::Vec3{p.x + 0.2f, p.y, 0}, 0.5f).speed(1).ease(Ease::OutSine).loop(Loop::PingPong);
}

void PulseControls::Scalebuttoneffect(stage::StageObject& Givenobject) { Givenobject.add_component<ScaleBtnEffect>(); }

void PulseControls::Scalebuttoneffectdestroy(stage::StageObject& Givenobject) {
    if (auto* pulse = Givenobject.get_component<ScaleBtnEffect>()) Givenobject.remove_component(*pulse);
    // Has to come before the scale_to below, which it would otherwise stop too.
    kill_tweens(Givenobject);
    scale_to(Givenobject, stage::Vec2{1, 1}, 1.0f).ease(Ease::OutExpo);
}

}  // namespace game
