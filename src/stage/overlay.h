#pragma once

#include <span>
#include <string>
#include <string_view>

#include "stage/math.h"

namespace stage {

class Stage;
class StageObject;

// Pictures in front of every scene that outlast scene changes: the advertising network's banner,
// its advert and consent dialog, and the grown-up gate. They are stage objects, so every front
// end draws them with the game; the modal ones take the pointer themselves (OverlayTaps) while
// the game is paused under them.
namespace overlay {

// The root of an overlay: at the camera's centre, in front of every scene object, kept across
// scene changes.
StageObject& add_root(Stage& stage, const std::string& name);
// Whether o is the root of an overlay (they alone stand at the overlays' depth).
bool is_root(const StageObject& o);
StageObject& add_child(Stage& stage, const std::string& name, StageObject& parent, Vec3 local);
StageObject& add_sprite(Stage& stage, const std::string& name, StageObject& parent, Vec3 local,
                        const std::string& sprite, int order);
// A sprite with a collider of `size` that OverlayTaps hit-tests.
StageObject& add_button(Stage& stage, const std::string& name, StageObject& parent, Vec3 local,
                        const std::string& sprite, int order, Vec2 size);
StageObject& add_text(Stage& stage, const std::string& name, StageObject& parent, Vec3 local, std::string_view text,
                      float size, float max_width, int order);
// Destroys an overlay and everything under it, then forgets it. Children go first: the stage's
// destroy of a parent walks its children, and between frames each destroy takes effect at once,
// which would change that list under the walk.
void remove(Stage& stage, StageObject*& root);
// Keeps the root at the camera's centre and stretches its veil (a 1 x 1 unit sprite) over the
// whole screen, whatever its shape.
void cover_screen(const Stage& stage, StageObject& root, StageObject& veil);

}  // namespace overlay

// Taps on an overlay's own buttons, read from the platform's pointer once a frame: down and up
// on the same button, as the stage's tap buttons take them.
class OverlayTaps {
public:
    // What a modal overlay's frame brings: the back key, or a tap on one of its buttons, or nothing.
    struct Frame {
        bool back = false;
        StageObject* tapped = nullptr;
    };
    // One frame of a modal overlay (shown while it has a root): it is kept over the whole screen
    // by its veil, and the back key, the way back to the game too, is used up so that the scene
    // under it does not also act on it. Hidden, the pointer is followed and nothing happens.
    Frame modal_frame(Stage& stage, StageObject* root, StageObject* veil, std::span<StageObject* const> buttons);

    // The button among `buttons` (null ones skipped) tapped this frame, or null.
    StageObject* track(const Stage& stage, std::span<StageObject* const> buttons);
    // With no overlay showing: the pointer is followed, nothing is pressed.
    void idle(const Stage& stage);

private:
    bool was_held_ = false;
    StageObject* pressed_ = nullptr;
};

}  // namespace stage
