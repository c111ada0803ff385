#pragma once

#include "stage/parts.h"

namespace stage {

// One frame of a playing sprite animation: its clock runs on and the renderer shows the clip's
// frame for that time; a clip that does not loop stops on its last frame.
void advance(SpriteAnimator& animator, SpriteRenderer& sprite, float dt);

}  // namespace stage
