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

    // An item carried out of its panel and let go on the dish: what a tap on the item does,
    // and, for an item a tap only picks, what a tap on the dish where the finger is does then.
    void carried(stage::StageObject& item);

protected:
    // Called as the slide begins, after its half second.
    virtual void sweep_started() {}
    // Whether a tap on the item only picks it, for a tap on the dish to put it on (a candy);
    // otherwise the tap puts it on at once (a candle).
    virtual bool picks(stage::StageObject& item) const = 0;
};

// Sets a scroll view's horizontal position: 0 shows its list's left end, 1 its right end.
void set_scroll_position(stage::StageObject& view, float position);

}  // namespace game
