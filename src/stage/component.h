#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "stage/math.h"
#include "stage/offers.h"
#include "stage/routine.h"
#include "stage/tween.h"

namespace stage {

class SceneNeeds;
struct SceneRef;
class Stage;
class StageObject;

// The settable fields of a component, as a scene file sets them. A component lists them in
// fields(); the scene loader fills them (object references resolved by name) and rejects
// names the component does not list.
class Fields {
public:
    virtual ~Fields() = default;
    virtual void object(std::string_view name, StageObject*& ref) = 0;
    virtual void objects(std::string_view name, std::vector<StageObject*>& refs) = 0;
    virtual void text(std::string_view name, std::string& value) = 0;
    // A list of texts (sprite names a script chooses among, say).
    virtual void texts(std::string_view name, std::vector<std::string>& values) = 0;
    virtual void integer(std::string_view name, int& value) = 0;
    virtual void number(std::string_view name, float& value) = 0;
    virtual void boolean(std::string_view name, bool& value) = 0;
    virtual void vector(std::string_view name, Vec3& value) = 0;
    // Another scene, by load name or index; the scene check makes sure the list has it.
    virtual void scene(std::string_view name, SceneRef& ref) = 0;
    // An enumeration set by the name of one of its values.
    virtual void choice(std::string_view name, int& index, const std::vector<std::string_view>& values) = 0;

    template <class E>
    void choice(std::string_view name, E& value, const std::vector<std::string_view>& values) {
        int index = static_cast<int>(value);
        choice(name, index, values);
        value = static_cast<E>(index);
    }
};

// The handlers a tap button can be bound to, by name. A handler that returns a TimedRoutine
// starts a new routine on every tap.
class Handlers {
public:
    // Where a tap on a button leads the player, as a player reads the button's picture.
    enum class Way {
        Plays,    // on with the game: a choice, a next button, closing a menu
        Aside,    // changes nothing in the play: the pause button, the sound switch
        Back,     // back, again or home: leaves the step the player is at
        Outside,  // out of the game or to the grown-ups: pages, the store, the consent answer
    };

    // fn: a member function of self, or a callable with no arguments (a lambda that calls the
    // routine the name stands for); either may return a TimedRoutine, which self then runs.
    template <class C, class F>
        requires std::is_member_function_pointer_v<F> || std::is_invocable_v<F&>
    void add(std::string name, C* self, F fn, Way way = Way::Plays) {
        ways_[name] = way;
        std::function<void()>& entry = entries_[std::move(name)];
        if constexpr (std::is_member_function_pointer_v<F>) {
            if constexpr (std::is_same_v<std::invoke_result_t<F, C&>, TimedRoutine>)
                entry = [self, fn] { self->start_routine((self->*fn)()); };
            else
                entry = [self, fn] { (self->*fn)(); };
        } else if constexpr (std::is_same_v<std::invoke_result_t<F&>, TimedRoutine>) {
            entry = [self, fn] { self->start_routine(fn()); };
        } else {
            entry = fn;
        }
    }
    const std::function<void()>* find(const std::string& name) const {
        const auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // The way of a handler added; Plays for one that is not.
    Way way(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::function<void()>> entries_;
    std::map<std::string, Way> ways_;
};

// Base of every component: lifecycle hooks, and the calls scene scripts are written in.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void on_pointer_down() {}
    virtual void on_drag() {}
    virtual void on_pointer_up() {}
    virtual void on_destroy() {}

    virtual void fields(Fields&) {}
    virtual void handlers(Handlers&) {}
    // What the player may do with this component's object now, beyond its tap button.
    virtual void offers(Offers&) const {}
    // The objects, sprites and fields its script looks up by name, for the scene check. Called
    // on a component made for the check, with the scene file's fields already set.
    virtual void needs(SceneNeeds&) {}

    StageObject& owner() const { return *owner_; }
    Stage& stage() const;
    const std::string& type_name() const { return type_name_; }
    bool removal_pending() const { return removal_pending_; }
    bool started() const { return started_; }

    // Starts a routine owned by this component's object; its first step runs now.
    void start_routine(TimedRoutine routine);

protected:
    StageObject& find(std::string_view name) const;
    WaitUntil wait(double seconds) const;
    void play_sound(std::string_view cue) const;
    void stop_sound(std::string_view cue) const;
    void log(std::string_view line) const;

    // Tweens; world moves, scales and rotations default to 1 s easeOutExpo, local moves and
    // jumps to OutQuad.
    Tween& move_to(StageObject& o, Vec3 world, float seconds = 1) const;
    Tween& move_to(StageObject& o, Vec2 world_xy, float seconds = 1) const;
    Tween& move_x(StageObject& o, float x, float seconds = 1) const;
    Tween& move_y(StageObject& o, float y, float seconds = 1) const;
    Tween& local_move_to(StageObject& o, Vec3 local, float seconds) const;
    Tween& local_move_x(StageObject& o, float x, float seconds) const;
    Tween& local_move_y(StageObject& o, float y, float seconds) const;
    Tween& scale_to(StageObject& o, Vec2 xy, float seconds = 1) const;
    Tween& scale_to(StageObject& o, Vec3 xyz, float seconds = 1) const;
    Tween& rotate_to(StageObject& o, Vec3 euler, float seconds = 1) const;
    Tween& rotate_z(StageObject& o, float degrees, float seconds = 1) const;
    Tween& local_jump(StageObject& o, Vec3 local, float power, int count, float seconds) const;
    Tween& move_path(StageObject& o, std::string_view path, float seconds) const;
    Tween& fade_to(StageObject& o, float alpha, float seconds) const;
    void kill_tweens(StageObject& o) const;

private:
    friend class StageObject;
    friend class Stage;
    friend class ComponentRegistry;
    // A tween this component made: its completion callback ends with the component.
    Tween& made(Tween& t) const;
    void set_type_name(std::string name) { type_name_ = std::move(name); }

    StageObject* owner_ = nullptr;
    std::string type_name_;
    std::shared_ptr<const nlohmann::json> scene_fields_;  // as the scene file set them; a clone gets them again
    bool awoken_ = false;
    bool started_ = false;
    bool removal_pending_ = false;
};

// Creates components by the names scene files use.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add() {
        add(std::string(T::type_name), [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory);
    bool contains(const std::string& name) const { return factories_.contains(name); }
    std::unique_ptr<Component> create(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace stage
