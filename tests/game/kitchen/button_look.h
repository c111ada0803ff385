#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "stage/camera.h"
#include "stage/math.h"
#include "stage/stage.h"

namespace scene_testing {

// How a round button reads in a picture: the colour of its face and where its white icon lies,
// both taken inside the disc on a grid scaled to the button, so buttons of two sizes compare;
// and the colour of the disc itself, round its edge, which an icon in colours does not touch.
struct ButtonLook {
    platform::sdl::Rgba face;
    std::vector<bool> icon;
    platform::sdl::Rgba disc;
};

// The mean of the pixels that are neither the white of icons and gloss nor the ink.
class ColourMean {
public:
    void add(platform::sdl::Rgba c) {
        if ((c.r > 235 && c.g > 235 && c.b > 235) || std::max({c.r, c.g, c.b}) < 120) return;
        r_ += c.r, g_ += c.g, b_ += c.b, ++n_;
    }
    platform::sdl::Rgba mean() const {
        if (n_ == 0) return {};
        return {static_cast<Uint8>(r_ / n_), static_cast<Uint8>(g_ / n_), static_cast<Uint8>(b_ / n_), 255};
    }

private:
    double r_ = 0, g_ = 0, b_ = 0;
    int n_ = 0;
};

inline ButtonLook look_of(const platform::sdl::OffscreenCanvas& canvas, const stage::Camera& camera, stage::Bounds b) {
    constexpr int grid = 40;
    constexpr float reach = 0.3f;  // of the button's size: the icon, not the rim or its gloss
    // The disc's edge: past its inner light ring, inside its outline (the disc sits a little high).
    constexpr float edge = 0.39f, rise = 0.03f;
    const auto at_pixel = [&](stage::Vec2 world) {
        const stage::Vec2 s = camera.world_to_screen(world);
        return canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    ButtonLook out;
    ColourMean face, disc;
    for (int j = 0; j < grid; ++j)
        for (int i = 0; i < grid; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) * 2 / grid - 1;
            const float v = (static_cast<float>(j) + 0.5f) * 2 / grid - 1;
            if (u * u + v * v > 1) continue;
            const platform::sdl::Rgba c = at_pixel(b.center() + stage::Vec2{u * reach * b.size().x, v * reach * b.size().y});
            out.icon.push_back(c.r > 235 && c.g > 235 && c.b > 235);
            face.add(c);
        }
    for (int k = 0; k < 72; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 72;
        disc.add(at_pixel(b.center() + stage::Vec2{edge * b.size().x * std::cos(a), (rise + edge * std::sin(a)) * b.size().y}));
    }
    out.face = face.mean();
    out.disc = disc.mean();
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

// A child who cannot read picks one of these buttons by its colour and its picture: drawn as the
// stage stands now, no two share either: the colour of the disc (the middle would mix it with an
// icon in colours) and where the white of the icon lies. Sky and mint, the closest two tones of
// the buttons, lie about 65 apart. SDL must be started.
inline void expect_told_apart(stage::Stage& stage, const std::vector<std::string>& buttons) {
    // In a small window (the half-density atlas) as in a large one.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        platform::sdl::OffscreenCanvas canvas(stage.sprites(), width, height, platform::sdl::find_game_font());
        canvas.draw(stage);
        std::vector<ButtonLook> looks;
        for (const std::string& name : buttons)
            looks.push_back(look_of(canvas, stage.camera(), stage.find(name).collider_bounds()));
        for (std::size_t i = 0; i < looks.size(); ++i)
            for (std::size_t k = i + 1; k < looks.size(); ++k) {
                SCOPED_TRACE(buttons[i] + " and " + buttons[k]);
                EXPECT_GT(colour_distance(looks[i].disc, looks[k].disc), 60);
                EXPECT_LT(icon_overlap(looks[i], looks[k]), 0.5);
            }
    }
}

}  // namespace scene_testing
