/*
 * Turns a hand's moves in world coordinates into the stage's input state, running frames so that
 * the game sees each state. A press stays held until release, so a move_to between the two is a
 * drag.
 */
#include "platform/headless/driven_game.h"

#include <cmath>

namespace platform {

void DrivenGame::wait(double seconds) { step_frames(static_cast<int>(std::lround(seconds / frame_seconds))); }

stage::Vec2 DrivenGame::pointer() { return stage().camera().screen_to_world(stage().input().pointer_screen); }

void DrivenGame::pointer_to(stage::Vec2 world) { stage().input().pointer_screen = stage().camera().world_to_screen(world); }

void DrivenGame::press_at(stage::Vec2 world) {
    pointer_to(world);
    stage().input().primary_held = true;
    step_frames(1);
}

void DrivenGame::release() {
    stage().input().primary_held = false;
    step_frames(1);
}

// The pointer goes in equal steps, a quarter of the way each with 4 frames, and the last step
// lands on the target. With 0 frames it stays put.
void DrivenGame::move_to(stage::Vec2 world, int frames) {
    const stage::Vec2 from = pointer();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        pointer_to(from + (world - from) * t);
        step_frames(1);
    }
}

void DrivenGame::back(int frames) {
    stage().input().back_held = true;
    ++stage().input().back_presses;
    step_frames(frames);
    stage().input().back_held = false;
}

}  // namespace platform
