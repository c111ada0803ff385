/*
 * Plays the mould-choosing and baking scene through simulated taps, drags and waits, then checks
 * positions, sprites, sounds and which objects can be dragged. Each test builds a new Baking and
 * brings it to the stage it needs, with choose, pour and into_the_oven as shortcuts to later
 * stages. The scene's delays are checked by bracketing: one look shortly before an event is due
 * and one shortly after. The chosen mould's name lives outside the Baking object, in GameManager's
 * shape_name and GetName's object_name.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cake/baking_scene.h"
#include "game/cake/moulding_baking.h"
#include "game/frame/game_manager.h"
#include "game/frame/get_name.h"
#include "support/checks.h"

using game::GameManager;
using game::mould_row_places;
using scene_testing::Baking;

namespace {

// One frame at 60 frames a second, in the seconds that wait and the stage clock use.
constexpr double frame_time = 1.0 / 60;

using testing_support::expect_at;

}  // namespace

// The looks at 0.45 s and 0.55 s leave three frames at 60 a second on either side of the half
// second, so a small change in the scene's delay fails here.
TEST(MouldSelection, ShowsHalfASecondIn) {
    Baking g;
    g->wait(0.45);
    EXPECT_FALSE(g.any("Shape_Selection").active_self());
    g->wait(0.1);
    EXPECT_TRUE(g.any("Shape_Selection").active_self());
    EXPECT_EQ(g.row_x(), 0.0f);
}

// Each arrow tap slides the row from one resting place to the next in about a tenth of a second
// and ends exactly there: the next tap compares the row's x exactly.
TEST(MouldSelection, RowSlidesFromPlaceToPlaceAndStopsAtItsEnds) {
    Baking g;
    g->wait(0.6);
    g.slide("Arrow_Left");
    EXPECT_EQ(g.row_x(), mould_row_places[0]) << "back at the first place does nothing";
    // The places run towards lower x, so each tap on the right arrow must leave the row between
    // the place before, above it, and the next one, below it.
    for (std::size_t i = 1; i < mould_row_places.size(); ++i) {
        g.tap("Arrow_Right");
        g->wait(0.05);
        EXPECT_LT(g.row_x(), mould_row_places[i - 1]) << "on its way";
        EXPECT_GT(g.row_x(), mould_row_places[i]) << "on its way";
        g->wait(0.1);
        EXPECT_EQ(g.row_x(), mould_row_places[i]) << "at rest by 0.15 s, exactly";
        EXPECT_EQ(g.find("Shape_Container").position().x, g.row_x()) << "local and world x agree";
    }
    g.slide("Arrow_Right");
    EXPECT_EQ(g.row_x(), mould_row_places[4]) << "next at the last place does nothing";
    // The test i-- > 0 compares and then decrements: with five places the body sees 3, 2, 1, 0.
    // The index is unsigned, so a plain i >= 0 would never end the loop.
    for (std::size_t i = mould_row_places.size() - 1; i-- > 0;) {
        g.slide("Arrow_Left");
        EXPECT_EQ(g.row_x(), mould_row_places[i]);
    }
}

TEST(MouldSelection, ArrowTapsWhileTheRowSlidesAreIgnored) {
    // Both directions matter: an accepted second tap would end at place 2 for the right arrow and
    // at place 0 for the left, while an ignored one leaves the row at place 1.
    for (const char* second : {"Arrow_Right", "Arrow_Left"}) {
        SCOPED_TRACE(second);
        Baking g;
        g->wait(0.6);
        g.tap("Arrow_Right");
        // Press and release are split here so the row can be looked at while the pointer is down.
        // The two ASSERTs then prove that the press fell inside the slide; otherwise the test
        // would show nothing.
        g->press_at(g.find(second).collider_bounds().center());
        ASSERT_LT(g.row_x(), mould_row_places[0]) << "the second tap comes while the row slides";
        ASSERT_GT(g.row_x(), mould_row_places[1]);
        g->release();
        // Long enough for several slides of about 0.1 s, so a tap that was stored and played later
        // would show as well.
        g->wait(0.4);
        EXPECT_EQ(g.row_x(), mould_row_places[1]);
    }
}

// Whichever mould is chosen, every part of the mould in the scene and its place in the oven
// shows that mould, and shape_name carries it to the later cake scenes.
TEST(MouldChoice, EveryMouldShowsItsOwnSpritesAndIsRemembered) {
    for (int m = 0; m < 5; ++m) {
        const std::string mould = scene_testing::moulds[static_cast<std::size_t>(m)];
        SCOPED_TRACE(mould);
        Baking g;
        g.choose(m);
        EXPECT_EQ(game::GetName::object_name, mould);
        EXPECT_EQ(GameManager::Instance().shape_name, mould);
        g->wait(0.45);
        EXPECT_TRUE(g.any("Shape_Selection").active_self()) << "it waits 0.5 s";
        g->wait(0.1);
        EXPECT_FALSE(g.any("Shape_Selection").active_self());
        // The sprite names are the mould's name plus a suffix, so Shape2 needs Shape2_mixxing-1,
        // with the double x, as well as Shape2_Front and Shape2_Cake.
        EXPECT_EQ(g.find("Shape").sprite().sprite, mould);
        EXPECT_EQ(g.find("Shape_Mixture").sprite().sprite, mould + "_mixxing-1");
        EXPECT_EQ(g.find("Shape_Front").sprite().sprite, mould + "_Front");
        EXPECT_EQ(g.find("Shape_Cake").sprite().sprite, mould + "_Cake");
        // This object is hidden until its drag begins, so it is fetched with any(), which also
        // reaches inactive objects. Its children are read by index: the mixture must stay first
        // and the front second.
        stage::StageObject& place = g.any("Shape_Indication");
        EXPECT_EQ(place.sprite().sprite, mould);
        EXPECT_EQ(place.child(0).sprite().sprite, mould + "_mixxing-1");
        EXPECT_EQ(place.child(1).sprite().sprite, mould + "_Front");
    }
}

TEST(MouldChoice, TheMouldThenTheBowlComeInAndTheBowlBecomesDraggable) {
    Baking g;
    g.choose(2);
    // The drag arrives between 1.45 s and 1.55 s after the choice. The bowl's resting place is
    // checked only at 2.05 s, which is why tests that need the bowl at rest wait 2.1 s.
    g->wait(1.45);
    EXPECT_EQ(g.drags("Bowl"), 0) << "not before it has come in";
    g->wait(0.1);
    expect_at(g.find("Shape"), -0.18f, -2.53f, "the mould on the table");
    EXPECT_EQ(g.drags("Bowl"), 1);
    EXPECT_TRUE(g.pulsing("Bowl"));
    EXPECT_EQ(g.drags("Shape"), 0);
    g->wait(0.5);
    expect_at(g.find("Bowl"), -0.15f, 2.75f, "the bowl above the oven");
}

// A child who taps one mould and then, before the selection has closed, another: the last one
// tapped is the choice, and the mould and the bowl come once (the bowl one drag, one pulse).
TEST(MouldChoice, AnotherMouldTappedWhileTheSelectionClosesIsTheChoice) {
    Baking g;
    g.choose(0);
    g.tap("Arrow_Right");
    // Longer than the row's slide of about 0.1 s, so Shape2 is in place to be tapped, yet short of
    // the 0.5 s after which the selection closes.
    g->wait(0.2);
    g.tap("Shape2");
    EXPECT_EQ(GameManager::Instance().shape_name, "Shape2");
    g->wait(3);
    EXPECT_EQ(g.find("Shape").sprite().sprite, "Shape2");
    EXPECT_EQ(g.any("Shape_Indication").sprite().sprite, "Shape2");
    EXPECT_EQ(g.drags("Bowl"), 1);
    int pulses = 0;
    // The comparison adds 1 for each matching component. Counting is needed because pulsing() is a
    // yes or no and would hide a second pulse.
    for (const auto& c : g.find("Bowl").components()) pulses += c->type_name() == "ScaleBtnEffect";
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(g->log_count("error"), 0);
}

// GetName reports every press; shape_name takes it only from a mould that was tapped.
TEST(MouldChoice, AMouldPressedAndSlidOffIsNotChosen) {
    // The singleton may hold a name from an earlier test, so it is set to a mould other than the
    // one pressed below; a wrongly accepted press would then change it.
    GameManager::Instance().shape_name = "Shape4";
    Baking g;
    g->wait(0.6);
    g->press_at(g.find("Shape1").collider_bounds().center());
    g->move_to({0, -3.5f}, 4);
    g->release();
    // Past the 0.5 s in which an accepted choice would have closed the selection.
    g->wait(0.6);
    EXPECT_EQ(game::GetName::object_name, "Shape1");
    EXPECT_EQ(GameManager::Instance().shape_name, "Shape4");
    EXPECT_TRUE(g.any("Shape_Selection").active_self());
}

// Released anywhere but on its target, the bowl or the mould goes back to where its routine
// put it, pulses again and its target hides; the next press finds it draggable as before.
TEST(Drag2, ObjectsReleasedOutsideTheirTargetGoBackAndPulseAgain) {
    struct Case {
        const char* object;
        const char* target;
        float x, y;
    };
    const Case cases[] = {{"Bowl", "Bowl_Indication", -0.15f, 2.75f}, {"Shape", "Shape_Indication", -0.18f, -2.53f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Baking g;
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses. The mould needs the longer path because it gets its drag only after the
        // pouring and the opening of the door.
        if (c.object == std::string("Shape")) {
            g.pour();
            g.tap("Oven_Door_Close");
        } else {
            g.choose(0);
        }
        g->wait(2.1);
        ASSERT_EQ(g.drags(c.object), 1);
        // The way back is compared with this recorded position exactly, since the return must
        // restore the very same place; the expected coordinates are only met to within 0.001.
        const stage::Vec3 home = g.find(c.object).position();
        EXPECT_NEAR(home.x, c.x, 1e-3f);
        EXPECT_NEAR(home.y, c.y, 1e-3f);

        g->press_at(home.xy());
        EXPECT_FALSE(g.pulsing(c.object)) << "pulse off while held";
        EXPECT_TRUE(g.any(c.target).active_self()) << "its target shows while held";
        g->move_to(g->pointer() + stage::Vec2{-1.4f, 0.6f}, 6);
        g->release();
        // There is no wait after the release, so the object has to be home at once and not glide
        // back.
        EXPECT_EQ(g.find(c.object).position(), home);
        EXPECT_TRUE(g.pulsing(c.object));
        EXPECT_FALSE(g.any(c.target).active_self());
        EXPECT_EQ(g.plays("Leave_Sound"), 1);
        EXPECT_EQ(g.drags(c.object), 1);

        // carry_onto leaves the pointer down, so the drag must already be gone before the release.
        // The sound count of 1 further down is the one from the failed drop.
        g.carry_onto(c.object, c.target);
        EXPECT_EQ(g.drags(c.object), 0) << "accepted while still held";
        EXPECT_FALSE(g.any(c.target).active_self());
        g->release();
        EXPECT_EQ(g.plays("Leave_Sound"), 1) << "an accepted drop does not go back";
    }
}

TEST(Pouring, TheBowlTipsPoursEmptiesAndLeavesThenTheDoorMayBeTapped) {
    Baking g;
    g.choose(0);
    g->wait(2.1);
    g.carry_onto("Bowl", "Bowl_Indication", 1);
    g->release();
    // A higher order is drawn in front, so the mixture shows over the bowl.
    EXPECT_EQ(g.find("Bowl").sprite().order, 4);
    EXPECT_EQ(g.find("Bowl_Mixture").sprite().order, 5);
    g->wait(0.45);
    EXPECT_FALSE(g.find("Mixture_Particle").particles().is_playing()) << "it waits 0.5 s";
    g->wait(0.1);
    EXPECT_TRUE(g.find("Mixture_Particle").particles().is_playing());
    EXPECT_EQ(g.plays("Pouring_Sound"), 1);
    // About 2.05 s after the drop, in the middle of the pouring: both scales must be changing
    // together, before the end values are checked 1.5 s later.
    g->wait(1.5);
    EXPECT_LT(g.find("Bowl_Mixture").scale().x, 0.6f) << "the bowl empties";
    EXPECT_GT(g.find("Shape_Mixture").scale().x, 0.5f) << "the mould fills";

    g->wait(1.5);
    expect_at(g.find("Bowl"), 0.987f, 0.103f, "over the mould");
    EXPECT_NEAR(g.find("Bowl").rotation().z, 67.08f, 1e-3f);
    EXPECT_FALSE(g.find("Mixture_Particle").particles().is_playing());
    EXPECT_FALSE(g.find("Pouring_Sound").audio().is_playing());
    EXPECT_EQ(g.find("Bowl_Mixture").scale().x, 0.0f) << "the bowl is empty";
    EXPECT_FLOAT_EQ(g.find("Shape_Mixture").scale().x, 1.0f) << "the mould is full";

    // A tap on the door before the bowl has gone does nothing.
    g->wait(0.6);
    g.tap("Oven_Door_Close");
    g->wait(0.85);
    EXPECT_NEAR(g.find("Bowl").rotation().z, 0.0f, 0.05f);
    // An accepted tap disables the button at once, so finding it enabled shows that the early tap
    // was not taken.
    EXPECT_TRUE(g.find("Oven_Door_Close").button().enabled);
    // Now 1.45 s after the early tap, beyond both the 0.5 s in which the door would have opened
    // and the second in which the mould would have become draggable.
    g->wait(0.6);
    EXPECT_TRUE(g.find("Oven_Door_Close").sprite().visible);
    EXPECT_FALSE(g.find("Oven_Door_Open").sprite().visible);
    EXPECT_EQ(g.drags("Shape"), 0);
    EXPECT_GT(g.find("Bowl").position().x, stage::Camera::widest_half_width + 1) << "out of every view";
    EXPECT_NE(g.find("Oven_Door_Close").scale().x, 1.0f) << "the door's animation plays";
}

// The door's animation stops where it is when the door is tapped, and the closed door shown
// again after the mould has gone in keeps that size.
TEST(OvenDoor, ItsAnimationIsPausedNotReset) {
    Baking g;
    g.pour();
    g->wait(0.2);
    g.tap("Oven_Door_Close");
    const stage::Vec3 paused = g.find("Oven_Door_Close").scale();
    // At a scale of exactly 1 a paused animation could not be told from a reset one, so the test
    // stops here if the tap missed the swell.
    ASSERT_NE(paused.x, 1.0f) << "tapped in the middle of its swell";
    // Covers the door opening and the mould becoming draggable, so the carry that follows can
    // start.
    g->wait(1.1);
    EXPECT_EQ(g.find("Oven_Door_Close").scale(), paused);
    g.carry_onto("Shape", "Shape_Indication");
    g->release();
    g->wait(0.6);
    EXPECT_TRUE(g.find("Oven_Door_Close").sprite().visible);
    EXPECT_EQ(g.find("Oven_Door_Close").sprite().order, 10) << "in front of the mould";
    EXPECT_EQ(g.find("Oven_Door_Close").scale(), paused);
    g->wait(3);
    EXPECT_EQ(g.find("Oven_Door_Close").scale(), paused);
}

TEST(OvenDoor, OpensOnceAndHandsTheMouldOver) {
    Baking g;
    g.pour();
    g.tap("Oven_Door_Close");
    EXPECT_FALSE(g.find("Oven_Door_Close").button().enabled) << "at once";
    g.tap("Oven_Door_Close");
    g->wait(0.45);
    EXPECT_TRUE(g.find("Oven_Door_Close").sprite().visible);
    g->wait(0.1);
    EXPECT_FALSE(g.find("Oven_Door_Close").sprite().visible);
    EXPECT_TRUE(g.find("Oven_Door_Open").sprite().visible);
    EXPECT_EQ(g.drags("Shape"), 0);
    // From 0.55 s to 1.05 s after the tap: the door opens first and the mould gets its drag about
    // half a second later.
    g->wait(0.5);
    EXPECT_EQ(g.drags("Shape"), 1) << "one drag, however many taps";
    EXPECT_TRUE(g.pulsing("Shape"));
}

TEST(OvenDoor, TheMouldGoesInTheDoorClosesAndTheButtonWaits) {
    Baking g;
    g.pour();
    g.tap("Oven_Door_Close");
    g->wait(1.1);
    g.carry_onto("Shape", "Shape_Indication");
    g->release();
    g->wait(0.4);
    EXPECT_TRUE(g.find("Oven_Door_Open").sprite().visible);
    g->wait(0.2);
    EXPECT_FALSE(g.find("Oven_Door_Open").sprite().visible) << "the door closes 0.5 s after the drop";
    EXPECT_TRUE(g.find("Oven_Door_Close").sprite().visible);
    // Now 0.9 s after the drop, then 1.1 s: the oven button wakes about a second after the mould
    // goes in, half a second after the door closes.
    g->wait(0.3);
    EXPECT_FALSE(g.find("Oven_Button").button().enabled);
    EXPECT_FALSE(g.pulsing("Oven_Button"));
    g->wait(0.2);
    EXPECT_TRUE(g.find("Oven_Button").button().enabled);
    EXPECT_TRUE(g.pulsing("Oven_Button"));
    expect_at(g.find("Shape"), -0.267f, -0.511f, "in the oven");
}

// A second tap on the oven button changes nothing: the baking runs once, to its end.
TEST(Baking, TheOvenButtonReactsOnceAndTheCakeBakesAndComesOut) {
    Baking g;
    g.into_the_oven();
    g.tap("Oven_Button");
    EXPECT_EQ(g.find("Oven_Button").sprite().sprite, "on-button");
    EXPECT_FALSE(g.pulsing("Oven_Button"));
    g.tap("Oven_Button");
    const double t0 = g.stage().time() - 2 * frame_time;  // the first tap's release

    // Waits until t seconds after the first tap's release, whatever has passed already: at(0.35),
    // called two frames (0.033 s) after it, waits about 0.317 s. Rounding in the waits does not
    // add up from step to step. Times must be given in rising order.
    auto at = [&](double t) { g->wait(t0 + t - g.stage().time()); };
    at(0.35);
    EXPECT_EQ(g.plays("Oven_Sound"), 1);
    EXPECT_EQ(g.plays("Timer_Sound"), 1);
    at(1.55);
    EXPECT_EQ(g.find("Oven_Loading").sprite().sprite, "loading-1");
    EXPECT_TRUE(g.find("Shape_Mixture").sprite().visible);
    at(1.65);
    EXPECT_EQ(g.find("Oven_Loading").sprite().sprite, "loading-2");
    EXPECT_TRUE(g.find("Shape_Cake").sprite().visible) << "the batter is cake";
    EXPECT_FALSE(g.find("Shape_Mixture").sprite().visible);
    at(2.95);
    EXPECT_EQ(g.find("Oven_Loading").sprite().sprite, "loading-3");
    EXPECT_TRUE(g.find("Oven_Sound").audio().is_playing());
    at(4.25);
    EXPECT_FALSE(g.find("Oven_Door_Close").sprite().visible);
    EXPECT_TRUE(g.find("Oven_Door_Open").sprite().visible);
    EXPECT_FALSE(g.find("Oven_Sound").audio().is_playing());
    EXPECT_FALSE(g.find("Timer_Sound").audio().is_playing());
    EXPECT_EQ(g.plays("Done_Sound"), 1);
    at(4.35);
    expect_at(g.find("Oven_Loading"), -0.717f, 1.04f, "the loading bar is full after 4 s");
    at(5.75);
    expect_at(g.find("Shape"), -0.267f, -2.57f, "the cake out of the oven");
    EXPECT_EQ(g.plays("Winning_Sound"), 1);
    EXPECT_TRUE(g.find("Sparkles").particles().is_alive());
    at(6.8);
    expect_at(g.find("Next_Button"), 2.56f, 4.16f, "the next button in");
    // Long enough after the last step for a repeated routine to show up as a second play of one of
    // the sounds.
    g->wait(5);
    EXPECT_EQ(g.plays("Winning_Sound"), 1) << "once";
    EXPECT_EQ(g.plays("Oven_Sound"), 1);
    EXPECT_EQ(g.plays("Done_Sound"), 1);
}

TEST(Baking, TheNextButtonLoadsTheDecoratingSceneWithoutAnAdvert) {
    Baking g;
    // The service is added so that the zero count at the end is measured with adverts available.
    g.add_ad_service();
    g.into_the_oven();
    g.tap("Next_Button");
    g->wait(0.5);
    EXPECT_EQ(g.stage().current_scene(), 4) << "a tap before it has come in does nothing";
    g.tap("Oven_Button");
    // The next button is in place by 6.8 s after the oven is switched on, so a tap after 7 s
    // reaches it.
    g->wait(7);
    g.tap("Next_Button");
    g->wait(0.45);
    EXPECT_EQ(g.stage().current_scene(), 4) << "it waits 0.5 s";
    g->wait(0.1);
    EXPECT_EQ(g.stage().current_scene(), 5);
    EXPECT_EQ(g.interstitials(), 0);
}

TEST(Baking, BackKeyGoesToTheBatterSceneAtAnyTime) {
    struct Case {
        const char* when;
        // A plain function pointer is enough because the lambdas below capture nothing; one that
        // captured would not convert.
        void (*play)(Baking&);
    };
    const Case cases[] = {
        {"at the start", [](Baking&) {}},
        {"choosing a mould", [](Baking& g) { g->wait(0.7); }},
        {"holding the bowl", [](Baking& g) {
             g.choose(3);
             g->wait(1.6);
             // The pointer is not released, so the back key comes in the middle of a drag.
             g.carry_onto("Bowl", "Bowl_Indication");
         }},
        {"baking", [](Baking& g) {
             g.into_the_oven();
             g.tap("Oven_Button");
             // Falls between the loading bar's second and third pictures, so the key interrupts a
             // baking that is still running.
             g->wait(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Baking g;
        c.play(g);
        g->back(1);
        EXPECT_EQ(g.stage().current_scene(), 3);
        EXPECT_EQ(g.stage().scene_name(), "Scene3");
    }
}
