/*
 * Tells whether a press at a world point would land on a given object, and puts the reason in
 * words when it would not. The answer comes from the stage's own scroll frame and hit test, so it
 * agrees with what a real press hits. unpressable first rules out an object with no collider, an
 * inactive one and a disabled collider, because the hit test skips all three alike and could not
 * say which it was.
 */
#include "stage/reach.h"

#include <cmath>

#include "stage/stage.h"

namespace stage {
namespace {

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// The hit test adds the shift to the pointer; here it is taken off the box instead. With content
// slid by 2, a collider spanning x 5 to 6 is shown at 3 to 4.
Bounds shown_collider(const StageObject& o) {
    Bounds b = o.collider_bounds();
    const float shift = Stage::scroll_frame(o).shift;
    b.min.x -= shift;
    b.max.x -= shift;
    return b;
}

Vec2 shown_centre(const StageObject& o) { return shown_collider(o).center(); }

std::optional<std::string> unreachable_at(const Stage& st, const StageObject& o, Vec2 at) {
    if (const auto clip = Stage::scroll_frame(o).clip; clip && !clip->contains(at))
        return in_quotes(o.name()) + " is scrolled out of its list's view";
    const StageObject* top = st.hit_test(at);
    if (top == &o) return std::nullopt;
    if (top) return in_quotes(top->name()) + " is on top of " + in_quotes(o.name());
    return in_quotes(o.name()) + " cannot be pressed (not hit)";
}

bool on_screen(const Stage& st, Vec2 at) {
    const Camera& camera = st.camera();
    const Vec2 seen = at - camera.position();
    return std::fabs(seen.x) <= camera.half_width() && std::fabs(seen.y) <= camera.half_height();
}

std::optional<std::string> unpressable(const Stage& st, const StageObject& o) {
    if (!o.has_collider()) return in_quotes(o.name()) + " has no collider to press";
    if (!o.active()) return in_quotes(o.name()) + " is not active";
    if (!o.collider().enabled) return in_quotes(o.name()) + " cannot be pressed (its collider is off)";
    return unreachable_at(st, o, shown_centre(o));
}

}  // namespace stage
