// The pointer's way into the stage: what a press hits (nearest first, inside scroll views only
// where it is shown, nothing under a veil), the press, drag and release sent to the pressed
// object's components, scroll views slid by a drag, and a tap sent to its button's handler.
#include "stage/stage.h"

#include <algorithm>
#include <cmath>

#include "stage/scene_data.h"

namespace stage {
namespace {

// Content is moved this far before a press on a scroll view stops counting as a tap.
constexpr float scroll_tap_slop = 0.15f;

}  // namespace

Stage::ScrollFrame Stage::scroll_frame(const StageObject& o) {
    ScrollFrame frame;
    for (const StageObject* n = &o; n->parent(); n = n->parent()) {
        const StageObject& p = *n->parent();
        if (!p.has_scroll() || p.scroll().content != n->name()) continue;
        const ScrollView& s = p.scroll();
        frame.shift += s.offset;
        const Vec2 c = p.position().xy(), half = s.viewport * 0.5f;
        const Bounds view{c - half, c + half};
        if (!frame.clip) {
            frame.clip = view;
        } else {
            frame.clip->min = {std::max(frame.clip->min.x, view.min.x), std::max(frame.clip->min.y, view.min.y)};
            frame.clip->max = {std::min(frame.clip->max.x, view.max.x), std::min(frame.clip->max.y, view.max.y)};
        }
    }
    return frame;
}

namespace {

int draw_order(const StageObject& o) { return o.has_sprite() ? o.sprite().order : 0; }

// Under a veil only what is drawn above it stays in reach, ahead of the veil whatever its
// depth: depth orders the hits, but a veil covers what it is drawn over.
std::vector<StageObject*> uncovered(std::vector<StageObject*> hits) {
    StageObject* veil = nullptr;
    for (StageObject* o : hits)
        if (o->collider().covers && (!veil || draw_order(*o) > draw_order(*veil))) veil = o;
    if (!veil) return hits;
    const int level = draw_order(*veil);
    std::vector<StageObject*> out;
    for (StageObject* o : hits)
        if (draw_order(*o) > level) out.push_back(o);
    out.push_back(veil);
    return out;
}

}  // namespace

std::vector<StageObject*> Stage::hits(Vec2 world) const {
    std::vector<StageObject*> out;
    for (StageObject* o : order_) {
        if (!o->parts_.collider || !o->parts_.collider->enabled || o->destroy_pending_ || !o->active()) continue;
        // Inside a scroll view a collider is where it is shown: slid with the content, and only
        // within the viewport.
        const ScrollFrame frame = scroll_frame(*o);
        if (frame.clip && !frame.clip->contains(world)) continue;
        if (o->collider_bounds().contains({world.x + frame.shift, world.y})) out.push_back(o);
    }
    // Nearest first: smaller z is nearer the camera; then what is drawn on top, then made later.
    std::stable_sort(out.begin(), out.end(), [](const StageObject* a, const StageObject* b) {
        const float za = a->position().z, zb = b->position().z;
        if (za != zb) return za < zb;
        if (draw_order(*a) != draw_order(*b)) return draw_order(*a) > draw_order(*b);
        return a->serial_ > b->serial_;
    });
    return uncovered(std::move(out));
}

StageObject* Stage::hit_test(Vec2 world) const {
    const auto all = hits(world);
    return all.empty() ? nullptr : all.front();
}

namespace {

StageObject* scroll_view_of(StageObject* o) {
    for (; o; o = o->parent())
        if (o->has_scroll()) return o;
    return nullptr;
}

}  // namespace

// A press on an empty part of a scroll view's viewport scrolls it too.
StageObject* Stage::scroll_view_at(Vec2 world) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        StageObject* o = *it;
        if (!o->parts_.scroll || o->destroy_pending_ || !o->active()) continue;
        const Vec2 c = o->position().xy(), half = o->parts_.scroll->viewport * 0.5f;
        if (Bounds{c - half, c + half}.contains(world)) return o;
    }
    return nullptr;
}

void Stage::each_component(StageObject& o, void (Component::*hook)(), const char* what) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.removal_pending_ || !c.started_) continue;
        guarded(&o, what, [&] { (c.*hook)(); });
    }
}

void Stage::dispatch_pointer() {
    if (release_owed_) {
        release_owed_ = false;
        StageObject* o = std::exchange(pressed_, nullptr);
        scrolling_ = nullptr;
        if (o && o->active() && !o->destroy_pending_) each_component(*o, &Component::on_pointer_up, "a release");
    }
    const Vec2 world = camera_.screen_to_world(input_.pointer_screen);
    const bool held = input_.primary_held;
    const bool went_down = held && !was_held_;
    const bool went_up = !held && was_held_;
    was_held_ = held;

    if (went_down) {
        pressed_ = hit_test(world);
        press_world_ = world;
        tap_cancelled_ = false;
        scrolling_ = pressed_ ? scroll_view_of(pressed_) : scroll_view_at(world);
        if (scrolling_) scroll_start_offset_ = scrolling_->parts_.scroll->offset;
        if (pressed_) {
            // Shown since the last frame, its components have not begun yet: they begin before
            // the press, or the press would pass them by while the tap still fires.
            begin_components(*pressed_);
            each_component(*pressed_, &Component::on_pointer_down, "a press");
        }
        return;
    }
    if (held && (pressed_ || scrolling_)) {
        if (scrolling_) {
            ScrollView& s = *scrolling_->parts_.scroll;
            const float dx = world.x - press_world_.x;
            if (std::abs(dx) > scroll_tap_slop) tap_cancelled_ = true;
            const float max_offset = std::max(0.0f, s.content_width - s.viewport.x);
            s.offset = std::clamp(scroll_start_offset_ - dx, 0.0f, max_offset);
        }
        if (pressed_ && pressed_->active() && !pressed_->destroy_pending_)
            each_component(*pressed_, &Component::on_drag, "a drag step");
        return;
    }
    if (went_up) scrolling_ = nullptr;
    if (went_up && pressed_) {
        StageObject& o = *pressed_;
        pressed_ = nullptr;
        if (!o.active() || o.destroy_pending_) return;
        each_component(o, &Component::on_pointer_up, "a release");
        if (!tap_cancelled_ && o.parts_.button && hit_test(world) == &o) tap(o);
    }
}

void Stage::claim_press() {
    tap_cancelled_ = true;
    scrolling_ = nullptr;
}

// The component that owns a button's handler: the one named, else the scene's controller.
Component* Stage::handler_owner(const TapButton& b) const {
    const std::string& type = b.component.empty() ? [&]() -> const std::string& {
        for (const SceneData& s : scenes_)
            if (s.index == current_index_) return s.controller;
        static const std::string none;
        return none;
    }() : b.component;
    for (StageObject* candidate : order_) {
        if (candidate->destroy_pending_) continue;
        for (const auto& c : candidate->components_)
            if (!c->removal_pending_ && c->type_name() == type) return c.get();
    }
    return nullptr;
}

void Stage::tap(StageObject& o) {
    const TapButton& b = *o.parts_.button;
    if (!b.enabled || b.handler.empty()) return;
    Component* owner = handler_owner(b);
    if (!owner) {
        const std::string type = b.component.empty() ? current_scene_data().controller : b.component;
        log("error: no component \"" + type + "\" for the handler \"" + b.handler + "\" of \"" + o.name() + "\"");
        return;
    }
    Handlers handlers;
    owner->handlers(handlers);
    const auto* fn = handlers.find(b.handler);
    if (!fn) {
        log("error: \"" + owner->type_name() + "\" has no handler \"" + b.handler + "\" (button \"" + o.name() + "\")");
        return;
    }
    tapped_button_ = o.name();
    guarded(&owner->owner(), b.handler, *fn);
}

std::optional<Handlers::Way> Stage::button_way(const StageObject& o) const {
    if (!o.parts_.button || o.parts_.button->handler.empty()) return std::nullopt;
    Component* owner = handler_owner(*o.parts_.button);
    if (!owner) return std::nullopt;
    Handlers handlers;
    owner->handlers(handlers);
    if (!handlers.find(o.parts_.button->handler)) return std::nullopt;
    return handlers.way(o.parts_.button->handler);
}

}  // namespace stage
