/*
 * Gives scene scripts their short calls and creates the components that make them. Most of a
 * component's calls go through its owner to the stage, which holds the clock, routines, tweens and
 * paths, so none of those may be made before the owner is set: the pointer starts null and is
 * followed unchecked. A tween call adds the tween to the stage's tweens, ties it to the calling
 * component through made(), and returns it by reference so that the script can set it further.
 */
#include "stage/component.h"

#include <stdexcept>

#include "stage/stage.h"

namespace stage {

// The names come out sorted, since the map keeps its keys in order; the order in which handlers
// were added is lost.
std::vector<std::string> Handlers::names() const {
    std::vector<std::string> out;
    for (const auto& [name, fn] : entries_) out.push_back(name);
    return out;
}

Handlers::Way Handlers::way(const std::string& name) const {
    const auto it = ways_.find(name);
    return it == ways_.end() ? Way::Plays : it->second;
}

// Objects are compared by address, so a second object with the same name does not count as marked.
bool Offers::is_marked(const StageObject& object) const {
    for (const StageObject* o : marked_)
        if (o == &object) return true;
    return false;
}

Stage& Component::stage() const { return owner_->stage(); }

// Both the object and this component are handed over: the object owns the routine, and the pointer
// tells the stage which of its components began it.
void Component::start_routine(TimedRoutine routine) { stage().start_routine(*owner_, std::move(routine), this); }

StageObject& Component::find(std::string_view name) const { return stage().find(name); }

// The deadline is fixed when this is called, not when the routine comes to wait on it: at stage
// time 12.5, wait(2) gives 14.5.
WaitUntil Component::wait(double seconds) const { return WaitUntil{stage().time() + seconds}; }

// A cue is the name of a stage object whose audio is played, not the name of a sound file.
void Component::play_sound(std::string_view cue) const { find(cue).audio().play(); }

void Component::stop_sound(std::string_view cue) const { find(cue).audio().stop(); }

void Component::log(std::string_view line) const { stage().log(line); }

Tween& Component::made(Tween& t) const { return t.made_by(this); }

Tween& Component::move_to(StageObject& o, Vec3 world, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Move, world, seconds, Ease::OutExpo));
}

// The last argument picks the axes that move. Here z is left out, so the object keeps its depth.
Tween& Component::move_to(StageObject& o, Vec2 world_xy, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Move, world_xy, seconds, Ease::OutExpo, {true, true, false}));
}

// The zeros for y and z only fill the vector. Without the axis mask the object would also head for
// 0 on those two axes.
Tween& Component::move_x(StageObject& o, float x, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Move, {x, 0, 0}, seconds, Ease::OutExpo, {true, false, false}));
}

Tween& Component::move_y(StageObject& o, float y, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Move, {0, y, 0}, seconds, Ease::OutExpo, {false, true, false}));
}

Tween& Component::local_move_to(StageObject& o, Vec3 local, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::LocalMove, local, seconds, Ease::OutQuad));
}

Tween& Component::local_move_x(StageObject& o, float x, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::LocalMove, {x, 0, 0}, seconds, Ease::OutQuad, {true, false, false}));
}

Tween& Component::local_move_y(StageObject& o, float y, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::LocalMove, {0, y, 0}, seconds, Ease::OutQuad, {false, true, false}));
}

Tween& Component::scale_to(StageObject& o, Vec2 xy, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Scale, xy, seconds, Ease::OutExpo, {true, true, false}));
}

Tween& Component::scale_to(StageObject& o, Vec3 xyz, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Scale, xyz, seconds, Ease::OutExpo));
}

Tween& Component::rotate_to(StageObject& o, Vec3 euler, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Rotate, euler, seconds, Ease::OutExpo));
}

Tween& Component::rotate_z(StageObject& o, float degrees, float seconds) const {
    return made(stage().tweens().add(o, TweenKind::Rotate, {0, 0, degrees}, seconds, Ease::OutExpo, {false, false, true}));
}

// No ease is passed, unlike in the calls above; the curve is the one add_jump gives.
Tween& Component::local_jump(StageObject& o, Vec3 local, float power, int count, float seconds) const {
    return made(stage().tweens().add_jump(o, local, power, count, seconds));
}

Tween& Component::move_path(StageObject& o, std::string_view path, float seconds) const {
    const auto* points = stage().path(path);
    // An unknown path throws before any tween is made, and as a plain runtime_error, so a handler
    // for MissingObject alone does not catch it.
    if (!points) throw std::runtime_error("no path \"" + std::string(path) + "\" in scene \"" + stage().scene_name() + "\"");
    return made(stage().tweens().add_path(o, *points, seconds));
}

Tween& Component::fade_to(StageObject& o, float alpha, float seconds) const {
    o.sprite();  // a fade needs a renderer; fail here, in the script's step, not in the tween
    // The target alpha travels in the vector's x; y and z are filler.
    return made(stage().tweens().add(o, TweenKind::Fade, {alpha, 0, 0}, seconds, Ease::OutExpo));
}

void Component::kill_tweens(StageObject& o) const { stage().tweens().kill(o); }

// Adding a name a second time replaces the earlier factory without notice.
void ComponentRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

// An unknown name gives null rather than an exception, so the caller must test the result. The
// type name is set only after the factory returns, so a component's constructor still sees it
// empty.
std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto c = it->second();
    c->set_type_name(name);
    return c;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

}  // namespace stage
