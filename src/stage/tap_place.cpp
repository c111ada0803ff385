/*
 * Lets a tap or a long hold do what would otherwise take a drag, a rub or a stir, by moving a
 * finger of its own in place of the real one. Before each frame before_frame() reads the real
 * pointer, steps a state machine and, in the states that need it, overwrites the stage's Input;
 * after_frame() puts the real values back, so the two must enclose the frame as a pair. What can
 * be moved, and where to, is asked afresh from the stage's offers. A tap lifts a thing, a second
 * tap picks a place or sends it back, and lift() and place() start the same moves from code. The
 * thing is held by a bare pointer, so it is checked against the stage before it is read.
 */
#include "stage/tap_place.h"

#include <algorithm>
#include <cmath>

#include "stage/moves.h"
#include "stage/reach.h"
#include "stage/stage.h"

namespace stage {
namespace {

float distance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

Bounds grown(const Bounds& b, float by) { return {{b.min.x - by, b.min.y - by}, {b.max.x + by, b.max.y + by}}; }

// At least `least` wide and high about its centre: a place a small finger can find.
Bounds at_least(const Bounds& b, float least) {
    const Vec2 c = b.center(), s = b.size();
    const Vec2 half{std::max(s.x, least) / 2, std::max(s.y, least) / 2};
    return {c - half, c + half};
}

// A veil is on top there (the pause menu's): nothing under it is in reach.
bool veiled(const Stage& st, Vec2 at) {
    const StageObject* top = st.hit_test(at);
    return top && top->has_collider() && top->collider().covers;
}

// Fast at first and slow at the end: halfway through the time, three quarters of the way is done.
float ease_out(float t) { return 1 - (1 - t) * (1 - t); }

// First offer of the kind; a null object matches any. The result points into the offers, so they
// must be kept alive as long as it is used.
const Offer* offer_of(const Offers& offers, Offer::Kind kind, const StageObject* o) {
    for (const Offer& offer : offers.all())
        if (offer.kind == kind && (!o || offer.object == o)) return &offer;
    return nullptr;
}

// The list must not be empty, as the first spot seeds the box.
Bounds spots_bounds(const std::vector<Vec2>& spots) {
    Bounds b{spots.front(), spots.front()};
    for (const Vec2 s : spots) {
        b.min = {std::min(b.min.x, s.x), std::min(b.min.y, s.y)};
        b.max = {std::max(b.max.x, s.x), std::max(b.max.y, s.y)};
    }
    return b;
}

}  // namespace

void TapToPlace::set_on(bool on) {
    if (on == on_) return;
    on_ = on;
    if (on) return;
    switch (state_) {
        // Here the game's press stems from the real one and can simply pass back to it. The states
        // further down run on a finger of their own, which has to be let go.
        case State::Watch:
        case State::HeldWatch:
        case State::Working:
            state_ = real_held_ ? State::Passthrough : State::Idle;
            break;
        case State::Lifting:
        case State::Lifted:
        case State::Touching:
        case State::Gliding:
        case State::Regrip:
            let_go();
            break;
        default:
            break;
    }
}

std::optional<TapToPlace::Hold> TapToPlace::hold() const {
    switch (state_) {
        case State::HeldWatch:
            return Hold{real_press_, static_cast<float>(std::clamp((now_ - real_press_at_) / hold_delay_s, 0.0, 1.0))};
        // Counts as a full hold, so the progress does not drop out for the frame in which the grip
        // changes.
        case State::Regrip:
        case State::Working: return Hold{real_press_, 1};
        default: return std::nullopt;
    }
}

// Null while Lifting, since the game does not have the thing pressed yet.
StageObject* TapToPlace::lifted() const {
    switch (state_) {
        case State::Lifted:
        case State::Touching:
        case State::Gliding:
            return object_;
        default:
            return nullptr;
    }
}

float TapToPlace::risen() const {
    if (!lifted()) return 0;
    if (state_ != State::Lifted) return 1;
    return static_cast<float>(std::clamp((now_ - lifted_at_) / rise_s, 0.0, 1.0));
}

float TapToPlace::raised() const {
    // The lift is only added while the thing waits; once touched or gliding, the finger starts
    // from the height it has reached.
    return state_ == State::Lifted ? rise_height * ease_out(risen()) : 0;
}

// Empty when the thing can no longer be dragged or none of its targets is on screen; the callers
// take that as a reason to refuse or to put it back. Each target needs a sprite renderer, or its
// bounds throw.
std::vector<StageObject*> TapToPlace::drop_targets(const Stage& st, const StageObject& o) const {
    std::vector<StageObject*> out;
    const Offers offers = st.offers();
    if (const Offer* drag = offer_of(offers, Offer::Kind::Drag, &o))
        for (StageObject* t : drag->targets)
            if (on_screen(st, t->renderer_bounds().center())) out.push_back(t);
    return out;
}

bool TapToPlace::still_held(const Stage& st) const {
    // The order matters: object_ is compared with the stage's press before it is read, as it may
    // have been destroyed. The serial tells it from a new object at the same address.
    return object_ && st.pressed_object() == object_ && object_->serial() == serial_ && object_->active();
}

// The place under a tap: the nearest whose picture, grown for a small finger, holds the point,
// unless a veil or a button is on top there.
std::optional<std::size_t> TapToPlace::place_at(const Stage& st, Vec2 at) const {
    if (StageObject* top = st.hit_test(at);
        top && (top->collider().covers || (top->has_button() && top->button().enabled && top != object_)))
        return std::nullopt;
    std::optional<std::size_t> best;
    float best_distance = 0;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        // A picture 0.5 wide counts as 1.2 and, with 0.15 more on each side, catches taps over
        // 1.5. Where such areas overlap, the nearer centre wins.
        const Bounds b = grown(at_least(places_[i]->renderer_bounds(), 1.2f), 0.15f);
        if (!b.contains(at)) continue;
        const float d = distance(at, b.center());
        if (!best || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// True means the lift has begun, not that the thing is held: before_frame() does the pressing.
// Asking again for the thing already lifted changes nothing.
bool TapToPlace::lift(const Stage& st, StageObject& o) {
    if (state_ != State::Idle && state_ != State::Lifted) return false;
    if (state_ == State::Lifted && object_ == &o) return true;
    if (drop_targets(st, o).empty()) return false;
    const auto at = reach_point(st, o, shown_collider(o));
    if (!at || veiled(st, *at)) return false;
    // A thing lifted before goes back first: its finger is let go for one frame.
    places_.clear();
    object_ = &o;
    serial_ = o.serial();
    base_ = *at;
    state_ = State::Lifting;
    return true;
}

bool TapToPlace::place(StageObject& target) {
    if (state_ != State::Lifted) return false;
    const auto it = std::find(places_.begin(), places_.end(), &target);
    if (it == places_.end()) return false;
    glide_from_ = finger_;
    // The thing keeps its distance from the finger, so the finger aims beside the centre: a thing
    // at (2, 3) held at (2, 2.5) reaches (6, 1) when the finger goes to (6, 0.5).
    glide_to_ = target.renderer_bounds().center() - (object_->position().xy() - finger_);
    glide_frame_ = 0;
    state_ = State::Gliding;
    return true;
}

void TapToPlace::put_back() {
    switch (state_) {
        case State::Lifting:
        case State::Lifted:
        case State::Touching:
        case State::Gliding:
            let_go();
            break;
        default:
            break;
    }
}

// Ends the made-up press. With the real finger still down the state is Swallow, which keeps the
// rest of that touch from reaching the game as a new press.
void TapToPlace::let_go() {
    finger_held_ = false;
    places_.clear();
    object_ = nullptr;
    rewatch_ = false;
    state_ = real_held_ ? State::Swallow : State::Idle;
}

void TapToPlace::paused(bool real_held) {
    real_held_ = real_held;
    // Both are set, so the first frame after the pause sees no press or release that happened
    // during it.
    real_was_held_ = real_held;
    if (finger_held_ && state_ != State::Passthrough && state_ != State::Watch && state_ != State::HeldWatch) let_go();
    if (state_ == State::Swallow && !real_held_) state_ = State::Idle;
}

void TapToPlace::idle_press(Stage& st, Vec2 at) {
    // The fallback: whatever is not recognised below stays with the real finger.
    state_ = State::Passthrough;
    StageObject* top = st.hit_test(at);
    if (!top || top->collider().covers) return;
    const Offers offers = st.offers();
    // Dragging is tried before the button, so a thing that is both can be lifted as long as it has
    // somewhere to go.
    if (const Offer* drag = offer_of(offers, Offer::Kind::Drag, top); drag && !drop_targets(st, *top).empty()) {
        object_ = drag->object;
        serial_ = drag->object->serial();
        state_ = State::Watch;
        return;
    }
    if (top->has_button() && top->button().enabled) return;
    for (const Offer& offer : offers.all()) {
        // Spots from x 1 to 2 accept a press from 0.55 to 2.45, between the spots as well as on
        // them.
        if (offer.kind == Offer::Kind::Rub && !offer.spots.empty() && grown(spots_bounds(offer.spots), 0.45f).contains(at)) {
            work_ = Work::Rub;
            object_ = offer.object;
            state_ = State::HeldWatch;
            return;
        }
        if (offer.kind == Offer::Kind::Steer && offer.object &&
            (grown(offer.area, 0.3f).contains(at) || shown_collider(*offer.object).contains(at))) {
            work_ = Work::Stir;
            object_ = offer.object;
            serial_ = offer.object->serial();
            state_ = State::HeldWatch;
            return;
        }
    }
}

void TapToPlace::lifted_press(Stage& st, Vec2 at) {
    // Places come first, so a tap on one counts even where the lifted thing overlaps it.
    if (const auto i = place_at(st, at)) {
        place(*places_[*i]);
        return;
    }
    const StageObject* top = st.hit_test(at);
    // On the lifted thing as it shows, even where its neighbour's collider lies over it.
    if (top == object_ || (!veiled(st, at) && shown_collider(*object_).contains(at))) {
        touch_from_ = finger_;
        state_ = State::Touching;
        return;
    }
    // Has to come before the flag is set, because it clears rewatch_.
    let_go();
    // A tap on another thing to drag takes that one up instead, once this one is let go.
    if (top && !top->collider().covers && offer_of(st.offers(), Offer::Kind::Drag, top)) rewatch_ = true;
}

// Its places as the screen shows them now; none left, or a veil come over it: it goes back.
bool TapToPlace::refresh_places(const Stage& st) {
    // Rebuilt each time, as targets can move or vanish. On false the state has already changed,
    // and the caller must leave the finger alone.
    places_ = drop_targets(st, *object_);
    if (!places_.empty() && !veiled(st, finger_)) return true;
    let_go();
    return false;
}

// Worked out from base_ rather than added up, so the climb ends at the same height at any frame
// rate.
void TapToPlace::rise() { finger_ = {base_.x, base_.y + raised()}; }

// Moves the finger one frame further: straight to the nearest spot left when rubbing, along a flat
// figure eight when stirring.
void TapToPlace::work(Stage& st) {
    const Offers offers = st.offers();
    if (work_ == Work::Rub) {
        const Offer* rub = offer_of(offers, Offer::Kind::Rub, nullptr);
        if (!rub || rub->spots.empty()) return;  // the cream is done: the finger rests
        Vec2 next = rub->spots.front();
        for (const Vec2 s : rub->spots)
            if (distance(s, finger_) < distance(next, finger_)) next = s;
        const float d = distance(next, finger_), step = rub_speed * st.frame_dt();
        // With a step of 0.06 and 0.6 to go, it covers a tenth of the way. The first branch stops
        // it from overshooting and also takes a distance of 0, which must not be divided by.
        finger_ = d <= step ? next : finger_ + (next - finger_) * (step / d);
        return;
    }
    const Offer* steer = offer_of(offers, Offer::Kind::Steer, object_);
    if (!steer) return;  // mixed: the blender goes, the finger rests
    const float t = static_cast<float>(now_ - work_started_);
    const float phase = 2 * 3.14159265f * stir_strokes * t;
    // The height swings twice per stroke: a quarter of the way through, the sideways part is at
    // full reach and the height is back at the centre.
    const Vec2 stroke = stir_centre_ + Vec2{stir_reach_ * std::sin(phase), 0.05f * std::sin(2 * phase)};
    // Blends in over 0.3 seconds, so the tool does not jump to the path: at 0.15 it is halfway
    // between its start and the stroke.
    const float settle = std::min(1.0f, t / 0.3f);
    const Vec2 wanted = work_from_ + (stroke - work_from_) * settle;
    // The path is meant for the tool, so the finger stays off it by the grip.
    finger_ = wanted - grip_offset_;
}

// Has to run before the stage reads its Input. The real pointer and its press and release are
// taken in first, then the state moves on, and last the chosen finger is written.
void TapToPlace::before_frame(Stage& st) {
    now_ = st.time();
    Input& in = st.input();
    real_screen_ = in.pointer_screen;
    real_held_ = in.primary_held;
    real_world_ = st.camera().screen_to_world(real_screen_);
    const bool down = real_held_ && !real_was_held_;
    const bool up = !real_held_ && real_was_held_;
    real_was_held_ = real_held_;
    if (down) {
        real_press_ = real_world_;
        real_press_at_ = now_;
        real_moved_ = false;
    }
    // Stays set until the next press: a finger that strays and comes back is no longer a tap.
    if (real_held_ && distance(real_world_, real_press_) > tap_slop) real_moved_ = true;

    switch (state_) {
        case State::Idle:
            if (down) {
                if (on_) idle_press(st, real_world_);
                else state_ = State::Passthrough;
            }
            break;
        case State::Passthrough:
            if (!real_held_) state_ = State::Idle;
            break;
        case State::Watch:
            // The press went through as the real one a frame ago, so the game should hold the
            // thing by now. On the frame of the release it has not seen the finger go yet, which
            // is why the tap can still take the press over.
            if (!still_held(st)) state_ = real_held_ ? State::Passthrough : State::Idle;
            else if (real_moved_) state_ = State::Passthrough;
            else if (up) {
                // A tap: the game's finger keeps it pressed where the real one let go.
                base_ = finger_;
                lifted_at_ = now_;
                finger_held_ = true;
                state_ = State::Lifted;
                if (refresh_places(st)) rise();
            }
            break;
        case State::Lifting: {
            const auto& all = st.objects();
            // Nothing is pressed yet for still_held() to go by, so the pointer is looked up among
            // the stage's objects before it is read.
            if (std::find(all.begin(), all.end(), object_) == all.end() || object_->serial() != serial_) {
                let_go();
            } else if (finger_held_) {
                // One frame without a press lets the game finish with the old thing; the new press
                // follows on the next.
                finger_held_ = false;
            } else {
                finger_ = base_;
                finger_held_ = true;
                lifted_at_ = now_;
                // Whether the game really took hold shows a frame later, through still_held() in
                // the Lifted case.
                state_ = State::Lifted;
            }
            break;
        }
        case State::Lifted:
            if (!still_held(st)) {
                let_go();
                break;
            }
            if (!refresh_places(st)) break;
            if (down) lifted_press(st, real_world_);
            // The tap may have changed the state. Elsewhere raised() is 0, and rise() would drop
            // the finger back to base_.
            if (state_ == State::Lifted) rise();
            break;
        case State::Touching:
            if (!still_held(st)) {
                let_go();
                break;
            }
            places_ = drop_targets(st, *object_);
            if (!real_held_) {
                // Tapped again: it goes back; carried and let go off its place: it goes back too.
                let_go();
            } else if (real_moved_) {
                // Moves by as much as the real finger has, so the thing does not jump: pressed at
                // (2, 1) with the game's finger at (2, 3), a move to (4, 1) gives (4, 3).
                finger_ = touch_from_ + (real_world_ - real_press_);
            }
            break;
        case State::Gliding:
            // With glide_frames at 10 the finger is on the target in frames 10 and 11 and lets go
            // on the call after.
            if (!still_held(st) || drop_targets(st, *object_).empty() || glide_frame_ > glide_frames) {
                let_go();
                break;
            }
            ++glide_frame_;
            finger_ = glide_from_ + (glide_to_ - glide_from_) *
                                        ease_out(std::min(1.0f, static_cast<float>(glide_frame_) / glide_frames));
            break;
        case State::Swallow:
            if (rewatch_) {
                // The other thing is taken up where the finger went down on it: by the game's own
                // finger when the tap is already over, else as a fresh press.
                rewatch_ = false;
                StageObject* top = st.hit_test(real_press_);
                // Set first because lift() refuses to start from Swallow.
                state_ = State::Idle;
                if (!real_held_ && top && lift(st, *top)) base_ = real_press_;
                else if (real_held_) idle_press(st, real_press_);
            } else if (!real_held_) {
                state_ = State::Idle;
            }
            break;
        case State::HeldWatch:
            if (!real_held_) {
                state_ = State::Idle;
            } else if (real_moved_) {
                // Moving before the delay is up means the child does the work unaided.
                state_ = State::Passthrough;
            } else if (now_ - real_press_at_ >= hold_delay_s) {
                const Offers offers = st.offers();
                finger_ = real_world_;
                finger_held_ = true;
                work_from_ = real_world_;
                work_started_ = now_;
                state_ = State::Working;
                if (work_ == Work::Stir) {
                    const Offer* steer = offer_of(offers, Offer::Kind::Steer, object_);
                    if (!steer) {
                        state_ = State::Passthrough;
                        break;
                    }
                    stir_centre_ = steer->area.center();
                    // An area 1 wide gives a reach of 0.3; from about 1.17 on, the limit of 0.35
                    // applies.
                    stir_reach_ = std::min(0.35f, steer->area.size().x * 0.3f);
                    // Pressed on the tool itself: the game already holds it, so stirring starts
                    // from its present position and grip.
                    if (st.pressed_object() == object_) {
                        grip_offset_ = object_->position().xy() - real_world_;
                        work_from_ = object_->position().xy();
                    } else {
                        // Held on the bowl: the game's finger lets go there and takes the blender.
                        finger_held_ = false;
                        state_ = State::Regrip;
                    }
                }
            }
            break;
        case State::Regrip: {
            const Offers offers = st.offers();
            const Offer* steer = offer_of(offers, Offer::Kind::Steer, object_);
            // An offer that still names object_ shows that it exists, so only then is it read;
            // without one the hold ends.
            const auto at = steer ? reach_point(st, *object_, shown_collider(*object_)) : std::nullopt;
            if (!real_held_ || !at) {
                let_go();
                break;
            }
            finger_ = *at;
            finger_held_ = true;
            grip_offset_ = object_->position().xy() - *at;
            work_from_ = object_->position().xy();
            work_started_ = now_;
            state_ = State::Working;
            break;
        }
        case State::Working:
            if (!real_held_) {
                finger_held_ = false;
                state_ = State::Idle;
            } else if (distance(real_world_, real_press_) > tap_slop) {
                state_ = State::Passthrough;  // the child rubs or stirs: the finger is theirs again
            } else {
                work(st);
            }
            break;
    }

    // These states leave Input as it came. finger_ still follows the real one, since a tap in
    // Watch takes it over as base_.
    switch (state_) {
        case State::Idle:
        case State::Passthrough:
        case State::Watch:
        case State::HeldWatch:
            // The real finger, exactly as the platform wrote it.
            finger_ = real_world_;
            finger_held_ = real_held_;
            return;
        default:
            break;
    }
    in.pointer_screen = st.camera().world_to_screen(finger_);
    in.primary_held = finger_held_;
}

// Puts the platform's values back; otherwise the next before_frame() could take the made-up finger
// for the real one.
void TapToPlace::after_frame(Stage& st) {
    Input& in = st.input();
    in.pointer_screen = real_screen_;
    in.primary_held = real_held_;
    // What the frame destroyed is gone from the stage's press too: nothing dangles until the next.
    if (lifted() && !still_held(st)) let_go();
    // Refreshed once more, so a place() between frames is checked against the targets as the frame
    // left them.
    if (lifted()) places_ = drop_targets(st, *object_);
}

}  // namespace stage
