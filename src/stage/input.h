#pragma once

#include <vector>

#include "stage/math.h"

namespace stage {

// What a key or a gamepad button asks of the highlight that steps through the screen's offers.
enum class Control {
    Next,      // Tab, an arrow key, the d-pad or the stick: the highlight moves on
    Previous,  // Shift+Tab, the arrow back, the d-pad or the stick the other way
    Choose,    // Space, Enter (the one switch), the gamepad's A
    Pause,     // the gamepad's Start: the pause menu opens or closes
};

// The one pointer (mouse or first finger) and the keys the game reads. The platform writes the
// pointer and key fields before each frame; the game writes the two switches.
struct Input {
    Vec2 pointer_screen;      // pixels, top-left origin
    bool primary_held = false;
    bool back_held = false;   // Escape or the Android back key is down
    // Counts the back key's presses (not its repeats): a press that began in an earlier scene is
    // told from a new one by it.
    unsigned back_presses = 0;

    // This frame's presses of the keys and buttons above, in order, and the digit keys typed
    // (the grown-up gate takes them). The platform adds them; the highlight takes them before
    // the frame runs, and the stage forgets what is left at its end.
    std::vector<Control> controls;
    std::vector<int> digits;

    bool multi_touch = true;  // the drag components switch it off for good
    bool cursor_visible = true;
};

}  // namespace stage
