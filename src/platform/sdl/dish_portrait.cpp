/*
 * Turns one stage object into a square picture. A painter lent by a window gets the first try;
 * without one, or when it returns nothing, the object and its active descendants are measured, a
 * square frame and its camera are built from that, and an offscreen canvas draws them and reads
 * the pixels back. The lent painter is the only state kept between calls, and lending an empty one
 * brings back the offscreen path.
 */
#include "platform/sdl/dish_portrait.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/sdl/offscreen_canvas.h"

namespace platform::sdl {
namespace {

// Room around the dish, as a share of its size, and at least this much in units.
constexpr float margin_share = 0.18f;
constexpr float least_margin = 0.25f;

void add_shown(const stage::StageObject& o, std::optional<stage::Bounds>& out) {
    // An inactive object ends the walk here, so its children do not widen the frame even if they
    // are active themselves.
    if (!o.active()) return;
    if (o.has_sprite() && o.sprite().visible && !o.sprite().sprite.empty()) {
        const stage::Bounds b = o.renderer_bounds();
        if (!out) out = b;
        else out = stage::Bounds{{std::min(out->min.x, b.min.x), std::min(out->min.y, b.min.y)},
                                 {std::max(out->max.x, b.max.x), std::max(out->max.y, b.max.y)}};
    }
    for (const stage::StageObject* child : o.children()) add_shown(*child, out);
}

}  // namespace

stage::Bounds portrait_frame(const stage::StageObject& subject) {
    std::optional<stage::Bounds> shown;
    add_shown(subject, shown);
    const stage::Vec2 at = subject.position().xy();
    // With no visible sprite there are no bounds to join, so a 2 by 2 square around the object's
    // position stands in.
    const stage::Bounds b = shown.value_or(stage::Bounds{{at.x - 1, at.y - 1}, {at.x + 1, at.y + 1}});
    const float longest = std::max(b.size().x, b.size().y);
    // Half the side of the square: a dish 2 wide and 1 high gives 1 + 0.36 = 1.36, while one 1
    // unit long takes the least margin, 0.5 + 0.25 = 0.75. The cap comes last, so a very large
    // dish loses its margin first and then its edges.
    const float half = std::min(stage::Camera::design_half_height,
                                longest / 2 + std::max(least_margin, longest * margin_share));
    const stage::Vec2 c = b.center();
    return {{c.x - half, c.y - half}, {c.x + half, c.y + half}};
}

stage::Camera portrait_camera(const stage::Bounds& frame, int side) {
    stage::Camera camera;
    camera.set_viewport(side, side);
    camera.frame(frame.center(), frame.size().y / 2);
    return camera;
}

PortraitPainter& lent_painter() {
    static PortraitPainter painter;
    return painter;
}

void lend_portrait_painter(PortraitPainter painter) { lent_painter() = std::move(painter); }

RgbPicture draw_portrait(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                         int side, const FontFiles& font_files) {
    // An empty std::function throws when called, hence the test first.
    if (lent_painter())
        if (std::optional<RgbPicture> drawn = lent_painter()(stage, subject, backdrop, side)) return std::move(*drawn);
    const stage::Bounds frame = portrait_frame(subject);
    OffscreenCanvas canvas(stage.sprites(), side, side, font_files);
    canvas.draw_alone(stage, subject, backdrop, frame, portrait_camera(frame, side));
    RgbPicture out{side, side, canvas.rgb({0, 0, side, side})};
    if (out.rgb.empty()) throw std::runtime_error("the photo could not be read back");
    return out;
}

}  // namespace platform::sdl
