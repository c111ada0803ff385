// The keyboard and gamepads as the highlight's controls: which key or button asks for what, a
// held switch choosing once, the stick stepping once a lean, and gamepads plugged in and pulled
// out while the game runs (SDL's virtual game controller stands in for a real one).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/controls.h"

namespace {

using platform::sdl::Controls;
using stage::Control;

std::vector<Control> after(const std::vector<std::string>& presses, bool buttons) {
    Controls controls;
    stage::Input in;
    for (const std::string& name : presses) {
        SDL_Event down{}, up{};
        EXPECT_TRUE(buttons ? platform::sdl::button_event(name, true, down) : platform::sdl::key_event(name, true, down)) << name;
        EXPECT_TRUE(buttons ? platform::sdl::button_event(name, false, up) : platform::sdl::key_event(name, false, up)) << name;
        EXPECT_TRUE(controls.handle(down, in)) << name;
        EXPECT_TRUE(controls.handle(up, in)) << name;
    }
    return in.controls;
}

TEST(Controls, KeysAndButtonsAskTheHighlightForTheirMove) {
    struct Case {
        std::vector<std::string> presses;
        bool buttons;
        std::vector<Control> asked;
    };
    const Case cases[] = {
        {{"tab", "right", "down"}, false, {Control::Next, Control::Next, Control::Next}},
        {{"shift-tab", "left", "up"}, false, {Control::Previous, Control::Previous, Control::Previous}},
        {{"space", "enter"}, false, {Control::Choose, Control::Choose}},
        {{"dpad-down", "dpad-right", "dpad-up", "dpad-left"}, true, {Control::Next, Control::Next, Control::Previous, Control::Previous}},
        {{"a", "start"}, true, {Control::Choose, Control::Pause}},
        {{"stick-down", "stick-right", "stick-up", "stick-left"}, true, {Control::Next, Control::Next, Control::Previous, Control::Previous}},
        // B is the back key, not a move of the highlight.
        {{"b"}, true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(after(c.presses, c.buttons), c.asked) << c.presses.front();
}

TEST(Controls, DigitKeysAreTypedAndUnknownNamesAreRefused) {
    Controls controls;
    stage::Input in;
    for (const char* name : {"4", "9", "0"}) {
        SDL_Event e{};
        ASSERT_TRUE(platform::sdl::key_event(name, true, e));
        controls.handle(e, in);
    }
    EXPECT_EQ(in.digits, (std::vector<int>{4, 9, 0}));
    EXPECT_TRUE(in.controls.empty());
    SDL_Event e{};
    EXPECT_FALSE(platform::sdl::key_event("f13", true, e));
    EXPECT_FALSE(platform::sdl::button_event("x", true, e));
    // A key the highlight does not read is left to the window.
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    EXPECT_FALSE(controls.handle(f11, in));
}

TEST(Controls, AHeldSwitchChoosesOnceAndAHeldStickStepsOnce) {
    Controls controls;
    stage::Input in;
    SDL_Event space{};
    ASSERT_TRUE(platform::sdl::key_event("space", true, space));
    controls.handle(space, in);
    space.key.repeat = 1;  // the key's own repeats while it is held
    controls.handle(space, in);
    controls.handle(space, in);
    EXPECT_EQ(in.controls, std::vector<Control>{Control::Choose});

    in.controls.clear();
    SDL_Event lean{};
    lean.type = SDL_CONTROLLERAXISMOTION;
    lean.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    for (const Sint16 v : {20000, 30000, 32767, 12000, 20000, 3000, -20000}) {
        lean.caxis.value = v;
        controls.handle(lean, in);
    }
    // Over, still over, further, eased a little (not back in the middle), over again: one step;
    // back in the middle, then over the other way: one step back.
    EXPECT_EQ(in.controls, (std::vector<Control>{Control::Next, Control::Previous}));
}

TEST(Controls, TheGamepadsBIsTheBackKeyCountedOncePerPress) {
    Controls controls;
    stage::Input in;
    SDL_Event down{}, up{};
    ASSERT_TRUE(platform::sdl::button_event("b", true, down));
    ASSERT_TRUE(platform::sdl::button_event("b", false, up));
    controls.handle(down, in);
    EXPECT_TRUE(controls.back_held());
    controls.handle(down, in);  // no new press while it is held
    controls.handle(up, in);
    EXPECT_FALSE(controls.back_held());
    controls.handle(down, in);
    EXPECT_EQ(controls.back_presses(), 2u);
    // The pad is pulled out with B held: it is let go.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;
    controls.handle(removed, in);
    EXPECT_FALSE(controls.back_held());
}

// A gamepad plugged in while the game runs is opened and its buttons reach the highlight; pulled
// out, it is closed.
TEST(Controls, AGamepadPluggedInWhileTheGameRunsIsOpenedAndPulledOutClosed) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        Controls controls;
        if (!controls.start_gamepads()) {
            SDL_Quit();
            GTEST_SKIP() << "no game controller support here: " << SDL_GetError();
        }
        stage::Input in;
        auto pump = [&] {
            SDL_GameControllerUpdate();
            SDL_Event e;
            while (SDL_PollEvent(&e)) controls.handle(e, in);
        };
        pump();
        EXPECT_EQ(controls.gamepads(), 0u);

        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "a gamepad plugged in";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(index, 0) << SDL_GetError();
        pump();
        ASSERT_EQ(controls.gamepads(), 1u);

        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        pump();
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
        pump();
        EXPECT_EQ(in.controls, (std::vector<Control>{Control::Choose, Control::Next}));

        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        pump();
        EXPECT_EQ(controls.gamepads(), 0u);
    }
    SDL_Quit();
}

}  // namespace
