#pragma once

#include "stage/math.h"

namespace stage {

// The one pointer (mouse or first finger) and the keys the game reads. The platform writes the
// pointer and key fields before each frame; the game writes the two switches.
struct Input {
    Vec2 pointer_screen;      // pixels, top-left origin
    bool primary_held = false;
    bool back_held = false;   // Escape or the Android back key, read as held

    bool multi_touch = true;  // the drag components switch it off for good
    bool cursor_visible = true;
};

}  // namespace stage
