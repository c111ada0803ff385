#pragma once

#include "stage/math.h"

namespace stage {

// The orthographic main camera. The play area is 10 units high and 9:16 wide around (0, 0); a
// screen of another shape always shows the whole play area and more background on the long side.
class Camera {
public:
    static constexpr float design_half_height = 5.0f;
    static constexpr float design_aspect = 9.0f / 16.0f;

    void set_viewport(int width_px, int height_px);
    int width_px() const { return width_; }
    int height_px() const { return height_; }

    float half_height() const;
    float half_width() const;
    Vec2 position() const { return position_; }

    Vec2 screen_to_world(Vec2 screen_px) const;
    Vec2 world_to_screen(Vec2 world) const;
    float pixels_per_unit() const;

private:
    int width_ = 1080;
    int height_ = 1920;
    Vec2 position_{0, 0};
};

}  // namespace stage
