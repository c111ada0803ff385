/*
 * Converts between screen pixels and world units for one orthographic view. The conversions and
 * the bar test rest on half_height(): the viewport's height over it gives one scale for both axes,
 * applied about the viewport's centre, with y flipped because screen y grows downwards.
 */
#include "stage/camera.h"

#include <algorithm>

namespace stage {

void Camera::set_viewport(int width_px, int height_px) {
    // At least one pixel each way, so the aspect ratio never divides by zero.
    width_ = std::max(1, width_px);
    height_ = std::max(1, height_px);
}

void Camera::frame(Vec2 centre, float half_height) {
    position_ = centre;
    // Kept above 0, which stands for "not framed".
    framed_half_height_ = std::max(half_height, 1e-3f);
}

float Camera::half_height() const {
    if (framed_half_height_ > 0) return framed_half_height_;
    // At 1080x2400 the aspect is 0.45, so half the height is 5 * 0.5625 / 0.45 = 6.25.
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // Narrower than the design: keep the full width and show more above and below.
    if (aspect < design_aspect) return design_half_height * design_aspect / aspect;
    return design_half_height;
}

float Camera::half_width() const {
    if (framed_half_height_ > 0) return half_height() * static_cast<float>(width_) / static_cast<float>(height_);
    return std::min(widest_half_width, half_height() * static_cast<float>(width_) / static_cast<float>(height_));
}

bool Camera::letterboxed() const {
    if (framed_half_height_ > 0) return false;
    return half_height() * static_cast<float>(width_) / static_cast<float>(height_) > widest_half_width;
}

float Camera::pixels_per_unit() const { return static_cast<float>(height_) / (2 * half_height()); }

Vec2 Camera::screen_to_world(Vec2 s) const {
    const float ppu = pixels_per_unit();
    return {position_.x + (s.x - static_cast<float>(width_) / 2) / ppu,
            position_.y - (s.y - static_cast<float>(height_) / 2) / ppu};
}

Vec2 Camera::world_to_screen(Vec2 w) const {
    const float ppu = pixels_per_unit();
    return {static_cast<float>(width_) / 2 + (w.x - position_.x) * ppu,
            static_cast<float>(height_) / 2 - (w.y - position_.y) * ppu};
}

}  // namespace stage
