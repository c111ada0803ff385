#pragma once

#include "game/frame/scene_flow.h"
#include "stage/routine.h"

namespace stage {
class StageObject;
}

namespace game {

// Base of the decorating scenes' controllers, whose items wait in sliding selection panels: a
// panel that opens slides once through its list so that the child sees every item.
class SelectionPanels : public CookingController {
public:
    // Slides a selection panel once through its items: its horizontal position (0 left end,
    // 1 right end) from startPosition to endPosition over duration seconds, after half a second.
    stage::TimedRoutine AutoScroll(stage::StageObject& srollRect, float startPosition, float endPosition, float duration);

protected:
    // Called as the slide begins, after its half second.
    virtual void sweep_started() {}
};

// Sets a scroll view's horizontal position: 0 shows its list's left end, 1 its right end.
void set_scroll_position(stage::StageObject& view, float position);

}  // namespace game
