/*
 * Hands derived classes the world point under the pointer, and offers the surface for a press only
 * while it is armed and its collider enabled.
 */
#include "game/kitchen/tap_placing.h"

#include "stage/stage.h"

namespace game {

stage::Vec2 TapPlacing::pressed_world_point() {
    const stage::Vec2 pointer = stage().input().pointer_screen;
    curScreenPoint = {pointer.x, pointer.y, screenPoint.z};
    // The offset is added in screen units, before the conversion.
    return stage().camera().screen_to_world(curScreenPoint.xy() + offset.xy());
}

stage::Bounds TapPlacing::drop_area() const { return owner().collider_bounds(); }

void TapPlacing::offers(stage::Offers& offers) const {
    if (!armed() || !owner().has_collider() || !owner().collider().enabled) return;
    offers.add({.kind = stage::Offer::Kind::Press, .object = &owner(), .area = owner().collider_bounds()});
}

}  // namespace game
