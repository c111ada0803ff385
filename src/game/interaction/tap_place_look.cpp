#include "game/interaction/tap_place_look.h"

#include <algorithm>
#include <cmath>

#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

constexpr float glow_size = 2.0f;      // "Place_Glow" is 2 units across
constexpr float shadow_width = 1.0f;   // "Lift_Shadow" is 1 unit wide
constexpr float breaths_a_second = 1.4f;
// The ring round a held finger: its beads, how far they stand from the finger (clear of a small
// fingertip), and how faint a bead not yet lit is.
constexpr int ring_beads = 10;
constexpr float ring_radius = 0.75f;
constexpr float unlit_alpha = 0.45f;
// Above the cake, its cream and toppings, the bowl and the blender; below the hint hand.
constexpr int ring_order = 30;

}  // namespace

stage::StageObject& TapPlaceLook::glow(std::size_t i) {
    while (glows_.size() <= i) {
        stage::StageObject& g = stage().create("Place_Glow", &owner());
        g.add_sprite("Place_Glow");
        g.set_active(false);
        glows_.push_back(&g);
    }
    return *glows_[i];
}

void HoldRing::show(stage::Stage& st, stage::StageObject* parent, std::optional<stage::Vec2> at, float progress, int order) {
    if (at && beads_.empty())
        for (int i = 0; i < ring_beads; ++i) {
            stage::StageObject& b = st.create(name_ + "-" + std::to_string(i + 1), parent);
            b.add_sprite("Hold_Bead");
            beads_.push_back(&b);
        }
    const float t = static_cast<float>(st.time());
    for (int i = 0; i < static_cast<int>(beads_.size()); ++i) {
        stage::StageObject& b = *beads_[static_cast<std::size_t>(i)];
        b.set_active(at.has_value());
        if (!at) continue;
        // Clockwise from the top, as a clock's hand goes.
        const float angle = 3.14159265f / 2 - 2 * 3.14159265f * static_cast<float>(i) / ring_beads;
        b.set_position({at->x + ring_radius * std::cos(angle), at->y + ring_radius * std::sin(angle), 0});
        const bool lit = progress >= static_cast<float>(i + 1) / ring_beads - 1e-4f;
        // Once full it breathes, a wave running round it.
        const float wave =
            progress >= 1 ? 0.12f * std::sin(2 * 3.14159265f * (breaths_a_second * t - static_cast<float>(i) / ring_beads)) : 0;
        const float size = lit ? 1 + wave : 0.8f;
        b.set_scale({size, size, 1});
        b.sprite().order = order;
        b.sprite().color.a = lit ? 1 : unlit_alpha;
    }
}

void TapPlaceLook::update() {
    const stage::TapToPlace& tp = stage().tap_place();
    auto hold = tp.hold();
    // The work done (the cream on, the mix stirred), the finger still down: nothing to answer.
    if (hold) {
        const stage::Offers offers = stage().offers();
        const bool work_left = std::any_of(offers.all().begin(), offers.all().end(), [](const stage::Offer& o) {
            return o.kind == stage::Offer::Kind::Rub || o.kind == stage::Offer::Kind::Steer;
        });
        if (!work_left) hold.reset();
    }
    ring_.show(stage(), &owner(), hold ? std::optional(hold->at) : std::nullopt, hold ? hold->progress : 0, ring_order);
    const stage::StageObject* lifted = tp.lifted();
    const std::vector<stage::StageObject*> places = lifted ? tp.places() : std::vector<stage::StageObject*>{};
    const float t = static_cast<float>(stage().time());
    const float breath = std::sin(2 * 3.14159265f * breaths_a_second * t);
    for (std::size_t i = 0; i < std::max(places.size(), glows_.size()); ++i) {
        stage::StageObject& g = glow(i);
        g.set_active(i < places.size());
        if (i >= places.size()) continue;
        const stage::StageObject& place = *places[i];
        const stage::Bounds b = place.renderer_bounds();
        // Round the place, whatever its shape, and never smaller than a small finger.
        const float across = std::max({b.size().x, b.size().y, 0.9f}) * 1.3f * (1 + 0.05f * breath);
        g.set_position({b.center().x, b.center().y, 0});
        g.set_scale({across / glow_size, across / glow_size, 1});
        g.sprite().order = (place.has_sprite() ? place.sprite().order : 0) + 1;
        g.sprite().color.a = 0.85f + 0.15f * breath;
    }

    const float raised = tp.raised();
    const bool shadowed = lifted && raised > 0 && lifted->has_sprite();
    // Made the first time something is lifted: a scene played without tap-to-place has none.
    if (!shadow_ && shadowed) {
        shadow_ = &stage().create("Lift_Shadow", &owner());
        shadow_->add_sprite("Lift_Shadow");
    }
    if (shadow_) shadow_->set_active(shadowed);
    if (!shadowed) return;
    const stage::Bounds b = lifted->renderer_bounds();
    const float wide = std::max(b.size().x * 0.8f, 0.4f) / shadow_width;
    shadow_->set_position({b.center().x, b.min.y - raised + 0.05f, 0});
    shadow_->set_scale({wide, wide, 1});
    shadow_->sprite().order = lifted->sprite().order - 1;
    // It grows a little fainter as the thing rises away from it.
    shadow_->sprite().color.a = 1 - 0.3f * raised / stage::TapToPlace::rise_height;
}

void TapPlaceLook::needs(stage::SceneNeeds& needs) {
    needs.sprite("Place_Glow", "the glow on the places of a lifted thing");
    needs.sprite("Lift_Shadow", "the shadow a lifted thing leaves");
    needs.sprite("Hold_Bead", "the ring round a finger held on the cake or the bowl");
}

}  // namespace game
