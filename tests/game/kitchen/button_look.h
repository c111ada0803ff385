#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/offscreen_canvas.h"
#include "stage/camera.h"
#include "stage/math.h"

namespace scene_testing {

// How a round button reads in a picture: the colour of its face and where its white icon lies,
// both taken inside the disc on a grid scaled to the button, so buttons of two sizes compare.
struct ButtonLook {
    platform::sdl::Rgba face;
    std::vector<bool> icon;
};

inline ButtonLook look_of(const platform::sdl::OffscreenCanvas& canvas, const stage::Camera& camera, stage::Bounds b) {
    constexpr int grid = 40;
    constexpr float reach = 0.3f;  // of the button's size: the icon, not the rim or its gloss
    ButtonLook out;
    double r = 0, g = 0, bl = 0;
    int face_pixels = 0;
    for (int j = 0; j < grid; ++j)
        for (int i = 0; i < grid; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) * 2 / grid - 1;
            const float v = (static_cast<float>(j) + 0.5f) * 2 / grid - 1;
            if (u * u + v * v > 1) continue;
            const stage::Vec2 at = b.center() + stage::Vec2{u * reach * b.size().x, v * reach * b.size().y};
            const stage::Vec2 s = camera.world_to_screen(at);
            const platform::sdl::Rgba c = canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
            const bool white = c.r > 235 && c.g > 235 && c.b > 235;
            out.icon.push_back(white);
            if (white || std::max({c.r, c.g, c.b}) < 120) continue;  // the icon and the ink outline
            r += c.r, g += c.g, bl += c.b, ++face_pixels;
        }
    if (face_pixels > 0)
        out.face = {static_cast<Uint8>(r / face_pixels), static_cast<Uint8>(g / face_pixels),
                    static_cast<Uint8>(bl / face_pixels), 255};
    return out;
}

inline double colour_distance(platform::sdl::Rgba a, platform::sdl::Rgba b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// Of the grid points white in either icon, the share white in both: 1 for one icon drawn twice.
inline double icon_overlap(const ButtonLook& a, const ButtonLook& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.icon.size(); ++i) {
        both += a.icon[i] && b.icon[i];
        either += a.icon[i] || b.icon[i];
    }
    return either > 0 ? static_cast<double>(both) / either : 1.0;
}

}  // namespace scene_testing
