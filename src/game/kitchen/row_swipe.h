#pragma once

#include <string_view>

#include "stage/component.h"
#include "stage/math.h"

namespace stage {
class StageObject;
}

namespace game {

// A swipe along a row that slides between stops (the mould row, the cone row) does what a tap
// on its arrow does: one stop a swipe, by the arrow's own rule, so that while the row is still
// sliding and at its last stop that way nothing happens, as with the arrow. A swipe to the
// left brings the next item in from the right, as the right arrow does. A press that has
// swiped chooses nothing when it lets go.
class RowSwipe final : public stage::Component {
public:
    static constexpr std::string_view type_name = "RowSwipe";

    // How far the finger goes sideways, and more sideways than up or down, to make a swipe.
    static constexpr float swipe_distance = 0.6f;

    void fields(stage::Fields& f) override;
    void needs(stage::SceneNeeds& needs) override;
    void on_pointer_down() override;
    void on_drag() override;
    void offers(stage::Offers& offers) const override;

    stage::StageObject* to_left = nullptr;   // the arrow a swipe to the left taps
    stage::StageObject* to_right = nullptr;  // the arrow a swipe to the right taps

private:
    stage::Vec2 pointer() const;

    stage::Vec2 pressed_at_;
    bool swiped_ = false;
};

}  // namespace game
