#pragma once

#include "stage/math.h"
#include "stage/stage.h"

namespace platform {

// A game a script, the autoplay bot or the monkey plays: frames of a fixed 1/60 s, the pointer
// and the back key set in world coordinates by the hand that drives it rather than by a player.
// The headless game is one; the game's own window, driven, is another, so the bot plays the same
// way whether it is watched or not.
class DrivenGame {
public:
    static constexpr double frame_seconds = 1.0 / 60.0;

    virtual ~DrivenGame() = default;

    virtual stage::Stage& stage() = 0;
    // Runs this many frames of frame_seconds each.
    virtual void step_frames(int frames) = 0;

    void wait(double seconds);
    stage::Vec2 pointer();
    void pointer_to(stage::Vec2 world);
    void press_at(stage::Vec2 world);  // one frame
    void release();                    // one frame
    void move_to(stage::Vec2 world, int frames);
    void back(int frames);
};

}  // namespace platform
