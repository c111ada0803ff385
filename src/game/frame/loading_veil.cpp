/*
 * Covers the scene with a moving picture while the stage waits for a scene to load. The stage's
 * wait callback drives it: a scene number puts the veil up and an empty value takes it down. In
 * between, tick() advances the clock and place() works out sizes and positions afresh from it and
 * the camera. A non-null root_ is what counts as showing, and the other object pointers are valid
 * only then.
 */
#include "game/frame/loading_veil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stage/overlay.h"

namespace game {
namespace {

using stage::overlay::add_root;
using stage::overlay::add_sprite;

constexpr const char* wallpaper_sprite = "Menu_Background";
constexpr const char* dim_sprite = "Dim_Overlay";
constexpr const char* cone_sprite = "Cone1";
constexpr std::array<const char*, 3> sparkle_sprites{"Sparkle_Pink", "Sparkle", "Sparkle_Sky"};

// Draw orders: over every scene object, under the adverts and consent dialog (40-46) and the
// grown-up gate (50-53), which stay usable over it.
constexpr int wallpaper_order = 30, dim_order = 31, cone_order = 32, sparkle_order = 33;
constexpr float sparkle_gap = 0.75f;
constexpr double twinkle_seconds = 1.2;  // one round of the three sparkles

}  // namespace

const std::vector<std::string>& LoadingVeil::sprites() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out{wallpaper_sprite, dim_sprite, cone_sprite};
        out.insert(out.end(), sparkle_sprites.begin(), sparkle_sprites.end());
        return out;
    }();
    return all;
}

void LoadingVeil::attach_new(stage::Stage& stage) {
    // Forgetting the stage first makes attach() take even one at the same address for a different
    // stage, so it drops the pointers to the old objects.
    stage_ = nullptr;
    attach(stage);
}

void LoadingVeil::attach(stage::Stage& stage) {
    if (stage_ != &stage) {
        root_ = wallpaper_ = dim_ = cone_ = nullptr;
        sparkles_ = {};
    }
    stage_ = &stage;
    // The callback holds this, so the veil must stay alive and at its address for as long as the
    // stage can call it.
    stage.on_wait([this](std::optional<int> scene) {
        if (scene) show();
        else hide();
    });
    // Covers a wait that began before the callback was registered.
    if (stage.scene_waiting() && !showing()) show();
}

void LoadingVeil::show() {
    if (showing()) return;
    stage::Stage& s = *stage_;
    time_ = 0;
    root_ = &add_root(s, "Loading_Veil");
    wallpaper_ = &add_sprite(s, "Loading_Wallpaper", *root_, {}, wallpaper_sprite, wallpaper_order);
    dim_ = &add_sprite(s, "Loading_Dim", *root_, {}, dim_sprite, dim_order);
    cone_ = &add_sprite(s, "Loading_Cone", *root_, {0, 0.5f, 0}, cone_sprite, cone_order);
    for (std::size_t i = 0; i < sparkles_.size(); ++i)
        sparkles_[i] = &add_sprite(s, "Loading_Sparkle_" + std::to_string(i + 1), *root_,
                                   {sparkle_gap * (static_cast<float>(i) - 1), -1.4f, 0}, sparkle_sprites[i], sparkle_order);
    // Fits everything to the screen at once, without waiting for the next tick().
    place();
    s.log("loading: scene " + std::to_string(*s.scene_waiting()) + " waits for its pictures and sounds");
}

void LoadingVeil::hide() {
    if (!showing()) return;
    stage::overlay::remove(*stage_, root_);
    wallpaper_ = dim_ = cone_ = nullptr;
    sparkles_ = {};
    stage_->log("loading: here; the scene starts");
}

void LoadingVeil::place() {
    const stage::Stage& s = *stage_;
    stage::overlay::cover_screen(s, *root_, *dim_);
    // The wallpaper covers the whole screen whatever its shape, keeping its own.
    if (const stage::SpriteInfo* w = s.sprites().find(wallpaper_sprite); w && w->size.x > 0 && w->size.y > 0) {
        const stage::Camera& cam = s.camera();
        // The larger ratio wins, so no edge stays bare: a view 16 by 9 over a picture 10 by 10
        // gives max(1.6, 0.9) = 1.6, and the picture overhangs at top and bottom.
        const float cover = std::max(2 * cam.half_width() / w->size.x, 2 * cam.half_height() / w->size.y);
        wallpaper_->set_scale({cover, cover, 1});
    }
    const double turn = std::fmod(time_, twinkle_seconds) / twinkle_seconds;
    const auto bob = static_cast<float>(std::sin(time_ * 2 * std::numbers::pi / twinkle_seconds));
    cone_->set_local_position({0, 0.5f + 0.12f * bob, 0});
    for (std::size_t i = 0; i < sparkles_.size(); ++i) {
        // Each sparkle swells in its third of the round, the one after the other.
        const double phase = turn * static_cast<double>(sparkles_.size()) - static_cast<double>(i);
        // At 0.6 s turn is 0.5 and the phases are 1.5, 0.5 and -0.5: only the middle sparkle
        // swells, to its peak scale of 2.5, while the others rest at 1.5.
        const double swell = phase >= 0 && phase < 1 ? std::sin(phase * std::numbers::pi) : 0;
        const auto scale = static_cast<float>(1.5 + 1.0 * swell);
        sparkles_[i]->set_scale({scale, scale, 1});
    }
}

void LoadingVeil::tick(double seconds) {
    if (!stage_ || !showing()) return;
    time_ += seconds;
    place();
}

}  // namespace game
