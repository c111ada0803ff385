#include "game/interaction/hint_hand.h"

#include <algorithm>
#include <cmath>

#include "game/frame/game_context.h"
#include "game/settings.h"
#include "stage/reach.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"
#include "stage/tap_place.h"

namespace game {
namespace {

using Kind = stage::Move::Kind;
using stage::Bounds;
using stage::Vec2;

// The hand's picture reaches this far from its fingertip (world units, upright): its palm and
// cuff stand above the finger, a little more to the right than to the left.
constexpr float hand_height = 1.15f;
// The strip at the top of the screen where the banner lies.
constexpr float banner_strip = 0.9f;
// How often the hand looks at what the screen offers.
constexpr double look_every_s = 0.25;
// One show: the gesture played over again for about this long, then a wait before the next.
constexpr double show_s = 5.0;
// A glance: the gesture once.
constexpr double glance_s = 2.0;
constexpr float ghost_alpha = 0.6f;
// How long a step must have been on the screen before the hand shows it.
constexpr double settle_s = 2.0;

float smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

Vec2 lerp(Vec2 a, Vec2 b, float u) { return a + (b - a) * u; }

// How far along [from, to] seconds u is, 0 to 1.
float phase(double u, double from, double to) { return static_cast<float>(std::clamp((u - from) / (to - from), 0.0, 1.0)); }

// A dip of the finger between two moments: 0 outside, 1 at its deepest.
float dip(double u, double from, double to) {
    const float p = phase(u, from, to);
    return p <= 0 || p >= 1 ? 0.0f : std::sin(p * 3.14159265f);
}

// How long one pass of the gesture takes.
double cycle_of(const stage::Gesture& g) {
    if (g.by_taps) return g.kind == Kind::Drag ? 3.0 : 2.8;
    switch (g.kind) {
        case Kind::Tap:
        case Kind::Press: return 1.6;
        case Kind::Drag:
        case Kind::Carry: return 2.6;
        case Kind::Steer:
        case Kind::Rub: return 0.6 + 0.1 * static_cast<double>(g.path.size());
        case Kind::Swipe: return 1.8;
    }
    return 1.6;
}

// The point the fingertip is at, t seconds along a path walked at an even pace over `span`.
Vec2 along(const std::vector<Vec2>& path, double t, double span) {
    if (path.size() == 1) return path.front();
    const double f = std::clamp(t / span, 0.0, 1.0) * static_cast<double>(path.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(f), path.size() - 2);
    return lerp(path[i], path[i + 1], static_cast<float>(f - static_cast<double>(i)));
}

}  // namespace

HintHand::HintHand(const GameContext& context) : context_(context) {}

void HintHand::fields(stage::Fields& f) { f.texts("keep_away_from", keep_away_from); }

void HintHand::needs(stage::SceneNeeds& needs) {
    needs.object("Hint_Ghost", "the hint hand (the ghost it carries)");
    needs.sprite("Hold_Bead", "the hint hand (the ring of a finger held still)");
    for (const std::string& sprite : keep_away_from) needs.sprite(sprite, "the hint hand (a scene's own hint)");
}

void HintHand::start() {
    wait_s = static_cast<float>(context_.settings.hint_wait_s);
    for (stage::StageObject* child : owner().children())
        if (child->name() == "Hint_Ghost") ghost_ = child;
    owner().sprite().visible = false;
    if (ghost_) ghost_->sprite().visible = false;
    idle_since_ = stage().time();
}

bool HintHand::drawn() const { return show_.has_value() && owner().sprite().visible; }

void HintHand::update() {
    const double now = stage().time();
    if (stage().input().primary_held) {
        // The hand goes at the first touch, and never shows while a finger is down.
        if (show_) end(now);
        gesture_.reset();
        idle_since_ = now;
        was_held_ = true;
        return;
    }
    if (std::exchange(was_held_, false)) {
        idle_since_ = now;
        next_look_ = now;
        if (glance_pending_) {
            glance_pending_ = false;
            look(now);
            if (auto step = next_step(); step && !own_hint()) begin(*step, now, glance_s);
        }
    }
    if (now >= next_look_) look(now);
    // A grown-up may change the wait in the corner while a scene runs.
    wait_s = static_cast<float>(context_.settings.hint_wait_s);
    // A step that has only just come in is given a moment to be seen before it is shown.
    if (!show_ && !gesture_ && now - idle_since_ >= wait_s)
        if (auto step = next_step(); step && now - choice_.since(*step) >= std::min(settle_s, static_cast<double>(wait_s)))
            begin(*step, now, show_s);
    if (!show_) return;
    if (now - show_->started >= show_->length) end(now);
    else animate(now - show_->started);
}

void HintHand::look(double now) {
    next_look_ = now + look_every_s;
    moves_ = stage::playable_moves(stage());
    choice_.look(moves_, now);
    if (show_) {
        const bool still_offered = std::any_of(moves_.begin(), moves_.end(), [&](const stage::Move& m) {
            return m.object == show_->move.object && m.kind == show_->move.kind;
        });
        if (!still_offered) end(now);
    }
    if (const stage::StageObject* own = own_hint()) {
        if (show_) end(now);
        adopt(*own);
    } else if (gesture_ && !show_) {
        gesture_.reset();
    }
}

std::optional<stage::Move> HintHand::next_step() { return choice_.next(moves_); }

void HintHand::glance(const stage::StageObject* touched) {
    const auto step = next_step();
    if (!step || step->object == touched) return;
    // It shows once the finger is up: a hand under the finger would not be seen.
    glance_pending_ = true;
}

const stage::StageObject* HintHand::own_hint() const {
    if (keep_away_from.empty()) return nullptr;
    for (const stage::StageObject* o : stage().objects()) {
        if (o == &owner() || o == ghost_ || !o->active() || o->destroy_pending() || !o->has_sprite()) continue;
        const stage::SpriteRenderer& s = o->sprite();
        if (s.visible && s.color.a > 0.05f &&
            std::find(keep_away_from.begin(), keep_away_from.end(), s.sprite) != keep_away_from.end())
            return o;
    }
    return nullptr;
}

// The scene's own hand points at one of the moves: this hand tells that one, and draws nothing.
void HintHand::adopt(const stage::StageObject& own) {
    const Vec2 tip = own.position().xy();
    for (const stage::Move& m : moves_) {
        const bool at = m.kind == Kind::Press ? m.area.contains(tip)
                        : m.kind == Kind::Rub || m.kind == Kind::Swipe
                            ? false
                            : m.object->has_collider() && stage::shown_collider(*m.object).contains(tip);
        if (!at) continue;
        const bool reaches = stage::on_screen(stage(), tip) && !stage::unreachable_at(stage(), *m.object, tip);
        std::optional<stage::Gesture> told;
        if (m.kind == Kind::Tap || m.kind == Kind::Press) {
            if (reaches) told = stage::Gesture{m.kind, m.object, {tip}};
        } else if (auto planned = plan(m)) {
            told = planned->gesture;
        }
        if (!told) continue;
        if (!gesture_) choice_.shown(m);
        gesture_ = std::move(told);
        return;
    }
    // It points beside every move (a hand drawn off to one side of the dish): it shows the step
    // this hand would have shown.
    const auto step = next_step();
    const auto planned = step ? plan(*step) : std::nullopt;
    if (planned && !gesture_) choice_.shown(*step);
    if (planned) gesture_ = planned->gesture;
    else gesture_.reset();
}

bool HintHand::room_above(const Bounds& b) const {
    const stage::Camera& camera = stage().camera();
    const float top = camera.position().y + camera.half_height() - banner_strip;
    return b.max.y - 0.1f * b.size().y + hand_height <= top;
}

// Where the hand's picture lies with its fingertip at `tip`.
Bounds HintHand::hand_at(Vec2 tip, bool flipped) {
    const Bounds upright{{tip.x - 0.44f, tip.y - 0.18f}, {tip.x + 0.66f, tip.y + hand_height}};
    if (!flipped) return upright;
    return {{2 * tip.x - upright.max.x, 2 * tip.y - upright.max.y}, {2 * tip.x - upright.min.x, 2 * tip.y - upright.min.y}};
}

bool HintHand::room_below(Vec2 tip) const {
    const stage::Camera& camera = stage().camera();
    return tip.y - hand_height >= camera.position().y - camera.half_height();
}

// Whether the hand there would lie over another thing the child may touch (a button, the pause
// button): it would hide it, or seem to point at it.
bool HintHand::clear_of_controls(const Bounds& hand, const stage::StageObject& target) const {
    for (stage::StageObject* o : stage().objects()) {
        if (o == &target || !o->active() || o->destroy_pending() || !o->has_collider() || !o->collider().enabled) continue;
        if (!o->has_sprite() || !o->sprite().visible) continue;
        const bool control = (o->has_button() && o->button().enabled) || !o->components().empty();
        if (control && stage::overlap(stage::shown_collider(*o), hand)) return false;
    }
    return true;
}

// A point of `within` where a press reaches o, near its top edge (its bottom edge when the hand
// hangs below): the hand then lies beside the thing, not over it.
std::optional<Vec2> HintHand::tip_on(const stage::StageObject& o, const Bounds& within, bool from_top) const {
    static constexpr float rows[] = {0.82f, 0.68f, 0.5f, 0.32f, 0.18f};
    static constexpr float columns[] = {0.5f, 0.38f, 0.62f, 0.25f, 0.75f};
    for (float row : rows)
        for (float column : columns) {
            const float r = from_top ? row : 1 - row;
            const Vec2 p{within.min.x + within.size().x * column, within.min.y + within.size().y * r};
            if (stage::on_screen(stage(), p) && !stage::unreachable_at(stage(), o, p)) return p;
        }
    return std::nullopt;
}

std::optional<HintHand::Show> HintHand::plan(const stage::Move& move) const {
    stage::StageObject& o = *move.object;
    const int times = choice_.times_shown(move);
    Show s{.move = move, .gesture = {move.kind, &o, {}}, .ghost_offset = {}};
    // The fingertip goes down near the top of `within`, or near its bottom where the hand hangs below.
    // Upright above the thing where there is room and it covers no other control there, else
    // hanging below it where that is better.
    auto tip_in = [&](const Bounds& within) {
        const auto upright = room_above(within) ? tip_on(o, within, true) : std::nullopt;
        if (upright && clear_of_controls(hand_at(*upright, false), o)) {
            s.flipped = false;
            return upright;
        }
        const auto hanging = tip_on(o, within, false);
        s.flipped = hanging && (!upright || (room_below(*hanging) && clear_of_controls(hand_at(*hanging, true), o)));
        return s.flipped ? hanging : upright;
    };
    std::optional<Vec2> tip;
    if (move.kind != Kind::Rub && move.kind != Kind::Swipe) {
        tip = tip_in(move.kind == Kind::Press ? move.area : stage::shown_collider(o));
        if (!tip) return std::nullopt;
        s.ghost_offset = o.position().xy() - *tip;
    }
    // With tap-to-place on, a drag is two taps and a rub or a stir a finger held still.
    s.gesture.by_taps = stage().tap_place().on() &&
                        (move.kind == Kind::Drag || move.kind == Kind::Rub || move.kind == Kind::Steer);
    switch (move.kind) {
        case Kind::Tap:
        case Kind::Press:
            s.gesture.path = {*tip};
            break;
        case Kind::Drag: {
            const stage::StageObject& target = *move.targets[static_cast<std::size_t>(times) % move.targets.size()];
            s.gesture.path = {*tip, target.renderer_bounds().center() - s.ghost_offset};
            break;
        }
        case Kind::Carry:
            // What is carried lands under the finger.
            s.gesture.path = {*tip, move.area.center()};
            break;
        case Kind::Steer: {
            const Bounds inside = stage::shrunk(move.area, 0.6f);
            const Vec2 c = inside.center();
            const float r = 0.5f * std::min(inside.size().x, inside.size().y);
            s.gesture.path = {*tip};
            // Round and round the bowl, twice.
            for (int k = 0; k <= 24; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 6;
                s.gesture.path.push_back(Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)} - s.ghost_offset);
            }
            s.gesture.held = *tip;
            break;
        }
        case Kind::Rub: {
            std::vector<Vec2> spots = move.spots;
            std::sort(spots.begin(), spots.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
            s.gesture.path = spots;
            s.flipped = !room_above(Bounds{spots.front(), spots.front()});
            if (s.gesture.by_taps) {
                // Held still in the middle of the cake, the spot nearest its middle.
                Vec2 middle{};
                for (const Vec2 p : spots) middle = middle + p * (1.0f / static_cast<float>(spots.size()));
                s.gesture.held = *std::min_element(spots.begin(), spots.end(), [&](Vec2 a, Vec2 b) {
                    return (a - middle).x * (a - middle).x + (a - middle).y * (a - middle).y <
                           (b - middle).x * (b - middle).x + (b - middle).y * (b - middle).y;
                });
                s.flipped = !room_above(Bounds{s.gesture.held, s.gesture.held});
            }
            break;
        }
        case Kind::Swipe: {
            const Bounds& a = move.area;
            // Towards the items not yet seen: from the right while the row can still slide left
            // (a row that slides between stops shows its next item that way).
            const bool leftwards =
                !o.has_scroll() || o.scroll().offset < o.scroll().content_width - o.scroll().viewport.x - 0.01f;
            const float dx = a.size().x * 0.3f * (leftwards ? 1.0f : -1.0f);
            const Vec2 c = a.center();
            s.gesture.path = {{c.x + dx, c.y}, {c.x - dx, c.y}};
            s.flipped = !room_above(a);
            break;
        }
    }
    return s;
}

void HintHand::begin(const stage::Move& move, double now, double length) {
    auto planned = plan(move);
    if (!planned) return;
    choice_.shown(move);
    planned->started = now;
    planned->length = length;
    show_ = std::move(planned);
    gesture_ = show_->gesture;
    owner().sprite().visible = true;
    if (ghost_ && (move.kind == Kind::Drag || move.kind == Kind::Steer) && move.object->has_sprite()) {
        stage::SpriteRenderer& g = ghost_->sprite();
        g.sprite = move.object->sprite().sprite;
        g.flip_x = move.object->sprite().flip_x;
        g.order = owner().sprite().order - 1;
    }
    animate(0);
}

void HintHand::end(double now) {
    show_.reset();
    gesture_.reset();
    owner().sprite().visible = false;
    if (ghost_) ghost_->sprite().visible = false;
    ring_.show(stage(), nullptr, std::nullopt, 0, 0);
    idle_since_ = now;
}

void HintHand::pose(Vec2 tip, float press, float alpha) {
    owner().set_position({tip.x, tip.y, 0});
    owner().set_rotation({0, 0, show_->flipped ? 180.0f : 0.0f});
    const float s = 1 - 0.15f * press;
    owner().set_scale({s, s, 1});
    owner().sprite().color.a = alpha;
}

void HintHand::ghost_at(Vec2 tip, float alpha) {
    if (!ghost_) return;
    const stage::StageObject& thing = *show_->move.object;
    ghost_->sprite().visible = alpha > 0;
    ghost_->sprite().color.a = alpha;
    ghost_->set_position({tip.x + show_->ghost_offset.x, tip.y + show_->ghost_offset.y, 0});
    ghost_->set_rotation(thing.rotation());
    const stage::Vec3 hand = owner().world_scale(), want = thing.world_scale();
    ghost_->set_scale({want.x / hand.x, want.y / hand.y, 1});
}

void HintHand::animate(double t) {
    const stage::Gesture& g = show_->gesture;
    const double u = std::fmod(t, cycle_of(g));
    // It comes in from beside the hand's own side, not across the thing.
    const Vec2 from_side = show_->flipped ? Vec2{-0.35f, -0.45f} : Vec2{0.35f, 0.45f};
    const float fade_in = phase(u, 0, 0.3);
    if (g.by_taps) return animate_by_taps(u, from_side, fade_in);
    switch (g.kind) {
        case Kind::Tap:
        case Kind::Press: {
            const Vec2 tip = g.path.front();
            pose(lerp(tip + from_side, tip, smooth(phase(u, 0, 0.35))), dip(u, 0.45, 0.75) + dip(u, 0.9, 1.2), fade_in);
            break;
        }
        case Kind::Drag:
        case Kind::Carry: {
            const float carried = smooth(phase(u, 0.5, 1.75));
            const Vec2 tip = lerp(g.path.front(), g.path.back(), carried);
            const float held = phase(u, 0.3, 0.45) * (1 - phase(u, 2.05, 2.2));
            pose(tip, held, fade_in * (1 - phase(u, 2.3, 2.6)));
            if (g.kind == Kind::Drag) ghost_at(tip, ghost_alpha * phase(u, 0.3, 0.5) * (1 - phase(u, 2.05, 2.35)));
            break;
        }
        case Kind::Steer:
        case Kind::Rub: {
            const double span = cycle_of(g) - 0.6;
            const Vec2 tip = along(g.path, u - 0.3, span);
            pose(tip, phase(u, 0.15, 0.3), fade_in * (1 - phase(u, span + 0.4, span + 0.6)));
            if (g.kind == Kind::Steer) ghost_at(tip, ghost_alpha * phase(u, 0.15, 0.3) * (1 - phase(u, span + 0.3, span + 0.5)));
            break;
        }
        case Kind::Swipe: {
            const Vec2 tip = lerp(g.path.front(), g.path.back(), smooth(phase(u, 0.35, 1.2)));
            pose(tip, phase(u, 0.2, 0.35) * (1 - phase(u, 1.25, 1.4)), fade_in * (1 - phase(u, 1.5, 1.8)));
            break;
        }
    }
}

// What works with tap-to-place on. A drag: a tap on the thing, which rises as a lifted thing
// does; the hand goes over to the place, up, and taps it; the thing glides there. A rub or a
// stir: the finger goes down and stays still, the ring fills round it, and the work goes on
// under it (the blender's ghost stirs to and fro, as the held stir moves it).
void HintHand::animate_by_taps(double u, Vec2 from_side, float fade_in) {
    const stage::Gesture& g = show_->gesture;
    if (g.kind == Kind::Drag) {
        const Vec2 from = g.path.front(), to = g.path.back();
        const Vec2 tip = phase(u, 0, 0.35) < 1 ? lerp(from + from_side, from, smooth(phase(u, 0, 0.35)))
                                                 : lerp(from, to, smooth(phase(u, 0.85, 1.65)));
        pose(tip, dip(u, 0.45, 0.75) + dip(u, 1.75, 2.05), fade_in * (1 - phase(u, 2.5, 2.9)));
        const Vec2 lifted = from + Vec2{0, stage::TapToPlace::rise_height * smooth(phase(u, 0.6, 0.75))};
        ghost_at(lerp(lifted, to, smooth(phase(u, 1.95, 2.25))), ghost_alpha * phase(u, 0.6, 0.7) * (1 - phase(u, 2.4, 2.7)));
        return;
    }
    const Vec2 at = g.held;
    const Vec2 tip = lerp(at + from_side, at, smooth(phase(u, 0, 0.35)));
    const bool down = u >= 0.4 && u < 2.3;
    pose(tip, phase(u, 0.4, 0.5) * (1 - phase(u, 2.3, 2.45)), fade_in * (1 - phase(u, 2.4, 2.8)));
    // Slower than a child's hold fills (0.35 s), so that it is seen filling.
    const float filled = phase(u, 0.5, 1.2);
    ring_.show(stage(), nullptr, down ? std::optional(at) : std::nullopt, filled, owner().sprite().order - 1);
    if (g.kind == Kind::Steer) {
        const float stroke = 0.35f * std::sin(2 * 3.14159265f * stage::TapToPlace::stir_strokes * static_cast<float>(std::max(0.0, u - 1.2)));
        ghost_at(at + Vec2{stroke, 0}, ghost_alpha * phase(u, 0.4, 0.5) * (1 - phase(u, 2.3, 2.5)));
    }
}

}  // namespace game
