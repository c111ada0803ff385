#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kitchen/real_scene.h"
#include "game/frame/game_manager.h"
#include "game/menus/pause_menu.h"

using game::GameManager;
using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

// The buttons that fold away under PauseBtn. The sound button is not among them, though it too
// must stay above the veil.
constexpr const char* buttons[] = {"rate", "back", "home", "restart", "close", "fb"};

// The load names of the scene list, for the stand-ins a scene's back key names.
std::string load_name(int index) {
    // The number in the name equals the index up to 4 but is one behind from 7 on, so a name
    // cannot be worked out from its index.
    static const std::map<int, std::string> names = {{2, "Scene2"}, {3, "Scene3"}, {4, "Scene4"}, {7, "Scene6"},
                                                     {8, "Scene7"}, {9, "Scene8"}, {10, "Scene9"}};
    const auto it = names.find(index);
    return it == names.end() ? "" : it->second;
}

// Stand-ins for the main menu, the recipe choice and the scenes on either side.
std::vector<std::string> around(int index) {
    std::vector<std::string> scenes = {stand_in(0), stand_in(1, "Scene1"), stand_in(index + 1)};
    // Scene 1 is in the list already, so the scene before is added only when it is a different
    // one: index 2 adds nothing more, index 3 adds 2 and index 7 adds 6.
    if (index - 1 > 1) scenes.push_back(stand_in(index - 1, load_name(index - 1)));
    return scenes;
}

// A cooking scene with the pause menu and the advertising service running beside it.
class PausedGame : public RealScene {
public:
    PausedGame(const char* file, int index) : RealScene(file, index, around(index)) { add_ad_service(); }
    game::Pause_Menu_New& menu() { return *stage().find_component<game::Pause_Menu_New>(); }
    // The wait covers the half second the buttons take to fan out; pressing one earlier would aim
    // at a button still on its way.
    void open() {
        (*this)->press_at(find("PauseBtn").collider_bounds().center());
        (*this)->release();
        (*this)->wait(0.5);
    }
    // Returns without waiting, so a caller can check what happens at once and what only comes
    // later.
    void press(const char* button) {
        (*this)->press_at(find(button).collider_bounds().center());
        (*this)->release();
    }
};

}  // namespace

TEST(PauseMenu, StartsFoldedWithOnlyThePauseButtonTappable) {
    PausedGame g("02-cake_fridge.json", 2);
    const stage::Vec3 pause_at = g.find("PauseBtn").position();
    for (const char* b : buttons) {
        SCOPED_TRACE(b);
        EXPECT_EQ(g.find(b).position(), pause_at);
        EXPECT_FALSE(g.find(b).collider().enabled);
        EXPECT_GT(g.find("PauseBtn").sprite().order, g.find(b).sprite().order) << "hidden under the pause button";
    }
    EXPECT_EQ(g.stage().hit_test(pause_at.xy())->name(), "PauseBtn");
}

TEST(PauseMenu, PauseFansTheButtonsOutAndAsksForAnAdvertOnEveryTap) {
    struct Place {
        const char* button;
        stage::Vec3 local;
    };
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "at the right edge" : "at the left edge");
        PausedGame g("02-cake_fridge.json", 2);
        g.menu().Right = right;
        // Places are relative to the parent. Only home changes sides with Right, from 1.48 to
        // -1.48; fb stays at 2.88 and the others are straight below.
        const Place places[] = {{"rate", {0, -4.05f, 0}},  {"back", {0, -2.69f, 0}},
                                {"home", {right ? -1.48f : 1.48f, 0, 0}}, {"restart", {0, -1.41f, 0}},
                                {"close", {0, -5.42f, 0}}, {"fb", {2.88f, 0, 0}}};
        g.open();
        EXPECT_EQ(g.interstitials(), 1);
        for (const Place& p : places) {
            SCOPED_TRACE(p.button);
            EXPECT_NEAR(g.find(p.button).local_position().x, p.local.x, 1e-4f);
            EXPECT_NEAR(g.find(p.button).local_position().y, p.local.y, 1e-4f);
            EXPECT_TRUE(g.find(p.button).collider().enabled);
        }
        g.open();
        EXPECT_EQ(g.interstitials(), 2) << "again while open";
        EXPECT_NEAR(g.find("rate").local_position().y, -4.05f, 1e-4f) << "the buttons stay in place";
    }
}

TEST(PauseMenu, CloseFoldsTheButtonsBackWithoutAnAdvert) {
    PausedGame g("02-cake_fridge.json", 2);
    g.open();
    g.press("close");
    // The colliders are off straight after the tap, before the buttons have moved back, so a
    // folding button cannot be pressed.
    for (const char* b : buttons) EXPECT_FALSE(g.find(b).collider().enabled) << b;
    g->wait(0.5);
    for (const char* b : buttons) EXPECT_EQ(g.find(b).position(), g.find("PauseBtn").position()) << b;
    EXPECT_EQ(g.interstitials(), 1);
    EXPECT_EQ(g.stage().hit_test(g.find("PauseBtn").position().xy())->name(), "PauseBtn");
}

TEST(PauseMenu, LeavingButtonsLoadTheirSceneHalfASecondLaterWithAnAdvert) {
    struct Case {
        const char* file;
        int index;
        const char* button;
        int scene_manage;
        int goes_to;
        const char* why;
    };
    // With scene_manage at 1 in a fridge scene, back goes to the recipe choice; at 0 it goes one
    // index down, so 7 leads to 6 and 3 to 2. Home and restart go to 0 and to the same index.
    const Case cases[] = {
        {"02-cake_fridge.json", 2, "home", 1, 0, "home: the main menu"},
        {"07-cone_fridge.json", 7, "restart", 1, 7, "restart: the same scene again"},
        {"02-cake_fridge.json", 2, "back", 1, 1, "back from the cake fridge: the recipe choice"},
        {"07-cone_fridge.json", 7, "back", 1, 1, "back from the cone fridge: the recipe choice, not the cake tasting"},
        {"07-cone_fridge.json", 7, "back", 0, 6, "back with the first-scene mark cleared: one scene back"},
        {"03-batter_mixing.json", 3, "back", 0, 2, "back from the batter: the cake fridge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PausedGame g(c.file, c.index);
        g.open();
        // Set for every row, after the scene has started and before the press, so that back acts
        // on the row's value and not on one left from earlier.
        GameManager::Instance().scene_manage = c.scene_manage;
        g.press(c.button);
        g->wait(0.45);
        EXPECT_EQ(g.stage().current_scene(), c.index);
        EXPECT_EQ(g.interstitials(), 1);
        g->wait(0.1);
        EXPECT_EQ(g.stage().current_scene(), c.goes_to);
        // For restart the index is 7 before and after, so there the second advert is the sign that
        // the load took place.
        EXPECT_EQ(g.interstitials(), 2);
    }
}

TEST(PauseMenu, RestartStartsTheSceneAfresh) {
    PausedGame g("02-cake_fridge.json", 2);
    // By 3.1 s the intro text has gone, so finding it active later can only mean a new start.
    g->wait(3.1);
    EXPECT_FALSE(g.any("Text").active_self());
    g.open();
    g.press("restart");
    // The load comes at 0.5 s, which leaves the new scene about three frames: enough to have
    // started, too few to be past its intro.
    g->wait(0.55);
    EXPECT_TRUE(g.find("Text").active_self()) << "the intro again";
    EXPECT_FALSE(g.find("Refrigerator_Door_Close").button().enabled);
    EXPECT_FALSE(g.find("rate").collider().enabled) << "folded again";
}

TEST(PauseMenu, TwoHomeRoutinesDueInOneFrameBothLoadTheMainMenuAndEachAsksForAnAdvert) {
    PausedGame g("02-cake_fridge.json", 2);
    // Called directly because two taps cannot fall in one frame. Both routines then come due
    // together, and the second still runs although the first has asked for the load.
    g.menu().home();
    g.menu().home();
    g->wait(0.5);
    EXPECT_EQ(g.stage().current_scene(), 0);
    EXPECT_EQ(g.interstitials(), 2);
}

// Taps come at least two frames apart (press, release, press): the first routine's load
// replaces the scene before the second is due, and the second ends with its scene.
TEST(PauseMenu, SecondTapOnHomeEndsWithTheSceneTheFirstLeaves) {
    PausedGame g("02-cake_fridge.json", 2);
    g.open();
    g.press("home");
    g.press("home");
    g->wait(0.6);
    EXPECT_EQ(g.stage().current_scene(), 0);
    EXPECT_EQ(g.interstitials(), 2) << "the pause and the first home";
    EXPECT_EQ(g.log_count("error:"), 0);
}

TEST(PauseMenu, RateAndSocialOpenTheirAddressesAndTheMenuStaysOpen) {
    PausedGame g("02-cake_fridge.json", 2);
    g.open();
    g.press("rate");
    EXPECT_TRUE(g->services().urls.empty()) << "rate waits 0.5 s";
    g->wait(0.5);
    // Stops the test if no address was opened, since the next check reads the first entry.
    ASSERT_EQ(g->services().urls.size(), 1u);
    EXPECT_EQ(g->services().urls[0], g.settings().store_page);

    g.press("fb");
    ASSERT_EQ(g->services().urls.size(), 2u) << "at once";
    EXPECT_FALSE(g->services().urls[1].empty());
    EXPECT_TRUE(g->logged(g->services().urls[1]));
    EXPECT_EQ(g.interstitials(), 1) << "neither asks for an advert";
    EXPECT_TRUE(g.find("rate").collider().enabled);
    EXPECT_EQ(g.stage().current_scene(), 2);
}

TEST(PauseMenu, WhileOpenAVeilDimsTheSceneAndTakesItsTaps) {
    struct Window {
        int width, height;
        const char* what;
    };
    // The view is about 0.56 times as wide as it is high on the phone and 2.39 times on the
    // ultrawide, so a veil of one fixed width made for the phone would leave the sides open.
    for (const Window& w : {Window{1080, 1920, "phone"}, Window{3440, 1440, "ultrawide"}}) {
        SCOPED_TRACE(w.what);
        PausedGame g("02-cake_fridge.json", 2);
        g.stage().camera().set_viewport(w.width, w.height);
        // The fridge door cannot be tapped during the intro, so the test waits until that is over.
        g->wait(3.1);
        // Kept as a point because the closed door goes inactive once opened, and the same spot is
        // tapped three ways: folded, under the veil and after closing.
        const stage::Vec2 door = g.find("Refrigerator_Door_Close").collider_bounds().center();
        EXPECT_FALSE(g.any("Pause_Veil").sprite().visible);
        EXPECT_EQ(g.stage().hit_test(door)->name(), "Refrigerator_Door_Close") << "folded: no veil";

        g.open();
        stage::StageObject& veil = g.find("Pause_Veil");
        EXPECT_TRUE(veil.sprite().visible);
        const stage::Bounds covered = veil.renderer_bounds();
        const stage::Camera& camera = g.stage().camera();
        EXPECT_LE(covered.min.x, -camera.half_width());
        EXPECT_GE(covered.max.x, camera.half_width());
        EXPECT_LE(covered.min.y, -camera.half_height());
        EXPECT_GE(covered.max.y, camera.half_height());
        EXPECT_EQ(g.stage().hit_test(door), &veil);
        // A veil that covers everything could also swallow the menu's own taps, so each control,
        // including sound and the pause button, must be the topmost hit at its centre.
        for (const char* b : {"rate", "back", "home", "restart", "close", "fb", "sound", "PauseBtn"})
            EXPECT_EQ(g.stage().hit_test(g.find(b).collider_bounds().center())->name(), b) << "above the veil";
        g->press_at(door);
        g->release();
        g->wait(0.3);
        EXPECT_TRUE(g.find("Refrigerator_Door_Close").active()) << "the door did not open under the veil";

        g.press("close");
        // Checked with no wait after the tap: the veil must go at once, not when the buttons have
        // finished folding.
        EXPECT_FALSE(g.any("Pause_Veil").sprite().visible);
        EXPECT_EQ(g.stage().hit_test(door)->name(), "Refrigerator_Door_Close");
        g->press_at(door);
        g->release();
        // The same wait as under the veil, which shows that 0.3 s was long enough for the door to
        // have opened there.
        g->wait(0.3);
        EXPECT_FALSE(g.any("Refrigerator_Door_Close").active()) << "it opens once the menu is closed";
    }
}
