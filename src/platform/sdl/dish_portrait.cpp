#include "platform/sdl/dish_portrait.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/sdl/offscreen_canvas.h"

namespace platform::sdl {
namespace {

// Room around the dish, as a share of its size, and at least this much in units.
constexpr float margin_share = 0.18f;
constexpr float least_margin = 0.25f;

void add_shown(const stage::StageObject& o, std::optional<stage::Bounds>& out) {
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
    const stage::Bounds b = shown.value_or(stage::Bounds{{at.x - 1, at.y - 1}, {at.x + 1, at.y + 1}});
    const float longest = std::max(b.size().x, b.size().y);
    const float half = std::min(stage::Camera::design_half_height,
                                longest / 2 + std::max(least_margin, longest * margin_share));
    stage::Vec2 c = b.center();
    c.y = std::clamp(c.y, -stage::Camera::design_half_height + half, stage::Camera::design_half_height - half);
    return {{c.x - half, c.y - half}, {c.x + half, c.y + half}};
}

RgbPicture draw_portrait(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                         int side, const std::filesystem::path& font_file) {
    const stage::Bounds frame = portrait_frame(subject);
    // A square canvas shows the play area's whole height and as much to each side; it is made
    // big enough that the frame, cut out of it, is `side` pixels across.
    const float units = frame.size().y;
    const float needed_half = std::max(stage::Camera::design_half_height,
                                       std::max(std::abs(frame.min.x), std::abs(frame.max.x)));
    const int height = static_cast<int>(std::lround(side * 2 * stage::Camera::design_half_height / units));
    const int width = static_cast<int>(std::lround(side * 2 * needed_half / units));
    OffscreenCanvas canvas(stage.sprites(), width, height, font_file);
    stage::Camera camera;
    camera.set_viewport(width, height);
    canvas.draw_alone(stage, subject, backdrop, frame, camera);

    const stage::Vec2 top_left = camera.world_to_screen({frame.min.x, frame.max.y});
    const SDL_Rect area{static_cast<int>(std::lround(top_left.x)), static_cast<int>(std::lround(top_left.y)), side, side};
    RgbPicture out{side, side, canvas.rgb(area)};
    if (out.rgb.empty()) throw std::runtime_error("the photo's frame lies outside what could be drawn");
    return out;
}

}  // namespace platform::sdl
