/*
 * Slides a panel's list by eased-free linear steps, one a frame, and turns a carried item's drop
 * into the taps it stands for.
 */
#include "game/kitchen/selection_panels.h"

#include <algorithm>

#include "game/kitchen/tap_placing.h"
#include "stage/stage.h"

namespace game {

void set_scroll_position(stage::StageObject& view, float position) {
    stage::ScrollView& s = view.scroll();
    // Content 10 wide in a viewport of 4 has 6 to slide, so 0.5 gives 3; a list that fits stays at
    // 0.
    s.offset = position * std::max(0.0f, s.content_width - s.viewport.x);
}

stage::TimedRoutine SelectionPanels::AutoScroll(stage::StageObject& srollRect, float startPosition, float endPosition,
                                                float duration) {
    co_await wait(0.5);

    sweep_started();
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + stage().frame_dt() / duration);
        set_scroll_position(srollRect, startPosition + (endPosition - startPosition) * t);
        if (t < 1) co_await wait(0);
    }
}

void SelectionPanels::carried(stage::StageObject& item) {
    stage().fire_button(item);
    if (!picks(item)) return;
    // Comes after the item's button, so that the pick is made before the dish places it.
    if (TapPlacing* dish = stage().find_component<TapPlacing>()) dish->place_under_pointer();
}

}  // namespace game
