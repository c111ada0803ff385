#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "stage/input.h"

namespace platform::sdl {

// The keyboard and the gamepads as the highlight's controls. Tab and the arrow keys move it
// (Shift+Tab, left and up go back), Space and Enter choose, the digit keys type digits (the
// grown-up gate). A gamepad through SDL's game controller support: the d-pad or the left stick
// moves, A chooses, B is the back key, Start pauses. Gamepads come and go while the game runs:
// each one plugged in is opened, each one pulled out closed.
//
// The window reads its events through here; the bot and the scenario scripts hand it the same
// events, so that a key or a button they press takes the window's way into the game.
class Controls {
public:
    Controls() = default;
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // Starts SDL's game controller support; the gamepads already plugged in then arrive as
    // device events. False (the keyboard still works) when there is none here.
    bool start_gamepads();

    // Reads a keyboard or game controller event into the input; false for any other event.
    bool handle(const SDL_Event& e, stage::Input& in);

    // The gamepad's B, as the back key: held, and its presses counted.
    bool back_held() const { return back_held_; }
    unsigned back_presses() const { return back_presses_; }
    // Gamepads open now.
    std::size_t gamepads() const { return pads_.size(); }

private:
    void stick(int axis, int value, stage::Input& in);

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool started_ = false;
    bool back_held_ = false;
    unsigned back_presses_ = 0;
    // The left stick, by axis: -1, 0 or 1 as it leans now; a step is taken as it leans over.
    int lean_x_ = 0, lean_y_ = 0;
};

// An SDL event for a key or a gamepad button by the name scripts use for it ("tab", "shift-tab",
// "space", "enter", "left", "right", "up", "down", "escape", "0" to "9"; "a", "b", "start",
// "dpad-up", "dpad-down", "dpad-left", "dpad-right"), pressed or let go; false for a name it
// does not know. Stick leans are axis events: "stick-left", "stick-right", "stick-up",
// "stick-down" lean it over, let go it comes back to the middle.
bool key_event(const std::string& name, bool down, SDL_Event& out);
bool button_event(const std::string& name, bool down, SDL_Event& out);

}  // namespace platform::sdl
