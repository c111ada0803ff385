#pragma once

#include "stage/math.h"

namespace stage {

// The orthographic main camera. The play area is 10 units high and 9:16 wide around (0, 0); a
// screen of another shape always shows the whole play area and more background on the long side,
// up to the widest view: a window wider than 12:5 shows bars at its sides beyond it, so that
// what a scene parks out there (a next button waiting to come in) is out of sight on any screen.
class Camera {
public:
    static constexpr float design_half_height = 5.0f;
    static constexpr float design_aspect = 9.0f / 16.0f;
    static constexpr float widest_aspect = 12.0f / 5.0f;
    static constexpr float widest_half_width = design_half_height * widest_aspect;

    void set_viewport(int width_px, int height_px);
    // Looks at `centre` and shows `half_height` units above and below it, whatever the viewport:
    // a camera for a picture of one thing (the play area's rule no longer holds for it).
    void frame(Vec2 centre, float half_height);
    int width_px() const { return width_; }
    int height_px() const { return height_; }

    float half_height() const;
    // Half the width of the world shown, bars excluded.
    float half_width() const;
    // Whether the window is wider than the widest view, with bars at the sides.
    bool letterboxed() const;
    Vec2 position() const { return position_; }

    Vec2 screen_to_world(Vec2 screen_px) const;
    Vec2 world_to_screen(Vec2 world) const;
    float pixels_per_unit() const;

private:
    int width_ = 1080;
    int height_ = 1920;
    Vec2 position_{0, 0};
    float framed_half_height_ = 0;  // 0: the play area's rule
};

}  // namespace stage
