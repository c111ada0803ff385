#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stage/audio.h"
#include "stage/camera.h"
#include "stage/catalogue.h"
#include "stage/component.h"
#include "stage/input.h"
#include "stage/routine.h"
#include "stage/scene_content.h"
#include "stage/scene_ref.h"
#include "stage/services.h"
#include "stage/sound_switch.h"
#include "stage/sprite_catalog.h"
#include "stage/stage_object.h"
#include "stage/tap_place.h"
#include "stage/tween.h"

namespace stage {

struct ObjectData;
struct SceneData;

// The engine: the running scene's objects and their name index, the scene list, the frame loop
// with its fixed order, routines, tweens, input and camera.
//
// One frame: input -> pointer callbacks (press, drag step, release) -> fixed steps due (50 Hz)
// -> update of every component -> routines due -> tweens and sprite animations -> end of frame
// (deferred destroys and component removals, then a requested scene load). The platform renders
// after step() returns.
class Stage {
public:
    static constexpr double fixed_step = 1.0 / 50.0;

    Stage(Services& services, AudioOutput& audio, const ComponentRegistry& registry, SpriteCatalog sprites);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Scene list. Scenes are validated when added; load() takes effect after the current frame
    // (at once when no frame is running).
    void add_scene(SceneData scene);
    const std::vector<SceneData>& scenes() const { return scenes_; }
    // The running scene's data; throws std::logic_error before the first scene has loaded.
    const SceneData& current_scene_data() const;
    // What the running scene's back key does, as its file says.
    const BackRule& back_rule() const;
    void load_scene(int index);
    void load_scene(std::string_view name);
    void load_scene(const SceneRef& scene);
    // The index of the scene a reference names; throws std::out_of_range when the list has none.
    int scene_index(const SceneRef& scene) const;
    int current_scene() const { return current_index_; }
    const std::string& scene_name() const;
    bool load_pending() const { return pending_load_.has_value(); }
    // Where the stage learns whether a scene's files are here (by default: always). A scene loaded
    // before they are leaves the old scene's objects gone and waits, with none of its own, until
    // they have come; then it starts as any scene does.
    void set_scene_content(SceneContent& content) { content_ = &content; }
    // The scene that waits for its files; nothing while none does.
    std::optional<int> scene_waiting() const { return waiting_; }
    // Called with the scene as a wait starts, in the frame that started it (before that frame is
    // drawn), and with nothing as the wait ends, just before the scene starts.
    void on_wait(std::function<void(std::optional<int>)> hook) { wait_hook_ = std::move(hook); }
    // The last scene index the running scene asked for that the list does not have (a scene
    // still to come).
    std::optional<int> missing_scene_asked() const { return missing_scene_asked_; }

    // Runs one frame of dt seconds.
    void step(double dt);
    // While paused (a full-screen advert covers the game) frames pass without game time.
    void set_paused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    double time() const { return time_; }
    float frame_dt() const { return static_cast<float>(frame_dt_); }
    std::uint64_t frame_count() const { return frame_count_; }
    bool in_frame() const { return in_frame_; }

    // Lookup by exact name among active objects: O(1), the first made of the same name wins.
    StageObject& find(std::string_view name);
    StageObject* try_find(std::string_view name);
    // Also finds inactive objects (for tests and tools, not scene scripts).
    StageObject* find_any(std::string_view name);
    template <class T> T* find_component();

    StageObject& create(std::string name, StageObject* parent = nullptr);
    // Gives the object another name; lookups find it by the new one at once.
    void rename(StageObject& object, std::string name);
    // Takes effect at the end of the running frame (at once between frames), children too.
    void destroy(StageObject& object);
    StageObject& clone(const StageObject& templ, Vec3 world_position, StageObject* parent = nullptr);
    // Objects in the order they were made (live ones; destroyed ones leave at the end of frame).
    const std::vector<StageObject*>& objects() const { return order_; }

    // A routine belongs to its object; one a component started also ends with that component.
    void start_routine(StageObject& owner, TimedRoutine routine, const Component* started_by = nullptr);
    std::size_t routine_count() const { return routines_.size(); }
    // Routines and tweens that outlived what they belong to: one line each, naming it. Empty
    // between frames, when every destroy and removal has taken effect.
    std::vector<std::string> loose_ends() const;

    TweenSystem& tweens() { return tweens_; }
    const std::vector<Vec3>* path(std::string_view name) const;
    void play_animation(const std::string& id) { tweens_.play(id); }
    void pause_animation(const std::string& id) { tweens_.pause(id); }

    Input& input() { return input_; }
    const Input& input() const { return input_; }
    // The back key as the scenes read it: held down, by a press made while this scene runs. A
    // press that was already down when the scene started (the one that brought the player here)
    // does nothing until it is let go, so one press goes back one scene.
    bool back_key_held() const;
    // The back key's press held now is used up (an overlay closed on it): the scene takes no
    // more notice of it until it is let go and pressed again.
    void use_back_press();
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    // Tap-to-place and the held rubbing and stirring: off unless switched on (a setting), and
    // switchable at any time.
    TapToPlace& tap_place() { return tap_place_; }
    const TapToPlace& tap_place() const { return tap_place_; }
    // How an object sits in the scroll views around it: how far their content has slid left
    // (world units) and the part of the world their viewports show (none: not in a scroll view).
    struct ScrollFrame {
        float shift = 0;
        std::optional<Bounds> clip;
    };
    static ScrollFrame scroll_frame(const StageObject& object);
    // The object under a world point: nearest enabled collider of an active object first; a
    // covering collider (a veil) hides everything it is drawn over.
    StageObject* hit_test(Vec2 world) const;
    std::vector<StageObject*> hits(Vec2 world) const;
    // The object the pointer went down on, while the pointer is held.
    StageObject* pressed_object() const { return pressed_; }
    // The name of the object whose tap button was tapped last, set before its handler runs
    // (empty before the first tap): a handler bound to every item of a selection panel reads
    // from it which item was chosen.
    const std::string& tapped_button() const { return tapped_button_; }
    // The press going on has become a component's own gesture (a carry out of a list, a swipe
    // along a row): it ends in no tap and slides no list any more.
    void claim_press();
    // Runs the object's tap button as a tap on it would (its handler, the name it leaves for
    // the handler to read), for a gesture that ends as that tap does. A button that is off or
    // bound to nothing does nothing.
    void fire_button(StageObject& button_object) { tap(button_object); }
    // Where a tap on the object's button leads, as its handler was added; nothing when the
    // button has no handler that a tap would reach.
    std::optional<Handlers::Way> button_way(const StageObject& button_object) const;
    // What the components of the active objects offer the player now.
    Offers offers() const;

    Services& services() { return services_; }
    // Every audio source plays through the sound switch.
    AudioOutput& audio() { return audio_; }
    // The player's sound choice: off, everything plays on silently.
    bool sound_on() const { return sound_.on(); }
    void set_sound_on(bool on) { sound_.set_on(on); }
    const SpriteCatalog& sprites() const { return sprites_; }
    const ComponentRegistry& registry() const { return registry_; }
    void log(std::string_view line) { services_.log(line); }
    // The texts of the language the game speaks (English unless a catalogue was given): what
    // the scenes' marked texts, the overlays and the alerts show. Chosen once, before the first
    // scene loads.
    const Catalogue& texts() const { return *texts_; }
    void set_texts(std::shared_ptr<const Catalogue> texts);

    // Runs fn as a handler: an error ends it with one logged line naming scene and object.
    void guarded(const StageObject* context, std::string_view what, const std::function<void()>& fn);

private:
    friend class StageObject;
    struct RoutineSlot {
        StageObject* owner;
        const Component* started_by;  // null: started from outside any component
        TimedRoutine routine;
    };

    void dispatch_pointer();
    StageObject* scroll_view_at(Vec2 world) const;
    void each_component(StageObject& o, void (Component::*hook)(), const char* what);
    template <class Fn>
    void for_each_live_component(Fn&& fn);
    void run_fixed_steps();
    void run_updates();
    void run_routines();
    void run_animations(float dt);
    void end_frame();
    bool sweep();
    void replace_scene(int index);
    void start_waiting_scene();

    void instantiate(const SceneData& scene);
    StageObject& instantiate(const ObjectData& data, StageObject* parent);
    void bind_fields(const SceneData& scene, std::size_t first);
    void begin_components(StageObject& object);
    void start_component(Component& c);
    void tap(StageObject& button_object);
    Component* handler_owner(const TapButton& button) const;
    void destroy_now(StageObject& object);
    void unlink_name(StageObject& object);
    void report(const StageObject* context, std::string_view what, const std::exception& e);

    Services& services_;
    SoundSwitch sound_;
    AudioOutput& audio_;
    const ComponentRegistry& registry_;
    SpriteCatalog sprites_;
    std::shared_ptr<const Catalogue> texts_ = std::make_shared<const Catalogue>();

    std::vector<SceneData> scenes_;
    int current_index_ = -1;
    std::optional<int> pending_load_;
    std::optional<int> missing_scene_asked_;
    SceneContent* content_;
    std::optional<int> waiting_;
    bool wait_announced_ = false;
    std::function<void(std::optional<int>)> wait_hook_;

    std::vector<std::unique_ptr<StageObject>> owned_;
    std::vector<StageObject*> order_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<StageObject*>, NameHash, std::equal_to<>> by_name_;
    std::map<std::string, std::vector<Vec3>, std::less<>> paths_;
    std::uint64_t next_serial_ = 1;

    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    TweenSystem tweens_;

    Input input_;
    TapToPlace tap_place_;
    std::optional<unsigned> back_press_of_last_scene_;  // the press held down when this scene started, or one used up
    bool was_held_ = false;
    StageObject* pressed_ = nullptr;
    Vec2 press_world_;
    StageObject* scrolling_ = nullptr;
    float scroll_start_offset_ = 0;
    bool tap_cancelled_ = false;
    std::string tapped_button_;
    bool release_owed_ = false;
    Camera camera_;

    double time_ = 0;
    double frame_dt_ = 0;
    double fixed_debt_ = 0;
    std::uint64_t frame_count_ = 0;
    bool in_frame_ = false;
    bool settling_ = false;
    bool sweep_needed_ = false;  // a destroy or a component removal waits for the end of the frame
    bool paused_ = false;
};

template <class T>
T* Stage::find_component() {
    for (StageObject* o : order_)
        if (!o->destroy_pending())
            if (T* c = o->get_component<T>()) return c;
    return nullptr;
}

}  // namespace stage
