#pragma once

#include "stage/math.h"

namespace stage {

// The one pointer (mouse or first finger) and the keys the game reads. The platform writes the
// pointer and key fields before each frame; the game writes the two switches.
struct Input {
    Vec2 pointer_screen;      // pixels, top-left origin
    bool primary_held = false;
    bool back_held = false;   // Escape or the Android back key is down
    // Counts the back key's presses (not its repeats): a press that began in an earlier scene is
    // told from a new one by it.
    unsigned back_presses = 0;

    bool multi_touch = true;  // the drag components switch it off for good
    bool cursor_visible = true;
};

}  // namespace stage
