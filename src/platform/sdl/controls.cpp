/*
 * Turns SDL keyboard and game controller events into stage input: steps, choices, pauses and
 * digits are appended to the `stage::Input` the caller passes to `handle`. The B button goes
 * another way, as a count of presses kept in the object. Pads are opened and closed by the device
 * events that `handle` receives, so it must see those events as well as the buttons. `key_event`
 * and `button_event` work in the other direction, building from a name an SDL event that can be
 * fed to `handle`.
 */
#include "platform/sdl/controls.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace platform::sdl {
namespace {

using stage::Control;

// The stick counts as leant over past half way, and as back in the middle under a third: a
// stick resting a little off does not step.
constexpr int lean_over = 16384, lean_back = 10000;

// SDL numbers the keypad keys 1 to 9 in a row with 0 after the 9, so keypad 0 needs its own test.
// Keypad 7 is 6 past `SDLK_KP_1`, and 6 + 1 gives 7.
std::optional<int> digit_of(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(k - SDLK_0);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<int>(k - SDLK_KP_1) + 1;
    if (k == SDLK_KP_0) return 0;
    return std::nullopt;
}

}  // namespace

// The pads are closed while the subsystem is still up. SDL counts starts of a subsystem, so it is
// quit only if `start_gamepads` succeeded.
Controls::~Controls() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Once started, further calls change nothing, which keeps one start for the one quit in the
// destructor. After a failure the next call tries again.
bool Controls::start_gamepads() {
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void Controls::stick(int axis, int value, stage::Input& in) {
    int& lean = axis == SDL_CONTROLLER_AXIS_LEFTX ? lean_x_ : lean_y_;
    // Between the two limits the old lean stays, so jitter near one limit cannot step repeatedly.
    // Values 17000, 12000, 17000 step once; only after falling below 10000, say to 9000, does
    // 17000 step again. A jump straight to -17000 steps the other way at once.
    const int now = value > lean_over ? 1 : value < -lean_over ? -1 : std::abs(value) < lean_back ? 0 : lean;
    // Right and down go on, left and up go back, as the d-pad does.
    if (now != 0 && now != lean) in.controls.push_back(now > 0 ? Control::Next : Control::Previous);
    lean = now;
}

// True means the event is of a kind dealt with here, even when it adds nothing to `in`; false
// leaves it to the caller.
bool Controls::handle(const SDL_Event& e, stage::Input& in) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            // Tab and the arrows do not look at `repeat`, so holding one keeps stepping.
            if (k.sym == SDLK_TAB) in.controls.push_back((k.mod & KMOD_SHIFT) ? Control::Previous : Control::Next);
            else if (k.sym == SDLK_RIGHT || k.sym == SDLK_DOWN) in.controls.push_back(Control::Next);
            else if (k.sym == SDLK_LEFT || k.sym == SDLK_UP) in.controls.push_back(Control::Previous);
            // A switch held down chooses once.
            else if (k.sym == SDLK_SPACE || k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) {
                if (e.key.repeat == 0) in.controls.push_back(Control::Choose);
            } else if (const auto d = digit_of(k.sym)) {
                if (e.key.repeat == 0) in.digits.push_back(*d);
            } else {
                return false;
            }
            return true;
        }
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            // Releases add no input but are claimed for the same keys as presses; a key added
            // above belongs here too.
            return k == SDLK_TAB || k == SDLK_RIGHT || k == SDLK_DOWN || k == SDLK_LEFT || k == SDLK_UP || k == SDLK_SPACE ||
                   k == SDLK_RETURN || k == SDLK_KP_ENTER || digit_of(k).has_value();
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device's index here; the others name the opened pad's instance.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Opening a pad that is already open gives the same pad with its reference count
                // raised, so this close drops only the extra reference.
                if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (const auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // A B held on a pad pulled out is let go.
            back_held_ = false;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: if (down) in.controls.push_back(Control::Choose); break;
                case SDL_CONTROLLER_BUTTON_B:
                    // Only a change from up to down counts: down, down, up, down makes two
                    // presses.
                    if (down && !back_held_) ++back_presses_;
                    back_held_ = down;
                    break;
                case SDL_CONTROLLER_BUTTON_START: if (down) in.controls.push_back(Control::Pause); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) in.controls.push_back(Control::Next); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) in.controls.push_back(Control::Previous); break;
                default: break;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Other axes are claimed too, but move nothing.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick(e.caxis.axis, e.caxis.value, in);
            return true;
        default: return false;
    }
}

// An unknown name returns false and leaves `out` as it was. Escape can be built here although
// `handle` does not claim it.
bool key_event(const std::string& name, bool down, SDL_Event& out) {
    static const std::pair<const char*, SDL_Keycode> keys[] = {
        {"tab", SDLK_TAB},     {"shift-tab", SDLK_TAB}, {"space", SDLK_SPACE}, {"enter", SDLK_RETURN}, {"left", SDLK_LEFT},
        {"right", SDLK_RIGHT}, {"up", SDLK_UP},         {"down", SDLK_DOWN},   {"escape", SDLK_ESCAPE}};
    SDL_Keycode sym = SDLK_UNKNOWN;
    for (const auto& [n, k] : keys)
        if (name == n) sym = k;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') sym = SDLK_0 + (name[0] - '0');
    if (sym == SDLK_UNKNOWN) return false;
    // Clearing the event also leaves `repeat` at 0, without which `handle` would drop space, enter
    // and digits.
    out = SDL_Event{};
    out.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    out.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    out.key.keysym.sym = sym;
    out.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    // The left shift bit is part of `KMOD_SHIFT`, so `handle` reads this Tab as a step back.
    if (name == "shift-tab") out.key.keysym.mod = KMOD_LSHIFT;
    return true;
}

// Here `out` is cleared before the name is looked up, so an unknown name returns false with a
// blank event.
bool button_event(const std::string& name, bool down, SDL_Event& out) {
    static const std::pair<const char*, SDL_GameControllerButton> buttons[] = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"dpad-up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"dpad-down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"dpad-left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"dpad-right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
    static const std::pair<const char*, std::pair<SDL_GameControllerAxis, int>> leans[] = {
        {"stick-left", {SDL_CONTROLLER_AXIS_LEFTX, -32768}},
        {"stick-right", {SDL_CONTROLLER_AXIS_LEFTX, 32767}},
        {"stick-up", {SDL_CONTROLLER_AXIS_LEFTY, -32768}},
        {"stick-down", {SDL_CONTROLLER_AXIS_LEFTY, 32767}}};
    out = SDL_Event{};
    for (const auto& [n, b] : buttons)
        if (name == n) {
            out.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            out.cbutton.button = static_cast<Uint8>(b);
            out.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            return true;
        }
    for (const auto& [n, lean] : leans)
        if (name == n) {
            out.type = SDL_CONTROLLERAXISMOTION;
            out.caxis.axis = static_cast<Uint8>(lean.first);
            // A release puts the stick at 0, under the limit for being back in the middle, so the
            // next full push steps again.
            out.caxis.value = static_cast<Sint16>(down ? lean.second : 0);
            return true;
        }
    return false;
}

}  // namespace platform::sdl
