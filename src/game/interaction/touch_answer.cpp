#include "game/interaction/touch_answer.h"

#include <algorithm>
#include <cmath>

#include "game/frame/effects.h"
#include "game/frame/get_name.h"
#include "game/interaction/hint_hand.h"
#include "stage/moves.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

constexpr double wiggle_s = 0.45;
constexpr float wiggle_degrees = 7;
constexpr double sound_gap_s = 0.2;
// A sprite larger than this (world units squared) is a backdrop or a veil, not a thing.
constexpr float largest_thing = 6.5f;

// The wiggle's turn at t seconds: a few quick swings, dying away. A big thing (the fridge door)
// swings less, so its edge moves as far as a small one's.
float turn_at(double t, float size) {
    if (t >= wiggle_s) return 0;
    const double swing = std::sin(t * 2 * 3.14159265 / 0.15);
    const float degrees = wiggle_degrees * std::min(1.0f, 1.2f / std::max(size, 0.01f));
    return static_cast<float>(degrees * swing * (1 - t / wiggle_s));
}

bool shown_thing(const stage::StageObject& o) {
    if (!o.active() || o.destroy_pending() || !o.has_sprite()) return false;
    const stage::SpriteRenderer& s = o.sprite();
    if (!s.visible || s.color.a < 0.2f) return false;
    const stage::Vec2 size = o.renderer_bounds().size();
    return size.x * size.y > 0 && size.x * size.y <= largest_thing;
}

bool rotating(stage::Stage& st, const stage::StageObject& o) {
    for (const stage::Tween* t : st.tweens().live())
        if (t->target() == &o && t->kind() == stage::TweenKind::Rotate) return true;
    return false;
}

}  // namespace

void TouchAnswer::needs(stage::SceneNeeds& needs) { needs.object("Not_Yet_Sound", "the answer to a touch (its sound)"); }

// What only shows or tells is no use to a touch: the pulse, the wobble, the nudge, the name.
bool TouchAnswer::usable(stage::StageObject& o) const {
    if (o.has_button() && o.button().enabled) return true;
    for (const auto& c : o.components()) {
        if (c->removal_pending()) continue;
        const std::string& type = c->type_name();
        if (type != ScaleBtnEffect::type_name && type != ButtonEffect::type_name && type != LeftArrowEffect::type_name &&
            type != GetName::type_name)
            return true;
    }
    return false;
}

stage::StageObject* TouchAnswer::unanswered_at(stage::Vec2 world) const {
    stage::Stage& st = stage();
    for (const stage::Move& m : stage::playable_moves(st)) {
        switch (m.kind) {
            case stage::Move::Kind::Press:
            case stage::Move::Kind::Swipe:
                if (m.area.contains(world)) return nullptr;
                break;
            case stage::Move::Kind::Rub:
                for (const stage::Vec2 spot : m.spots)
                    if (std::abs(spot.x - world.x) < 0.6f && std::abs(spot.y - world.y) < 0.6f) return nullptr;
                break;
            default:
                break;
        }
    }
    if (stage::StageObject* hit = st.hit_test(world)) {
        if (usable(*hit)) return nullptr;
        // A button that is off is a thing whatever its size (the fridge door); a collider with
        // no thing drawn on it is a veil or a catch-all: what lies under it is not touched.
        const bool waiting_button = hit->has_button() && hit->has_sprite() && hit->sprite().visible;
        return waiting_button || shown_thing(*hit) ? hit : nullptr;
    }
    // No collider: the topmost thing drawn there.
    stage::StageObject* top = nullptr;
    for (stage::StageObject* o : st.objects()) {
        if (o == &owner() || o->parent() == &owner() || !shown_thing(*o) || !o->renderer_bounds().contains(world)) continue;
        if (const auto clip = stage::Stage::scroll_frame(*o).clip; clip && !clip->contains(world)) continue;
        if (!top || o->sprite().order >= top->sprite().order) top = o;
    }
    return top;
}

void TouchAnswer::update() {
    const double now = stage().time();
    step_wiggles(now);
    const bool held = stage().input().primary_held;
    const bool went_down = held && !was_held_;
    was_held_ = held;
    if (!went_down) return;
    const stage::Vec2 world = stage().camera().screen_to_world(stage().input().pointer_screen);
    stage::StageObject* thing = unanswered_at(world);
    if (!thing) return;
    wiggle(*thing, now);
    if (now - last_sound_ >= sound_gap_s) {
        last_sound_ = now;
        play_sound("Not_Yet_Sound");
    }
    if (auto* hint = owner().get_component<HintHand>()) hint->glance(thing);
}

void TouchAnswer::wiggle(stage::StageObject& thing, double now) {
    // A thing already wiggling goes on with its wiggle; one the game is turning is left to it.
    for (const Wiggle& w : wiggles_)
        if (w.object == &thing && w.serial == thing.serial()) return;
    if (rotating(stage(), thing)) return;
    wiggles_.push_back({&thing, thing.serial(), now, 0});
}

// The wiggle adds its turn to whatever turn the object has, so a move or a turn the game gives
// the object meanwhile is kept; at its end it has added nothing.
void TouchAnswer::step_wiggles(double now) {
    stage::Stage& st = stage();
    const auto& live = st.objects();
    std::erase_if(wiggles_, [&](Wiggle& w) {
        if (std::find(live.begin(), live.end(), w.object) == live.end() || w.object->serial() != w.serial) return true;
        // The game has begun to turn it: its turn is the one that counts.
        if (rotating(st, *w.object)) return true;
        const stage::Vec2 size = w.object->renderer_bounds().size();
        const float turn = turn_at(now - w.started, std::max(size.x, size.y));
        stage::Vec3 r = w.object->local_rotation();
        r.z += turn - w.turned;
        w.object->set_local_rotation(r);
        w.turned = turn;
        return now - w.started >= wiggle_s;
    });
}

}  // namespace game
