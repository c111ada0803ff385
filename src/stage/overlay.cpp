/*
 * Builds the objects that stand in front of the scene and follows the pointer's taps on them. The
 * add functions build on one another, from a plain child to a sprite to a button with a collider.
 * OverlayTaps remembers the pointer from one frame to the next, so modal_frame, track or idle has
 * to run every frame for a press and its release to be told apart from a finger merely held.
 */
#include "stage/overlay.h"

#include <utility>
#include <vector>

#include "stage/stage.h"

namespace stage::overlay {
namespace {

// Overlays sit in front of every scene object.
constexpr float overlay_z = -1;

}  // namespace

StageObject& add_root(Stage& stage, const std::string& name) {
    StageObject& o = stage.create(name);
    o.keep_across_scenes();
    const Vec2 c = stage.camera().position();
    o.set_position({c.x, c.y, overlay_z});
    return o;
}

// The exact float comparison works because add_root and cover_screen both store this same
// constant; a root given any other depth is no longer recognised.
bool is_root(const StageObject& o) { return !o.parent() && o.survives() && o.position().z == overlay_z; }

StageObject& add_child(Stage& stage, const std::string& name, StageObject& parent, Vec3 local) {
    StageObject& o = stage.create(name, &parent);
    o.set_local_position(local);
    return o;
}

StageObject& add_sprite(Stage& stage, const std::string& name, StageObject& parent, Vec3 local,
                        const std::string& sprite, int order) {
    StageObject& o = add_child(stage, name, parent, local);
    o.add_sprite(sprite).order = order;
    return o;
}

StageObject& add_button(Stage& stage, const std::string& name, StageObject& parent, Vec3 local,
                        const std::string& sprite, int order, Vec2 size) {
    StageObject& o = add_sprite(stage, name, parent, local, sprite, order);
    // The tap area is set apart from the sprite, so it may be larger or smaller than the picture.
    o.add_collider().size = size;
    return o;
}

StageObject& add_text(Stage& stage, const std::string& name, StageObject& parent, Vec3 local, std::string_view text,
                      float size, float max_width, int order) {
    StageObject& o = add_child(stage, name, parent, local);
    TextLabel& label = o.add_text();
    label.text = std::string(text);
    label.size = size;
    label.max_width = max_width;
    label.order = order;
    return o;
}

void remove(Stage& stage, StageObject*& root) {
    if (root) {
        std::vector<StageObject*> order{root};
        // The list grows while it is walked, so it goes by index; push_back may move the storage.
        // Parents land before their children, and the reverse walk below turns root, A, B, A1 into
        // A1, B, A, root.
        for (std::size_t i = 0; i < order.size(); ++i)
            for (StageObject* child : order[i]->children()) order.push_back(child);
        for (auto it = order.rbegin(); it != order.rend(); ++it) stage.destroy(**it);
    }
    root = nullptr;
}

void cover_screen(const Stage& stage, StageObject& root, StageObject& veil) {
    const Camera& cam = stage.camera();
    const Vec2 c = cam.position();
    root.set_position({c.x, c.y, overlay_z});
    // The camera gives half sizes, hence the doubling; the extra 0.5 leaves a quarter unit over
    // each edge. A half width of 5 gives a veil 10.5 wide.
    veil.set_scale({2 * cam.half_width() + 0.5f, 2 * cam.half_height() + 0.5f, 1});
}

}  // namespace stage::overlay

namespace stage {

OverlayTaps::Frame OverlayTaps::modal_frame(Stage& stage, StageObject* root, StageObject* veil,
                                            std::span<StageObject* const> buttons) {
    if (!root || !veil) {
        // Following the pointer while hidden means a finger already down when the overlay appears
        // is not taken for a new press.
        idle(stage);
        return {};
    }
    overlay::cover_screen(stage, *root, *veil);
    // The back key comes before the buttons: a frame that takes it reports no tap.
    if (stage.back_key_held()) {
        stage.use_back_press();
        return {.back = true};
    }
    return {.tapped = track(stage, buttons)};
}

void OverlayTaps::idle(const Stage& stage) {
    was_held_ = stage.input().primary_held;
    pressed_ = nullptr;
}

StageObject* OverlayTaps::track(const Stage& stage, std::span<StageObject* const> buttons) {
    const Input& in = stage.input();
    const bool held = in.primary_held;
    const bool went_down = held && !was_held_;
    const bool went_up = !held && was_held_;
    // Stored before any return below, so the next frame compares with this one whichever way this
    // call ends.
    was_held_ = held;
    const Vec2 world = stage.camera().screen_to_world(in.pointer_screen);
    auto over = [&](const StageObject* b) { return b && b->collider_bounds().contains(world); };
    if (went_down) {
        pressed_ = nullptr;
        // There is no break, so where buttons overlap the last in the list takes the press.
        for (StageObject* b : buttons)
            if (over(b)) pressed_ = b;
        return nullptr;
    }
    if (!went_up || !pressed_) return nullptr;
    // The press is cleared whether or not it counts, so one release can give at most one tap. The
    // old pointer is compared with the current list before it is followed, as its object may be
    // gone.
    StageObject* tapped = std::exchange(pressed_, nullptr);
    // Only a button still on show counts: the one pressed may have gone with its overlay.
    for (StageObject* b : buttons)
        if (b == tapped) return over(tapped) ? tapped : nullptr;
    return nullptr;
}

}  // namespace stage
