#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/ease.h"
#include "stage/math.h"

namespace stage {

class Component;
class StageObject;

enum class Loop { None, PingPong, Restart };

enum class TweenKind { Move, LocalMove, Scale, Rotate, LocalJump, Path, Fade };

// Which axes a move or scale writes; the others keep the value they have.
struct Axes {
    bool x = true, y = true, z = true;
};

// One timed change of an object, built in one line:
//   scale_to(obj, {1.1f, 1.1f}, 0.5f).ease(Ease::OutElastic).loop(Loop::PingPong);
// The starting value is read when the tween starts (after its delay), not when it is made.
class Tween {
public:
    Tween& ease(Ease e) { ease_ = e; return *this; }
    Tween& delay(float seconds) { delay_ = seconds < 0 ? 0 : seconds; return *this; }
    // count < 0 loops without end; count counts every pass, forward and back alike.
    Tween& loop(Loop type, int count = -1) { loop_ = type; loops_ = count; return *this; }
    // The duration becomes distance / speed when the tween starts (z included).
    Tween& speed(float units_per_second) { speed_ = units_per_second; return *this; }
    Tween& on_complete(std::function<void()> callback) { on_complete_ = std::move(callback); return *this; }
    Tween& id(std::string name) { id_ = std::move(name); return *this; }
    // A scene animation waits paused until a script plays it.
    Tween& hold() { paused_ = true; return *this; }
    // The component whose script made the tween: its callback is dropped when that component goes.
    Tween& made_by(const Component* maker) { maker_ = maker; return *this; }

    StageObject* target() const { return target_; }
    const Component* maker() const { return maker_; }
    TweenKind kind() const { return kind_; }
    const std::string& animation_id() const { return id_; }
    bool paused() const { return paused_; }
    bool finished() const { return finished_; }
    float duration() const { return duration_; }

private:
    friend class TweenSystem;
    Tween() = default;

    StageObject* target_ = nullptr;
    TweenKind kind_ = TweenKind::Move;
    Vec3 to_;
    Vec3 from_;
    Axes axes_;
    std::vector<Vec3> path_;       // path points after the start point
    float jump_power_ = 0;
    int jump_count_ = 1;
    float duration_ = 1;
    float speed_ = 0;
    float delay_ = 0;
    Ease ease_ = Ease::OutExpo;
    Loop loop_ = Loop::None;
    int loops_ = 1;
    std::function<void()> on_complete_;
    const Component* maker_ = nullptr;
    std::string id_;

    float elapsed_ = 0;            // seconds since the delay ended, within all loops
    float waited_ = 0;             // seconds of delay served
    bool started_ = false;
    bool fresh_ = true;            // made this frame: it starts counting next frame
    bool paused_ = false;
    bool finished_ = false;
};

// Runs every tween of the stage once a frame, in the order they were made.
class TweenSystem {
public:
    Tween& add(StageObject& target, TweenKind kind, Vec3 to, float duration, Ease ease, Axes axes = {});
    Tween& add_jump(StageObject& target, Vec3 to, float power, int count, float duration);
    Tween& add_path(StageObject& target, std::vector<Vec3> points, float duration);

    void update(float dt);
    // Completion callbacks run through the guard, so that a script error in one ends only it.
    using Guard = std::function<void(const StageObject*, const std::function<void()>&)>;
    void set_guard(Guard guard) { guard_ = std::move(guard); }
    // Stops every tween of the object where it is; no completion callback runs.
    void kill(const StageObject& target);
    // The component is going: the tweens it made run on, but their callbacks never call it.
    void forget(const Component& maker);
    // Scene animations: play starts or resumes, pause keeps the value reached.
    int play(const std::string& id);
    int pause(const std::string& id);
    void clear() { tweens_.clear(); }

    std::size_t size() const;
    bool running_on(const StageObject& target) const;
    // Every tween not finished, in the order made.
    std::vector<const Tween*> live() const;

private:
    void apply(Tween& t, float progress) const;
    void begin(Tween& t) const;

    std::vector<std::unique_ptr<Tween>> tweens_;
    Guard guard_;
};

// A smooth curve through the points (Catmull-Rom), at progress t in [0, 1] of the whole path.
Vec3 path_point(const std::vector<Vec3>& points, float t);

}  // namespace stage
