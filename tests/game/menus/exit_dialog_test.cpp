/*
 * Plays the main menu headless and checks its exit dialog: how it slides in and out, what its
 * three buttons do, and when the menu's own buttons are locked. Each test builds a fresh
 * DialogMenu, sends the back key, waits for the slide, and then taps or measures. The last test
 * draws the stage offscreen and compares the two icons by their pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/kitchen/button_look.h"
#include "game/menus/menu_game.h"
#include "game/menus/recording_sdk.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"

using menu_testing::MenuGame;
using menu_testing::RecordingSdk;
using scene_testing::ButtonLook;
using scene_testing::colour_distance;
using scene_testing::icon_overlap;
using scene_testing::look_of;

namespace {

const char* const menu_buttons[] = {"Play_Button", "More_Games", "Privacy_Policy"};

struct DialogMenu {
    DialogMenu() : menu(sdk) { menu->wait(2.1); }  // the intro is over
    // True when all three buttons are in the state asked for. With one button off and two on, both
    // buttons_enabled(true) and buttons_enabled(false) give false, so neither is the negation of
    // the other.
    bool buttons_enabled(bool on) {
        for (const char* name : menu_buttons)
            if (menu.find(name).button().enabled != on) return false;
        return true;
    }
    // The dialog is parked at x = -10 and fully shown at x = 0.
    float x() { return menu.find("ExitDialog").position().x; }
    // Declared before menu because members are built in this order and menu's constructor is
    // handed a reference to it; it is also destroyed after menu.
    RecordingSdk sdk;
    MenuGame menu;
};

}  // namespace

TEST(ExitDialog, TheBackKeyBringsItInAndLocksTheMenuButtons) {
    DialogMenu d;
    EXPECT_FLOAT_EQ(d.x(), -10);
    d.menu->back(1);
    // Checked before any wait, so the lock must come with the key and not at the end of the slide.
    EXPECT_TRUE(d.buttons_enabled(false));
    d.menu->wait(0.5);
    EXPECT_NEAR(d.x(), 0, 1e-3f);
    EXPECT_EQ(d.menu.stage().current_scene(), 0);

    d.menu->press_at({-0.28f, -1.86f});  // where the play button is
    d.menu->release();
    d.menu->wait(1);
    EXPECT_EQ(d.menu.stage().current_scene(), 0) << "taps reach only the dialog";

    d.menu->back(90);
    EXPECT_NEAR(d.x(), 0, 1e-3f) << "holding the key keeps it shown";
}

TEST(ExitDialog, CloseAndYesSendItBackAndUnlockTheMenuNoQuits) {
    struct Case {
        const char* button;
        int reviews, quits;
        bool closes;
    };
    // Exit_Yes asks for a review and closes the dialog. Exit_No asks to quit and leaves the dialog
    // in place, with the menu still locked.
    const Case cases[] = {{"Exit_Close", 0, 0, true}, {"Exit_Yes", 1, 0, true}, {"Exit_No", 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DialogMenu d;
        d.menu->back(1);
        // tap() aims at the collider's centre at that moment, so the slide, done within 0.5 s,
        // must be over first.
        d.menu->wait(0.6);
        d.menu.tap(c.button);
        EXPECT_EQ(d.menu->services().reviews, c.reviews);
        EXPECT_EQ(d.menu->services().quits, c.quits);
        d.menu->wait(0.5);
        EXPECT_NEAR(d.x(), c.closes ? -10.0f : 0.0f, 1e-3f);
        EXPECT_TRUE(d.buttons_enabled(c.closes));
    }
}

TEST(ExitDialog, AfterClosingThePlayButtonWorksAgain) {
    DialogMenu d;
    d.menu->back(1);
    d.menu->wait(0.6);
    d.menu.tap("Exit_Close");
    d.menu->wait(0.6);
    d.menu.tap("Play_Button");
    d.menu->wait(0.5);
    EXPECT_EQ(d.menu.stage().current_scene(), 1);
}

// Every button a child needs is big enough and clear of the screen's edge on the narrowest
// (9:16) screen: the menu at rest, and the dialog when shown.
TEST(MainMenuLayout, ButtonsAreBigAndClearOfTheEdges) {
    // The limits leave 0.3 units to each edge. The view is 10 units high, so half its height is 5
    // and half its width at 9:16 is 5 * 9 / 16 = 2.8125, which gives 4.7 and 2.5125.
    DialogMenu d;
    auto check = [&](const char* name) {
        SCOPED_TRACE(name);
        const stage::Bounds b = d.menu.find(name).collider_bounds();
        EXPECT_GE(b.max.x - b.min.x, 0.5f);
        EXPECT_GE(b.max.y - b.min.y, 0.5f);
        EXPECT_GE(b.min.x, -2.5125f);
        EXPECT_LE(b.max.x, 2.5125f);
        EXPECT_GE(b.min.y, -4.7f);
        EXPECT_LE(b.max.y, 4.7f);
    };
    d.sdk.status = ads::ConsentStatus::Consented;
    d.menu->step_frames(1);
    for (const char* name : {"Play_Button", "More_Games", "Privacy_Policy", "Consent_Button"}) check(name);
    d.menu->back(1);
    // The dialog's buttons are measured after the slide, since while parked around x = -10 they
    // lie far outside the limits.
    d.menu->wait(0.6);
    for (const char* name : {"Exit_Yes", "Exit_No", "Exit_Close"}) check(name);
}

TEST(ExitDialog, ParkedItIsHiddenAndCatchesNoTapsEvenOnAWideScreen) {
    DialogMenu d;
    d.menu.stage().camera().set_viewport(1920, 1080);  // a desktop window sees x down to -8.9
    const auto shown = [&](const char* name) {
        const auto* o = d.menu.stage().find_any(name);
        // False as soon as either one is off, so the hit test below checks separately that a tap
        // at the left edge meets nothing.
        return o->sprite().visible && o->collider().enabled;
    };
    EXPECT_FALSE(shown("Exit_Veil"));
    EXPECT_FALSE(shown("Exit_Yes"));
    EXPECT_EQ(d.menu.stage().hit_test({-6, 0}), nullptr) << "the parked veil does not block the left edge";
    d.menu->back(1);
    d.menu->wait(0.5);
    EXPECT_TRUE(shown("Exit_Veil"));
    EXPECT_TRUE(shown("Exit_Yes"));
    d.menu->press_at(d.menu.find("Exit_Close").collider_bounds().center());
    d.menu->release();
    d.menu->wait(1);
    EXPECT_FALSE(shown("Exit_Veil")) << "hidden again once back in its place";
}

// A child who cannot read tells "back to the game" from "leave the game" by colour and shape
// alone, so the dialog as drawn must not show the stay control as a second red cross.
TEST(ExitDialogLook, TheWayBackDiffersFromTheQuitCrossInColourAndShape) {
    DialogMenu d;
    d.menu->back(1);
    d.menu->wait(0.6);
    // Created before the canvases and outlives each of them.
    platform::sdl::SdlRuntime sdl(false);
    // Both sizes are 9:16, so the layout is the same and the scale of the drawing differs.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        platform::sdl::OffscreenCanvas canvas(d.menu.stage().sprites(), width, height, platform::sdl::find_game_font());
        canvas.draw(d.menu.stage());
        const stage::Camera& camera = d.menu.stage().camera();
        const ButtonLook quit = look_of(canvas, camera, d.menu.find("Exit_No").collider_bounds());
        const ButtonLook stay = look_of(canvas, camera, d.menu.find("Exit_Close").collider_bounds());

        EXPECT_GT(quit.face.r, 200);
        EXPECT_LT(quit.face.g, 130) << "the quit cross is red";
        // Colour and shape are each required: a cross of the same shape in another colour would
        // pass this line but not the overlap limit.
        EXPECT_GT(colour_distance(stay.face, quit.face), 100) << "the two faces are one colour";
        EXPECT_LT(icon_overlap(stay, quit), 0.4) << "the two icons cover the same places";
    }
}
