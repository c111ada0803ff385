/*
 * Turns a sideways drag into one press of the matching arrow. Pointer down stores the start in
 * world space and clears the flag that the first swipe of the press sets, so later drags do
 * nothing until the next press.
 */
#include "game/kitchen/row_swipe.h"

#include <cmath>

#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

void RowSwipe::fields(stage::Fields& f) {
    f.object("to_left", to_left);
    f.object("to_right", to_right);
}

void RowSwipe::needs(stage::SceneNeeds& needs) {
    needs.field(to_left, "a row's swipe (the arrow a swipe to the left taps)");
    needs.field(to_right, "a row's swipe (the arrow a swipe to the right taps)");
}

stage::Vec2 RowSwipe::pointer() const { return stage().camera().screen_to_world(stage().input().pointer_screen); }

void RowSwipe::on_pointer_down() {
    pressed_at_ = pointer();
    swiped_ = false;
}

void RowSwipe::on_drag() {
    if (swiped_) return;
    const stage::Vec2 d = pointer() - pressed_at_;
    // With the distance at 0.6, a drag of (0.7, 0.5) is a swipe, but (0.7, 0.7) is not.
    if (std::fabs(d.x) < swipe_distance || std::fabs(d.x) <= std::fabs(d.y)) return;
    // Set before the arrow is checked, so a missing or inactive arrow still uses up the press.
    swiped_ = true;
    stage().claim_press();
    if (stage::StageObject* arrow = d.x < 0 ? to_left : to_right; arrow && arrow->active()) stage().fire_button(*arrow);
}

void RowSwipe::offers(stage::Offers& offers) const {
    if (!owner().has_collider() || !owner().collider().enabled) return;
    stage::Bounds area = owner().collider_bounds();
    const stage::Stage::ScrollFrame frame = stage::Stage::scroll_frame(owner());
    // Takes the scroll shift off first, because the clip below must cut the area where it is
    // shown.
    area.min.x -= frame.shift;
    area.max.x -= frame.shift;
    if (frame.clip) {
        area.min = {std::fmax(area.min.x, frame.clip->min.x), std::fmax(area.min.y, frame.clip->min.y)};
        area.max = {std::fmin(area.max.x, frame.clip->max.x), std::fmin(area.max.y, frame.clip->max.y)};
        if (area.min.x >= area.max.x || area.min.y >= area.max.y) return;
    }
    offers.add({.kind = stage::Offer::Kind::Swipe, .object = &owner(), .area = area});
}

}  // namespace game
