/*
 * Moves, turns, scales and fades stage objects over time. A tween is queued with its target value
 * and set up by chained calls; a later update reads the starting value through begin, then turns
 * elapsed time into a pass and a progress that apply eases and writes to the object. Finished
 * tweens without an id are dropped at the end of update, while those with one stay so that play
 * can run them again. Stopping a tween only marks it, so the list never shrinks while update walks
 * it, as long as clear is not called from a callback.
 */
#include "stage/tween.h"

#include <algorithm>
#include <cmath>

#include "stage/stage_object.h"

namespace stage {
namespace {

// Frame times add up in floats: sixty steps of 1/60 s may fall a hair short of 1 s.
constexpr float finish_slack = 1e-5f;
// A pass shorter than this is instant: no frame could show it, and dividing by it overflows.
constexpr float instant = 1e-6f;

// fmod keeps the sign and leaves less than a full turn, so one correction is enough. Going from
// 350 to 10 gives -340, which becomes 20; exactly 180 or -180 stays as it is.
float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// An axis left out gets its starting value as its target, so interpolation holds it there.
Vec3 masked(Vec3 to, Vec3 from, Axes a) { return {a.x ? to.x : from.x, a.y ? to.y : from.y, a.z ? to.z : from.z}; }

Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

Vec3 path_point(const std::vector<Vec3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    t = std::clamp(t, 0.0f, 1.0f);
    const auto segments = static_cast<float>(points.size() - 1);
    const float scaled = t * segments;
    // At t = 1 the scaled value equals the segment count, so the index is held to the last segment
    // and local becomes 1. With three points, t = 0.75 scales to 1.5: segment 1, halfway along.
    const auto i = std::min(static_cast<std::size_t>(scaled), points.size() - 2);
    const float local = scaled - static_cast<float>(i);
    const Vec3 p1 = points[i], p2 = points[i + 1];
    // The curve needs a neighbour on both sides of a segment. At either end one is made by
    // mirroring the inner point through the end point.
    const Vec3 p0 = i == 0 ? p1 * 2 - p2 : points[i - 1];
    const Vec3 p3 = i + 2 < points.size() ? points[i + 2] : p2 * 2 - p1;
    return catmull_rom(p0, p1, p2, p3, local);
}

Tween& TweenSystem::add(StageObject& target, TweenKind kind, Vec3 to, float duration, Ease ease, Axes axes) {
    auto t = std::unique_ptr<Tween>(new Tween());
    t->target_ = &target;
    t->kind_ = kind;
    t->to_ = to;
    t->duration_ = std::max(0.0f, duration);
    t->ease_ = ease;
    t->axes_ = axes;
    tweens_.push_back(std::move(t));
    // The tween lives on the heap, so this reference survives growth of the list, until the tween
    // is erased or the list cleared.
    return *tweens_.back();
}

Tween& TweenSystem::add_jump(StageObject& target, Vec3 to, float power, int count, float duration) {
    Tween& t = add(target, TweenKind::LocalJump, to, duration, Ease::OutQuad);
    t.jump_power_ = power;
    t.jump_count_ = std::max(1, count);
    return t;
}

Tween& TweenSystem::add_path(StageObject& target, std::vector<Vec3> points, float duration) {
    Tween& t = add(target, TweenKind::Path, {}, duration, Ease::Linear);
    t.path_ = std::move(points);
    // With no points the curve later holds only the starting position, and the object stays put.
    if (!t.path_.empty()) t.to_ = t.path_.back();
    return t;
}

void TweenSystem::begin(Tween& t) const {
    StageObject& o = *t.target_;
    switch (t.kind_) {
        case TweenKind::Move:
        case TweenKind::Path: t.from_ = o.position(); break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump: t.from_ = o.local_position(); break;
        case TweenKind::Scale: t.from_ = o.scale(); break;
        case TweenKind::Rotate: t.from_ = o.rotation(); break;
        case TweenKind::Fade: t.from_ = {o.has_sprite() ? o.sprite().color.a : 1.0f, 0, 0}; break;
    }
    if (t.kind_ == TweenKind::Rotate) {
        // The short way round, as a picture turns.
        const Vec3 d{wrap_degrees(t.to_.x - t.from_.x), wrap_degrees(t.to_.y - t.from_.y),
                     wrap_degrees(t.to_.z - t.from_.z)};
        // The target may leave the 0 to 360 range: from 350 to 10 it becomes 370, so plain
        // interpolation turns 20 degrees forward.
        t.to_ = masked(t.from_ + d, t.from_, t.axes_);
    } else if (t.kind_ == TweenKind::Fade) {
        // Alpha travels in x alone; clearing the rest keeps a speed-based duration a matter of
        // alpha only.
        t.to_.y = t.to_.z = 0;
    } else if (t.kind_ != TweenKind::Path) {
        t.to_ = masked(t.to_, t.from_, t.axes_);
    }
    if (t.speed_ > 0) {
        float distance = (t.to_ - t.from_).length();
        if (t.kind_ == TweenKind::Path) {
            // Measured along straight lines between the points, not along the curve itself.
            distance = 0;
            Vec3 last = t.from_;
            for (Vec3 p : t.path_) distance += (p - last).length(), last = p;
        }
        t.duration_ = distance / t.speed_;
    }
    t.started_ = true;
}

void TweenSystem::apply(Tween& t, float linear) const {
    StageObject& o = *t.target_;
    const float p = ease(t.ease_, linear);
    switch (t.kind_) {
        case TweenKind::Move: o.set_position(lerp(t.from_, t.to_, p)); break;
        case TweenKind::LocalMove: o.set_local_position(lerp(t.from_, t.to_, p)); break;
        case TweenKind::Scale: o.set_scale(lerp(t.from_, t.to_, p)); break;
        case TweenKind::Rotate: o.set_rotation(lerp(t.from_, t.to_, p)); break;
        case TweenKind::Fade:
            if (o.has_sprite()) o.sprite().color.a = lerp(t.from_.x, t.to_.x, p);
            break;
        case TweenKind::Path: {
            std::vector<Vec3> points{t.from_};
            points.insert(points.end(), t.path_.begin(), t.path_.end());
            o.set_position(path_point(points, p));
            break;
        }
        case TweenKind::LocalJump: {
            Vec3 at = lerp(t.from_, t.to_, p);
            // Height follows unexaggerated linear time while the travel is eased. With two hops,
            // linear 0.25 gives f = 0.5, the top of the first hop, where 4 * f * (1 - f) is 1 and
            // the full jump power is added.
            const float hops = linear * static_cast<float>(t.jump_count_);
            const float f = linear >= 1 ? 0 : hops - std::floor(hops);
            at.y += t.jump_power_ * 4 * f * (1 - f);
            o.set_local_position(at);
            break;
        }
    }
}

void TweenSystem::update(float dt) {
    // The count is taken first, so tweens added by a callback wait for the next update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.finished_ || t.paused_) continue;
        if (t.fresh_) {
            // Made this frame: it starts from where its object stands now.
            t.fresh_ = false;
            if (t.delay_ == 0) begin(t);
            continue;
        }
        float advance = dt;
        if (t.waited_ < t.delay_) {
            t.waited_ += dt;
            if (t.waited_ < t.delay_) continue;
            // Time beyond the delay goes to the motion: a delay of 0.05 with steps of 0.02 ends on
            // the third step with 0.01 to spend.
            advance = t.waited_ - t.delay_;
        }
        if (!t.started_) begin(t);
        t.elapsed_ += advance;

        const float cycle_length = t.duration_;
        const bool endless = t.loops_ < 0;
        const float total = endless ? 0 : cycle_length * static_cast<float>(std::max(1, t.loops_));
        bool odd_pass = false;
        float local = 1;
        bool done = false;
        if (!(cycle_length >= instant)) {  // NaN too
            done = !endless;
        } else if (!endless && t.elapsed_ >= total - finish_slack) {
            // The last pass decides where it rests: two PingPong passes end on an odd one, so
            // progress 1 is flipped to 0, back at the start.
            odd_pass = (std::max(1, t.loops_) - 1) % 2 == 1;
            done = true;
        } else {
            // Passes are counted in floats: an endless loop outlasts what an int can count.
            const float passes = std::floor(t.elapsed_ / cycle_length);
            // With a duration of 2, elapsed 7 is three whole passes and local 0.5; pass 3 is odd,
            // so PingPong runs it backwards.
            local = std::clamp((t.elapsed_ - passes * cycle_length) / cycle_length, 0.0f, 1.0f);
            odd_pass = std::fmod(passes, 2.0f) == 1;
        }
        const bool backwards = t.loop_ == Loop::PingPong && odd_pass;
        apply(t, backwards ? 1 - local : local);
        if (done) {
            t.finished_ = true;
            if (t.on_complete_) {
                // Moved to a local so that a callback which leads to forget or sets a new callback
                // does not destroy the function being run.
                auto callback = std::move(t.on_complete_);
                if (guard_) guard_(t.target_, callback);
                else callback();
            }
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished_ && t->id_.empty(); });
}

void TweenSystem::kill(const StageObject& target) {
    for (auto& t : tweens_)
        if (t->target_ == &target) {
            t->finished_ = true;
            // Without its id the tween is erased by the next update instead of being kept for
            // replay.
            t->id_.clear();
        }
}

void TweenSystem::forget(const Component& maker) {
    for (auto& t : tweens_)
        if (t->maker_ == &maker) {
            t->on_complete_ = nullptr;
            t->maker_ = nullptr;
        }
}

int TweenSystem::play(const std::string& id) {
    int n = 0;
    for (auto& t : tweens_)
        if (t->id_ == id) {
            if (t->finished_) {
                t->finished_ = false;
                t->started_ = false;
                t->elapsed_ = t->waited_ = 0;
                // Being fresh again makes the next update reread the starting value from where the
                // object then stands, after any delay.
                t->fresh_ = true;
            }
            t->paused_ = false;
            ++n;
        }
    return n;
}

int TweenSystem::pause(const std::string& id) {
    int n = 0;
    for (auto& t : tweens_)
        if (t->id_ == id && !t->finished_) t->paused_ = true, ++n;
    return n;
}

std::size_t TweenSystem::size() const {
    // Finished tweens kept for replay are left out; paused ones count.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished_; }));
}

std::vector<const Tween*> TweenSystem::live() const {
    std::vector<const Tween*> out;
    for (const auto& t : tweens_)
        if (!t->finished_) out.push_back(t.get());
    return out;
}

bool TweenSystem::running_on(const StageObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t->target_ == &target && !t->finished_ && !t->paused_; });
}

}  // namespace stage
