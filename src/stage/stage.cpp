/*
 * Builds scenes from their data, advances them frame by frame and takes them down again. Between
 * create and destroy_now an object is in three places that must agree: owned_, which frees it,
 * order_, which keeps the order of making, and by_name_. In a frame, destroy and load_scene only
 * leave a mark; end_frame acts on the marks by sweeping, replacing or starting a scene, and
 * sweeping again. Component hooks mostly run through guarded, so a std::exception becomes a log
 * line and the frame goes on. Scenes must be added before they can be loaded.
 */
#include "stage/stage.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "stage/errors.h"
#include "stage/particles.h"
#include "stage/scene_data.h"
#include "stage/scene_loader.h"
#include "stage/sprite_animation.h"

namespace stage {
namespace {

// Routine wake times are compared with this much slack, so that 30 frames of 1/60 s reach 0.5 s.
constexpr double wake_slack = 1e-6;

}  // namespace

// audio_ is bound to the sound_ member and not to the audio argument, so whatever plays through it
// passes the sound switch.
Stage::Stage(Services& services, AudioOutput& audio, const ComponentRegistry& registry, SpriteCatalog sprites)
    : services_(services), sound_(audio), audio_(sound_), registry_(registry), sprites_(std::move(sprites)),
      content_(&content_on_hand()) {
    tweens_.set_guard([this](const StageObject* o, const std::function<void()>& fn) { guarded(o, "a tween callback", fn); });
}

// A null catalogue is replaced by a default one, so texts_ can be dereferenced without a check.
void Stage::set_texts(std::shared_ptr<const Catalogue> texts) {
    texts_ = texts ? std::move(texts) : std::make_shared<const Catalogue>();
}

Stage::~Stage() {
    // Routines and tweens hold plain pointers to objects and components, so they go while those
    // still exist; the members are freed only after this body.
    routines_.clear();
    tweens_.clear();
    for (StageObject* o : order_)
        if (o->parts_.audio) audio_.forget(*o->parts_.audio);
}

void Stage::add_scene(SceneData scene) {
    const int index = scene.index;
    // scenes_ stays sorted by index. With 1, 3 and 5 in the list, 4 is inserted before 5, while 3
    // finds its equal and throws.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneData& s) { return s.index >= index; });
    if (it != scenes_.end() && it->index == index)
        throw ContentError(scene.file + ": scene index " + std::to_string(index) + " is taken by " + it->file);
    scenes_.insert(it, std::move(scene));
}

// Already answers for a scene that still waits for its files, since replace_scene sets
// current_index_ before the wait begins.
const SceneData& Stage::current_scene_data() const {
    for (const SceneData& s : scenes_)
        if (s.index == current_index_) return s;
    throw std::logic_error("no scene is running");
}

const BackRule& Stage::back_rule() const { return current_scene_data().back; }

bool Stage::back_key_held() const {
    // Presses are told apart by their count. If the scene started with press 4 held down, 4 is
    // remembered and gives false; once the count is 5 the key is read again. An empty memory
    // equals no count, so then a held key is enough.
    return input_.back_held && back_press_of_last_scene_ != input_.back_presses;
}

void Stage::use_back_press() {
    if (input_.back_held) back_press_of_last_scene_ = input_.back_presses;
}

// Returns a reference, so the empty answer has to be a static string that outlives the call. A
// scene without a name goes by its file.
const std::string& Stage::scene_name() const {
    static const std::string none;
    for (const SceneData& s : scenes_)
        if (s.index == current_index_) return s.name.empty() ? s.file : s.name;
    return none;
}

namespace {

// Calls mark on the parent before its children. The mark must not change a children list, because
// the loop is walking it.
void mark_doomed(StageObject& o, const std::function<void(StageObject&)>& mark) {
    mark(o);
    for (StageObject* child : o.children()) mark_doomed(*child, mark);
}

}  // namespace

void Stage::destroy(StageObject& object) {
    // Mark the whole family first: the sweep below changes the children lists.
    mark_doomed(object, [](StageObject& o) { o.destroy_pending_ = true; });
    sweep_needed_ = true;
    // Outside a frame the object is already freed when this returns, so the caller's reference is
    // dead. A call from a hook while end_frame is settling returns with only the mark set.
    if (!in_frame_) end_frame();
}

void Stage::load_scene(int index) {
    const bool known = std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneData& s) { return s.index == index; });
    // The index is noted before the throw, so missing_scene_asked() can still tell it after the
    // caller has caught the error.
    if (!known) {
        missing_scene_asked_ = index;
        throw std::out_of_range("no scene with index " + std::to_string(index));
    }
    // Only one request is kept: a second load in the same frame replaces the first.
    pending_load_ = index;
    if (!in_frame_) end_frame();
}

// Names are compared in index order, so the lowest index wins if two scenes share one. Unlike the
// load by index, an unknown name leaves missing_scene_asked_ as it was.
void Stage::load_scene(std::string_view name) {
    for (const SceneData& s : scenes_)
        if (s.name == name) return load_scene(s.index);
    throw std::out_of_range("no scene named \"" + std::string(name) + "\"");
}

// By load name or by index, refused as a load of that kind is.
void Stage::load_scene(const SceneRef& scene) {
    if (scene.name.empty()) load_scene(scene.index);
    else load_scene(std::string_view(scene.name));
}

// Chooses as load_scene does: a name, when there is one, decides alone and the index is ignored.
int Stage::scene_index(const SceneRef& scene) const {
    for (const SceneData& s : scenes_)
        if (scene.name.empty() ? s.index == scene.index : s.name == scene.name) return s.index;
    throw std::out_of_range("no scene " + scene.describe());
}

// ---- lookup -------------------------------------------------------------------------------------

StageObject* Stage::try_find(std::string_view name) {
    const auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    // The list is ordered by age, so the first active object is the oldest active one. Objects
    // marked for destruction stay in it until they are swept.
    for (StageObject* o : it->second)
        if (o->active()) return o;
    return nullptr;
}

StageObject& Stage::find(std::string_view name) {
    if (StageObject* o = try_find(name)) return *o;
    throw MissingObject(std::string(name), scene_name());
}

StageObject* Stage::find_any(std::string_view name) {
    const auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    return it->second.empty() ? nullptr : it->second.front();
}

// The pointer leads into paths_, which is cleared and refilled when the scene changes; do not keep
// it across a load.
const std::vector<Vec3>* Stage::path(std::string_view name) const {
    const auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second;
}

// ---- making and destroying objects --------------------------------------------------------------

StageObject& Stage::create(std::string name, StageObject* parent) {
    // Serials only grow, which is what lets rename put objects in order of age. Each object has
    // its own allocation, so the plain pointers in order_ and by_name_ stay valid when owned_
    // grows.
    auto owned = std::make_unique<StageObject>(*this, std::move(name), next_serial_++);
    StageObject& o = *owned;
    owned_.push_back(std::move(owned));
    order_.push_back(&o);
    by_name_[o.name()].push_back(&o);
    if (parent) o.set_parent(parent, false);
    return o;
}

StageObject& Stage::clone(const StageObject& templ, Vec3 world_position, StageObject* parent) {
    StageObject& copy = create(templ.name(), parent);
    copy.active_ = templ.active_;
    // Takes the new parent's rotation off, so the copy keeps the template's overall rotation: 30
    // degrees under a parent at 10 gives a local 20.
    copy.local_rotation_ = templ.rotation() - (parent ? parent->rotation() : Vec3{});
    copy.local_scale_ = templ.local_scale_;
    copy.parts_ = templ.parts_;
    if (copy.parts_.audio) copy.parts_.audio->attach(&audio_);
    copy.set_position(world_position);
    // Children keep their offset from the template: template at (10, 0), child at (12, 1) and copy
    // at (0, 0) put the child's copy at (2, 1). The recursion also begins the child's components,
    // so on an active child they awake and start before the parent's copy has any components.
    for (StageObject* child : templ.children_) clone(*child, child->position() - templ.position() + world_position, &copy);
    const Resolver resolve = [&](const std::string& name, StageObject*& found) {
        found = find_any(name);
        return found != nullptr;
    };
    // Components are made anew from the registry and filled from their scene fields, so state
    // gathered while running is not carried over. One without scene fields keeps its defaults, and
    // a type the registry does not make is left out.
    for (const auto& c : templ.components_) {
        if (c->removal_pending_) continue;
        if (auto fresh = registry_.create(c->type_name())) {
            fresh->owner_ = &copy;
            if (c->scene_fields_) {
                std::vector<std::string> problems;
                apply_fields(*fresh, *c->scene_fields_, resolve, problems, templ.name() + " (clone)", texts_.get());
                // The field data is shared, not copied, and lets this copy serve as a template in
                // its turn.
                fresh->scene_fields_ = c->scene_fields_;
                for (const std::string& p : problems) log("error: " + p);
            }
            copy.components_.push_back(std::move(fresh));
        }
    }
    // Waits until all components are attached, so an awake can already find its siblings.
    begin_components(copy);
    return copy;
}

void Stage::rename(StageObject& o, std::string name) {
    // Has to come before the name changes, because the entry is looked up under the old name.
    unlink_name(o);
    o.name_ = std::move(name);
    // The first made of a name wins a lookup, so the object takes its place among the others by age.
    auto& same = by_name_[o.name_];
    // If objects with serials 3 and 9 bear the name, one with serial 5 goes between them.
    same.insert(std::upper_bound(same.begin(), same.end(), &o,
                                 [](const StageObject* a, const StageObject* b) { return a->serial_ < b->serial_; }),
                &o);
}

void Stage::unlink_name(StageObject& o) {
    auto it = by_name_.find(o.name());
    if (it == by_name_.end()) return;
    std::erase(it->second, &o);
    if (it->second.empty()) by_name_.erase(it);
}

void Stage::destroy_now(StageObject& o) {
    // The hooks run first, while the object still has its name, parent, children and parts.
    for (const auto& c : o.components_) guarded(&o, "on_destroy", [&] { c->on_destroy(); });
    std::erase_if(routines_, [&](const auto& slot) { return slot->owner == &o; });
    tweens_.kill(o);
    // A tween of a surviving object may still carry a callback into this object's components.
    for (const auto& c : o.components_) tweens_.forget(*c);
    if (o.parts_.audio) audio_.forget(*o.parts_.audio);
    // These would otherwise point at freed memory in the next pointer handling.
    if (pressed_ == &o) pressed_ = nullptr;
    if (scrolling_ == &o) scrolling_ = nullptr;
    if (o.parent_) std::erase(o.parent_->children_, &o);
    // A child that is still here becomes a root object instead of keeping a pointer to a freed
    // parent.
    for (StageObject* child : o.children_) child->parent_ = nullptr;
    o.children_.clear();
    unlink_name(o);
    std::erase(order_, &o);
    // Frees the object, so it must stay the last step: everything above still reads o.
    std::erase_if(owned_, [&](const auto& p) { return p.get() == &o; });
}

// ---- components and routines --------------------------------------------------------------------

void Stage::start_component(Component& c) {
    StageObject* o = c.owner_;
    if (!c.awoken_) {
        // Set before the hook runs, so a hook that leads back here does not run twice and one that
        // throws is not tried again.
        c.awoken_ = true;
        guarded(o, "awake", [&] { c.awake(); });
    }
    // awake may have removed the component or destroyed its object; then start is skipped.
    if (!c.started_ && !c.removal_pending_ && !o->destroy_pending_) {
        c.started_ = true;
        guarded(o, "start", [&] { c.start(); });
    }
}

// A component attached to an active object of the running scene begins at once; one on an
// inactive object begins in the first frame its object is active.
void Stage::begin_components(StageObject& o) {
    if (!o.active() || o.destroy_pending_) return;
    // Goes by index and reads the size each time, because a hook may add components and move the
    // vector's storage.
    for (std::size_t i = 0; i < o.components_.size(); ++i) start_component(*o.components_[i]);
}

void Stage::start_routine(StageObject& owner, TimedRoutine routine, const Component* started_by) {
    if (!routine.valid()) return;
    // A routine can arrive already failed. Its error is logged here and it never gets a slot.
    if (auto error = routine.take_error()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            report(&owner, "a routine", e);
        }
        return;
    }
    if (routine.done() || owner.destroy_pending_) return;
    // Each slot has its own allocation, so the pointers run_routines gathers survive when a
    // resumed routine starts another.
    routines_.push_back(std::make_unique<RoutineSlot>(RoutineSlot{&owner, started_by, std::move(routine)}));
}

// Gives lines such as: error: bad value (update of "Door", scene "Hall").
void Stage::report(const StageObject* context, std::string_view what, const std::exception& e) {
    std::string line = "error: ";
    line += e.what();
    line += " (";
    line += what;
    if (context) line += " of \"" + context->name() + "\"";
    line += ", scene \"" + scene_name() + "\")";
    log(line);
}

// Catches only what derives from std::exception; anything else thrown passes through to the
// caller.
void Stage::guarded(const StageObject* context, std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        report(context, what, e);
    }
}

// ---- the frame ----------------------------------------------------------------------------------

void Stage::step(double dt) {
    ++frame_count_;
    // Keys and buttons count in the frame they were pressed in, paused or not.
    struct ForgetControls {
        // A destructor does the clearing, so it happens on the early return for a pause as well as
        // at the end of a full frame.
        Input& in;
        ~ForgetControls() {
            in.controls.clear();
            in.digits.clear();
        }
    } forget{input_};
    if (paused_) {
        // The pointer goes to the overlay now; a press of the game let go under it is owed its
        // release (the dragged object goes back), but no tap.
        if (was_held_ && !input_.primary_held && pressed_) release_owed_ = true;
        // Kept up to date through the pause, so that a release is noticed only in the frame where
        // it happens.
        was_held_ = input_.primary_held;
        tap_place_.paused(input_.primary_held);
        return;
    }
    // From here on destroy and load_scene leave their work to end_frame, so the passes below never
    // have an object freed under them.
    in_frame_ = true;
    frame_dt_ = dt;
    time_ += dt;
    // The scene reads the finger tap-to-place gives it for this frame; the platform's pointer
    // is put back when the frame is over.
    tap_place_.before_frame(*this);
    dispatch_pointer();
    run_fixed_steps();
    run_updates();
    run_routines();
    run_animations(static_cast<float>(dt));
    end_frame();
    tap_place_.after_frame(*this);
    in_frame_ = false;
}

std::vector<std::string> Stage::loose_ends() const {
    std::vector<std::string> out;
    // Owners are looked up by address in these sets and dereferenced only once found, since a
    // loose end may point at freed memory.
    std::unordered_set<const StageObject*> objects(order_.begin(), order_.end());
    std::unordered_set<const Component*> components;
    for (const StageObject* o : order_)
        for (const auto& own : o->components_) components.insert(own.get());
    auto live_object = [&](const StageObject* o) { return objects.contains(o); };
    auto live_component = [&](const Component* c) { return components.contains(c); };
    for (const auto& slot : routines_) {
        if (!live_object(slot->owner)) out.push_back("a routine of an object that is gone");
        else if (slot->started_by && !live_component(slot->started_by))
            out.push_back("a routine of a component removed from \"" + slot->owner->name() + "\"");
    }
    for (const Tween* t : tweens_.live()) {
        if (!live_object(t->target())) out.push_back("a tween of an object that is gone");
        else if (t->maker() && !live_component(t->maker()))
            out.push_back("a tween on \"" + t->target()->name() + "\" whose component is gone");
    }
    return out;
}

Offers Stage::offers() const {
    Offers out;
    for (StageObject* o : order_) {
        if (o->destroy_pending_ || !o->active()) continue;
        for (const auto& c : o->components_)
            if (!c->removal_pending_ && c->started()) c->offers(out);
    }
    return out;
}

// Every component of the objects made before this pass began, while they are active and the
// component is not waiting to be removed. Objects and components added during the pass wait
// for the next one.
template <class Fn>
void Stage::for_each_live_component(Fn&& fn) {
    // The count is fixed at the start: with 5 objects, one made during the pass gets index 5 and
    // is not reached. Indexes are used because fn may make order_ or a component list grow, which
    // would invalidate iterators.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count && i < order_.size(); ++i) {
        StageObject& o = *order_[i];
        if (!o.active()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (!c.removal_pending_) fn(o, c);
        }
    }
}

void Stage::run_fixed_steps() {
    // Time left over is carried to the next frame. At 60 frames a second the first frame owes
    // 0.0167 s and takes no step of 0.02 s; the next five take one each, so 6 frames make 5 steps.
    // One long frame of 0.1 s makes all 5 at once.
    fixed_debt_ += frame_dt_;
    while (fixed_debt_ + wake_slack >= fixed_step) {
        fixed_debt_ -= fixed_step;
        for_each_live_component([&](StageObject& o, Component& c) {
            if (c.started_) guarded(&o, "fixed_update", [&] { c.fixed_update(); });
        });
    }
}

void Stage::run_updates() {
    for_each_live_component([&](StageObject& o, Component& c) {
        // A component that has not begun, such as one whose object was inactive until now, starts
        // here and gets its first update in the next frame.
        if (!c.started_) {
            start_component(c);
            return;
        }
        try {
            c.update();
        } catch (const std::exception& e) {
            report(&o, "update", e);
        }
    });
}

void Stage::run_routines() {
    std::vector<RoutineSlot*> due;
    // The due routines are gathered before any is resumed, so one started by another waits for a
    // later frame. Finished slots are erased only after the loop, which keeps these pointers
    // valid.
    for (const auto& slot : routines_)
        if (!slot->routine.done() && slot->routine.wake_at() <= time_ + wake_slack) due.push_back(slot.get());
    for (RoutineSlot* slot : due) {
        if (auto error = slot->routine.resume()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                report(slot->owner, "a routine", e);
            }
        }
    }
    std::erase_if(routines_, [](const auto& slot) { return slot->routine.done(); });
}

void Stage::run_animations(float dt) {
    // Runs before the loop, so particles are advanced at the place a tween has just moved their
    // object to.
    tweens_.update(dt);
    for (StageObject* o : order_) {
        if (o->destroy_pending_ || !o->active()) continue;
        if (o->parts_.animator && o->parts_.sprite) advance(*o->parts_.animator, *o->parts_.sprite, dt);
        if (o->parts_.particles && o->parts_.particles->is_alive()) advance(*o->parts_.particles, o->position(), dt);
    }
}

bool Stage::sweep() {
    if (!sweep_needed_) return false;
    // Cleared before any hook runs, so a destroy asked for by a hook sets it again and brings on
    // another pass.
    sweep_needed_ = false;
    bool swept = false;
    // Walks a copy, because an on_destroy hook may create objects and make order_ grow.
    for (StageObject* o : std::vector<StageObject*>(order_)) {
        auto& cs = o->components_;
        for (auto& c : cs) {
            if (!c->removal_pending_) continue;
            if (c->started_) guarded(o, "on_destroy", [&] { c->on_destroy(); });
            // What the component set going must not call back into it once it is freed.
            std::erase_if(routines_, [&](const auto& slot) { return slot->started_by == c.get(); });
            tweens_.forget(*c);
        }
        swept |= std::erase_if(cs, [](const auto& c) { return c->removal_pending_; }) > 0;
    }
    std::vector<StageObject*> doomed;
    for (StageObject* o : order_)
        if (o->destroy_pending_) doomed.push_back(o);
    // Children first, so that a parent's children list is never read after they are gone.
    std::reverse(doomed.begin(), doomed.end());
    for (StageObject* o : doomed) destroy_now(*o);
    // True makes end_frame sweep once more, which ends at once if no new mark was left.
    return swept || !doomed.empty();
}

void Stage::end_frame() {
    // A nested run could free objects the outer sweep still points to. Marks left meanwhile are
    // picked up by the passes below or by the next end_frame.
    if (settling_) return;  // a destroy or load asked for while the frame is being settled
    settling_ = true;
    // An on_destroy hook may destroy more; a few passes settle any sane chain.
    for (int pass = 0; pass < 8 && sweep(); ++pass) {
    }
    // The request is emptied before the scene is replaced, so a load asked for in the new scene's
    // awake or start is kept for the next end_frame.
    if (pending_load_) replace_scene(*std::exchange(pending_load_, std::nullopt));
    else if (waiting_ && content_->scene_here(*waiting_)) start_waiting_scene();
    // The new scene's awake and start may already have destroyed objects or removed components.
    for (int pass = 0; pass < 8 && sweep(); ++pass) {
    }
    settling_ = false;
}

void Stage::replace_scene(int index) {
    missing_scene_asked_.reset();
    std::vector<StageObject*> leaving;
    // The topmost parent's flag decides for its whole family; a flag set on a child alone does not
    // save it.
    for (StageObject* o : order_) {
        const StageObject* root = o;
        while (root->parent_) root = root->parent_;
        if (!root->survives_) leaving.push_back(o);
    }
    // All are marked before the first hook runs, so no routine can be started on an object about
    // to go.
    for (StageObject* o : leaving) o->destroy_pending_ = true;
    std::reverse(leaving.begin(), leaving.end());
    for (StageObject* o : leaving) destroy_now(*o);
    paths_.clear();
    pressed_ = nullptr;
    scrolling_ = nullptr;
    // Remembers a back press that is still down, so back_key_held() ignores it in the new scene.
    back_press_of_last_scene_ = input_.back_held ? std::optional(input_.back_presses) : std::nullopt;
    current_index_ = index;
    // Set even when the files are here, because start_waiting_scene takes the index from it.
    waiting_ = index;
    if (content_->scene_here(index)) return start_waiting_scene();
    // The wait is announced once: if another load replaces the scene waited for, the hook is not
    // called again.
    if (!std::exchange(wait_announced_, true) && wait_hook_) wait_hook_(index);
}

void Stage::start_waiting_scene() {
    const int index = *std::exchange(waiting_, std::nullopt);
    // The end of a wait is told only if its start was, so a scene whose files were here at once
    // makes no call.
    if (std::exchange(wait_announced_, false) && wait_hook_) wait_hook_(std::nullopt);
    // The search finds its scene, because load_scene refused unknown indexes and scenes are only
    // ever added to the list.
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneData& s) { return s.index == index; });
    instantiate(*it);
}

// ---- scene instantiation ------------------------------------------------------------------------

StageObject& Stage::instantiate(const ObjectData& d, StageObject* parent) {
    StageObject& o = create(d.name, parent);
    o.active_ = d.active;
    o.survives_ = d.survive;
    o.local_position_ = d.position;
    o.local_rotation_ = d.rotation;
    o.local_scale_ = d.scale;
    o.parts_ = d.parts;
    if (d.translate_text && o.parts_.text) o.parts_.text->text = texts_->tr_ctx(d.text_context, o.parts_.text->text);
    if (o.parts_.audio) o.parts_.audio->attach(&audio_);
    for (const AnimationData& a : d.animations) {
        Tween& t = tweens_.add(o, a.kind, a.to, a.duration, a.ease);
        t.delay(a.delay).loop(a.loop, a.loops).id(a.id);
        // An animation without autoplay is added all the same, so that play_animation can find it
        // by its id.
        if (!a.autoplay) t.hold();
    }
    for (const ComponentData& cd : d.components) {
        auto c = registry_.create(cd.type);
        c->owner_ = &o;
        o.components_.push_back(std::move(c));
    }
    for (const ObjectData& child : d.children) instantiate(child, &o);
    return o;
}

namespace {

// Lists an object before its children, as instantiate makes them: A with children B and C,
// followed by D, gives A, B, C, D.
void preorder(const std::vector<ObjectData>& list, std::vector<const ObjectData*>& out) {
    for (const ObjectData& d : list) {
        out.push_back(&d);
        preorder(d.children, out);
    }
}

}  // namespace

// Objects were made in the file's pre-order, so the i-th new object is the i-th object data.
void Stage::bind_fields(const SceneData& scene, std::size_t first) {
    std::vector<const ObjectData*> data;
    preorder(scene.objects, data);
    std::map<std::string, StageObject*, std::less<>> names;
    // With first = 2, data[3] belongs to order_[5]; nothing may be made or destroyed between
    // making the objects and this call. emplace keeps the first entry of a repeated name, as
    // lookups by name do.
    for (std::size_t i = 0; i < data.size(); ++i) names.emplace(data[i]->name, order_[first + i]);
    const Resolver resolve = [&](const std::string& name, StageObject*& found) {
        const auto it = names.find(name);
        // The scene's own objects come first; only a name it lacks is looked for among objects
        // that survived from earlier scenes.
        found = it != names.end() ? it->second : find_any(name);
        return found != nullptr;
    };
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < data.size(); ++i) {
        StageObject& o = *order_[first + i];
        for (std::size_t k = 0; k < data[i]->components.size(); ++k) {
            apply_fields(*o.components_[k], data[i]->components[k].fields, resolve, problems,
                         data[i]->components[k].path, texts_.get());
            // Kept so that clone can fill a new component with the same fields.
            o.components_[k]->scene_fields_ = std::make_shared<const nlohmann::json>(data[i]->components[k].fields);
        }
    }
    for (const std::string& p : problems) log("error: " + scene.file + ": " + p);
}

void Stage::instantiate(const SceneData& scene) {
    paths_ = scene.paths;
    const std::size_t first = order_.size();
    for (const ObjectData& d : scene.objects) instantiate(d, nullptr);
    // Comes before any awake, so the hooks find their fields and references filled in.
    bind_fields(scene, first);

    // A copy, because hooks may create objects and make order_ grow. The pointers stay valid,
    // since destroys wait while end_frame is settling.
    const std::vector<StageObject*> fresh(order_.begin() + static_cast<std::ptrdiff_t>(first), order_.end());
    for (StageObject* o : fresh) {
        // Sound needs an active object to begin. Particles and animators are set playing even on
        // an inactive one, but run_animations advances them only once it is active.
        if (o->parts_.audio && o->parts_.audio->play_on_awake && o->active()) o->parts_.audio->play();
        if (o->parts_.particles && o->parts_.particles->play_on_awake) o->parts_.particles->play();
        if (o->parts_.animator && o->parts_.animator->play_on_awake) o->parts_.animator->play();
    }
    // Every awake of the scene runs before any start.
    for (StageObject* o : fresh)
        if (o->active() && !o->destroy_pending_)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                // An earlier awake may already have begun this component, for instance by
                // attaching it to an active object.
                if (!c.awoken_) {
                    c.awoken_ = true;
                    guarded(o, "awake", [&] { c.awake(); });
                }
            }
    // The awoken flags are set by now, so this runs only the starts. Components of inactive
    // objects are left for run_updates to start.
    for (StageObject* o : fresh) begin_components(*o);
}

}  // namespace stage
