/*
 * Checks that the main menu's sound button and the pause menu's one work on a single choice held
 * by the stage. The first test taps the main menu's button twice and follows the stage, the
 * picture and the log. The second makes the choice before the scene's first frame, then unfolds
 * the pause menu, presses its button and folds it away again.
 */
#include <gtest/gtest.h>

#include "game/kitchen/real_scene.h"
#include "game/menus/menu_game.h"
#include "game/menus/pause_menu.h"
#include "game/menus/recording_sdk.h"

using menu_testing::MenuGame;
using menu_testing::RecordingSdk;
using scene_testing::RealScene;
using scene_testing::stand_in;

TEST(SoundButton, TheMainMenusButtonSwitchesEverySoundOffAndOnAndShowsWhichItIs) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    menu->step_frames(1);
    EXPECT_TRUE(menu.stage().sound_on());
    EXPECT_EQ(menu.find("Sound_Button").sprite().sprite, "Sound_On");

    menu.tap("Sound_Button");
    EXPECT_FALSE(menu.stage().sound_on());
    EXPECT_EQ(menu.find("Sound_Button").sprite().sprite, "Sound_Off");
    EXPECT_TRUE(menu->logged("sound off"));
    EXPECT_TRUE(menu.find("BGSound1").audio().is_playing()) << "the music plays on, silent";

    menu.tap("Sound_Button");
    EXPECT_TRUE(menu.stage().sound_on());
    EXPECT_EQ(menu.find("Sound_Button").sprite().sprite, "Sound_On");
}

TEST(SoundButton, OneChoiceForTheWholeGameWhicheverButtonMadeIt) {
    RealScene g("02-cake_fridge.json", 2, {stand_in(0), stand_in(1, "Scene1"), stand_in(3)});
    g.add_ad_service();
    // Set before the first frame, so the button has to take its picture from the stage and not
    // from a press of its own.
    g.stage().set_sound_on(false);  // chosen in the main menu
    g->step_frames(1);
    EXPECT_EQ(g.any("sound").sprite().sprite, "Sound_Off") << "the pause menu's button shows the choice";
    EXPECT_FALSE(g.any("sound").collider().enabled) << "folded under the pause button";

    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.55);
    EXPECT_NEAR(g.find("sound").local_position().y, -6.8f, 1e-4f) << "below close";
    // The point is taken from the collider after the wait, so the press lands where the button has
    // unfolded to.
    g->press_at(g.find("sound").collider_bounds().center());
    g->release();
    EXPECT_TRUE(g.stage().sound_on());
    EXPECT_EQ(g.find("sound").sprite().sprite, "Sound_On");

    g.stage().find_component<game::Pause_Menu_New>()->close();
    g->wait(0.55);
    EXPECT_EQ(g.find("sound").position(), g.find("PauseBtn").position()) << "folds back with the others";
    EXPECT_FALSE(g.find("sound").collider().enabled);
}
