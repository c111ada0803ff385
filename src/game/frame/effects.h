#pragma once

#include <string_view>

#include "stage/component.h"

namespace game {

// Pulse: the object grows to 1.1 and back, without end. The mark of "touch me next".
class ScaleBtnEffect final : public stage::Component {
public:
    static constexpr std::string_view type_name = "ScaleBtnEffect";
    void start() override;
    void offers(stage::Offers& offers) const override;
};

// Wobble: swings between +5 and -5 degrees about its centre, without end.
class ButtonEffect final : public stage::Component {
public:
    static constexpr std::string_view type_name = "ButtonEffect";
    void start() override;
};

// Nudge: an arrow shifts 0.2 units to the right and back, without end.
class LeftArrowEffect final : public stage::Component {
public:
    static constexpr std::string_view type_name = "LeftArrowEffect";
    void start() override;
};

// Pulse on and pulse off, as every cooking-scene controller that pulses objects has them.
class PulseControls : public stage::Component {
public:
    // Pulse on: attaches a ScaleBtnEffect, which starts at once.
    void Scalebuttoneffect(stage::StageObject& Givenobject);
    // Pulse off: removes the pulse, stops every tween of the object (a move in progress too)
    // and brings its scale back to (1, 1) over 1 s.
    void Scalebuttoneffectdestroy(stage::StageObject& Givenobject);
};

}  // namespace game
