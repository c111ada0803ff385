/*
 * Plays the batter scene through pointer input and waits, then checks what can be dragged or
 * tapped, what is drawn and which sounds have played. Each test starts a fresh BatterGame and, to
 * reach a late step, first runs the BatterGame stage methods in scene order: milk, the two spoons,
 * the flour spoon, then the egg. That order matters, because each object becomes usable only when
 * the step before it is done. Many checks sit in pairs just before and just after an event, so the
 * waits within a test add up and changing one shifts every later check in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kitchen/mixing_game.h"
#include "game/frame/game_manager.h"
#include "support/checks.h"

using scene_testing::BatterGame;

namespace {

// The helper below looks for a Drag1 on these names alone, so an object that becomes draggable has
// to be added here or a stray drag on it goes unnoticed. The egg is absent because it is tapped
// through its button.
constexpr const char* ingredients_draggable_one_at_a_time[] = {"Milk", "Spoon", "Spoon2", "Flour_Spoon", "Blender"};

using testing_support::expect_near;

// The one object that carries a Drag1 is the one that pulses, and no other object carries one.
void expect_only_draggable(BatterGame& g, const char* object) {
    for (const char* o : ingredients_draggable_one_at_a_time) {
        SCOPED_TRACE(o);
        // Building a std::string makes this compare characters; two const char pointers would
        // compare addresses, which need not match for equal text.
        EXPECT_EQ(g.draggable(o), o == std::string(object));
    }
    EXPECT_TRUE(g.pulsing(object));
}

}  // namespace

TEST(BatterScene, OpeningBringsTheIngredientsInAndThenTheMilkPulses) {
    BatterGame g;
    EXPECT_FALSE(g.find("Egg").button().enabled);
    g->wait(1.6);
    EXPECT_FALSE(g.draggable("Milk")) << "only once the flour has started to come";
    // 1.8 s since the start, the same wait as opened(). With the check at 1.6 s it brackets the
    // moment the jug becomes draggable.
    g->wait(0.2);

    struct Place {
        const char* object;
        stage::Vec2 at;
    };
    const Place places[] = {{"Milk", {2.37f, -0.82f}},    {"Baking_Powder", {-0.2f, -0.55f}},
                            {"Yogurt", {-2.48f, -0.58f}}, {"Egg", {-2.48f, -2.38f}},
                            {"Flour", {2.07f, -3.04f}},   {"Flour_Spoon", {2.29f, -2.61f}}};
    // 3.0 s in all. The jug can be dragged before the other ingredients have come to rest, so the
    // places are compared only after this further wait.
    g->wait(1.2);
    for (const Place& p : places) {
        SCOPED_TRACE(p.object);
        expect_near(g.find(p.object).position(), p.at);
    }
    expect_only_draggable(g, "Milk");
    EXPECT_FALSE(g.find("Egg").button().enabled);
    for (const char* layer : {"Milk_in_Bowl", "Bp_in_Bowl", "Yogurt_in_Bowl", "Flour_in_Bowl"})
        EXPECT_LT(g.find(layer).scale().x, 1.0f) << layer << " waits small";
    // The egg's layer waits hidden instead of small, hence a check of visibility and not of scale.
    EXPECT_FALSE(g.find("Egg_in_Bowl").sprite().visible);
}

// The flour spoon drops in past the jug just as the jug can be dragged: a press on the jug then is
// the jug's.
TEST(BatterScene, TheMilkCanBeTakenWhileTheFlourSpoonDropsPastIt) {
    BatterGame g;
    g->wait(1.7);
    const stage::Vec2 jug = g.find("Milk").collider_bounds().center();
    // Steps frame by frame to the moment of overlap. The limit of 60 keeps the loop from running
    // forever if the spoon never covers the jug, and the assertion after it then stops the test.
    int frames = 0;
    while (!g.find("Flour_Spoon").collider_bounds().contains(jug) && frames++ < 60) g->step_frames(1);
    ASSERT_TRUE(g.find("Flour_Spoon").collider_bounds().contains(jug)) << "the spoon passes over the jug";
    g->press_at(jug);
    EXPECT_EQ(g.find("Milk").sprite().order, 12) << "held";
    EXPECT_TRUE(g.find("Milk_Indication").sprite().visible);
}

TEST(BatterScene, MilkDroppedBesideItsMarkGoesBackAndCanBeDraggedAgain) {
    BatterGame g;
    g.opened();
    const stage::Vec3 home = g.find("Milk").position();

    g->press_at(home.xy());
    EXPECT_EQ(g.find("Milk").sprite().order, 12);
    EXPECT_TRUE(g.find("Milk_Indication").sprite().visible);
    EXPECT_FALSE(g.pulsing("Milk"));
    g->move_to({-1.5f, -3.5f}, 8);
    g->release();
    // Compared exactly and with no wait after the release: the jug is back at once, not sliding
    // home.
    EXPECT_EQ(g.find("Milk").position(), home);
    EXPECT_EQ(g.find("Milk").sprite().order, 8);
    EXPECT_TRUE(g.pulsing("Milk"));
    EXPECT_FALSE(g.find("Milk_Indication").sprite().visible);
    EXPECT_EQ(g.plays("Leave_Sound"), 1);

    // A second try after the failed one, showing that the return left the jug draggable. The mark
    // is checked before the release because reaching it is enough to be taken.
    g.drag_onto("Milk", "Milk_Indication");
    EXPECT_FALSE(g.any("Milk_Indication").active_self()) << "taken while still held";
    g->release();
    EXPECT_EQ(g.plays("Leave_Sound"), 1) << "an accepted drop does not come back";
}

TEST(BatterScene, MilkIsTakenAtTheFirstStepStrictlyInsideItsMark) {
    BatterGame g;
    g.opened();
    const stage::Vec3 home = g.find("Milk").position();
    const stage::Bounds mark = g.find("Milk_Indication").renderer_bounds();
    // Pressing exactly on the jug's position leaves no offset between pointer and jug, so the
    // pointer places given below are the jug's own.
    g->press_at(home.xy());
    // The jug's position onto the mark's right edge: on it, not inside.
    g->move_to({mark.max.x, mark.center().y}, 4);
    EXPECT_TRUE(g.any("Milk_Indication").active_self());
    EXPECT_TRUE(g.draggable("Milk"));
    // One step to 0.02 inside the edge is enough: the mark goes and the sorting order drops from
    // the held 12 to the pouring 5.
    g->move_to({mark.max.x - 0.02f, mark.center().y}, 1);
    EXPECT_FALSE(g.any("Milk_Indication").active_self());
    EXPECT_EQ(g.find("Milk").sprite().order, 5);
}

TEST(BatterScene, MilkPoursForThreeSecondsThenLeavesAndTheSpoonSlidesIn) {
    BatterGame g;
    g.opened();
    // Counted from this drop, the checks fall at 0.45, 0.55, 1.05, 3.55, 5.05, 5.45 and 5.65 s.
    // The pour thus starts at about 0.5 s and has ended by 3.55 s, and the spoon becomes draggable
    // between 5.45 and 5.65 s, the gap in which milk_poured() stops waiting at 5.55 s.
    g.drop("Milk", "Milk_Indication");
    EXPECT_EQ(g.find("Milk").sprite().order, 5);
    g->wait(0.45);
    EXPECT_FALSE(g.find("Milk_Particle").particles().is_playing());
    g->wait(0.1);
    EXPECT_TRUE(g.find("Milk_Particle").particles().is_playing());
    EXPECT_EQ(g.plays("Milk_Sound"), 1);
    g->wait(0.5);
    expect_near(g.find("Milk").position(), {0.3400772f, 0.04812193f});
    EXPECT_NEAR(g.find("Milk").rotation().z, 73.261f, 1e-3f);

    g->wait(2.5);
    EXPECT_FALSE(g.find("Milk_Particle").particles().is_playing());
    EXPECT_FALSE(g.find("Milk_Sound").audio().is_playing());
    EXPECT_EQ(g.find("Milk_in_Bowl").scale(), (stage::Vec3{1, 1, 1}));
    g->wait(1.5);
    EXPECT_NEAR(g.find("Milk").rotation().z, 0, 1e-3f);
    EXPECT_GT(g.find("Milk").position().x, 2.37f) << "on its way out";

    g->wait(0.4);
    EXPECT_FALSE(g.draggable("Spoon")) << "not before the slide has ended";
    g->wait(0.2);
    EXPECT_EQ(g.find("Spoon").local_position(), (stage::Vec3{0.17f, 2.32f, 0}));
    expect_only_draggable(g, "Spoon");
}

// Both spoons go twice: to their ingredient, where they change their sprite, then to the bowl,
// where they pour and take their first sprite again.
TEST(BatterScene, EachSpoonFillsAtItsIngredientThenPoursIntoTheBowl) {
    struct Spoon {
        const char* spoon;
        const char* first_mark;
        const char* second_mark;
        stage::Vec2 at_ingredient;
        const char* full;
        stage::Vec2 at_bowl;
        const char* layer;
        const char* pour;
        const char* sound;
        const char* ingredient;
        // Only the sign tells the side: positive for an ingredient that leaves to the right,
        // negative for one that leaves to the left. The size sets the distance asked for where it
        // is used below.
        float ingredient_leaves_to;
        const char* next;
    };
    const Spoon spoons[] = {
        {"Spoon", "Spoon_Indication1", "Spoon_Indication2", {0.45175f, 0.43786f}, "Spoon-2", {0.318f, -0.539f},
         "Bp_in_Bowl", "Baking_Particle", "Baking_Sound", "Baking_Powder", 10, "Spoon2"},
        {"Spoon2", "Spoon2_Indication1", "Spoon2_Indication2", {-1.942f, 0.349f}, "Spoon", {-0.32f, -0.663f},
         "Yogurt_in_Bowl", "Yogurt_Particle", "Yogurt_Sound", "Yogurt", -10, "Flour_Spoon"},
    };
    for (const Spoon& s : spoons) {
        SCOPED_TRACE(s.spoon);
        BatterGame g;
        g.opened();
        g.milk_poured();
        // The second spoon can be dragged only after the first has filled and poured, so its fresh
        // game has to play that part first.
        if (s.spoon == std::string("Spoon2")) {
            g.spoon_filled("Spoon", "Spoon_Indication1");
            g.spoon_emptied("Spoon", "Spoon_Indication2");
        }
        expect_only_draggable(g, s.spoon);
        EXPECT_EQ(g.find(s.spoon).sprite().sprite, "Spoon-1");

        // Showing its first sprite it is taken only at its ingredient.
        const stage::Vec3 home = g.find(s.spoon).position();
        g->press_at(home.xy());
        EXPECT_TRUE(g.find(s.first_mark).sprite().visible);
        EXPECT_FALSE(g.find(s.second_mark).sprite().visible);
        // Moves the empty spoon onto the bowl's mark, which is active though not shown. The mark
        // must stay active, since the sprite decides which of the two marks accepts the spoon.
        g->move_to(g.find(s.second_mark).position().xy(), 1);
        EXPECT_TRUE(g.any(s.second_mark).active_self()) << "not the bowl yet";
        g->release();
        EXPECT_EQ(g.find(s.spoon).position(), home);
        EXPECT_TRUE(g.pulsing(s.spoon));
        EXPECT_FALSE(g.find(s.first_mark).sprite().visible);

        g.drop(s.spoon, s.first_mark);
        EXPECT_FALSE(g.any(s.first_mark).active_self());
        // The order goes from 3 to 10 together with the change of sprite, between 0.45 and 0.55 s
        // after the drop.
        EXPECT_EQ(g.find(s.spoon).sprite().order, 3) << "dipped behind the ingredient";
        g->wait(0.45);
        EXPECT_EQ(g.find(s.spoon).sprite().sprite, "Spoon-1");
        g->wait(0.1);
        EXPECT_EQ(g.find(s.spoon).sprite().sprite, s.full);
        EXPECT_EQ(g.find(s.spoon).sprite().order, 10);
        EXPECT_FALSE(g.draggable(s.spoon));
        g->wait(0.5);
        expect_near(g.find(s.spoon).position(), s.at_ingredient);
        expect_only_draggable(g, s.spoon);

        // Full, it is taken only at the bowl.
        g->press_at(g.find(s.spoon).position().xy());
        EXPECT_TRUE(g.find(s.second_mark).sprite().visible);
        // Let go without moving, so the spoon is not taken; this checks only that the press shows
        // the bowl's mark and the release hides it again.
        g->release();
        EXPECT_FALSE(g.find(s.second_mark).sprite().visible);
        g.drop(s.spoon, s.second_mark);
        EXPECT_FALSE(g.any(s.second_mark).active_self());
        g->wait(0.55);
        EXPECT_EQ(g.find(s.spoon).sprite().order, 5);
        EXPECT_TRUE(g.find(s.pour).particles().is_playing());
        EXPECT_EQ(g.plays(s.sound), 1);
        g->wait(3);
        expect_near(g.find(s.spoon).position(), s.at_bowl);
        EXPECT_FALSE(g.find(s.pour).particles().is_playing());
        EXPECT_EQ(g.find(s.layer).scale(), (stage::Vec3{1, 1, 1}));
        EXPECT_EQ(g.find(s.spoon).sprite().sprite, "Spoon-1") << "empty again as it leaves";
        EXPECT_EQ(g.find(s.spoon).sprite().order, 10);
        g->wait(1.8);
        EXPECT_LT(g.find(s.spoon).position().x, -5);
        // The product exceeds 25 only beyond 2.5 on the expected side. The yogurt rests at x
        // -2.48, giving -2.48 * -10 = 24.8, so it fails here unless it has moved left; the baking
        // powder has to get from -0.2 to past 2.5.
        EXPECT_GT(g.find(s.ingredient).position().x * s.ingredient_leaves_to, 25);
        // 5.4 s since the drop at the bowl (0.55 + 3 + 1.8 + 0.05), just beyond the 5.35 s that
        // spoon_emptied() waits.
        g->wait(0.05);
        expect_only_draggable(g, s.next);
    }
}

TEST(BatterScene, FlourSpoonShowsItsMarkWhileHeldAndKeepsItsTiltAsItLeaves) {
    BatterGame g;
    g.up_to_the_flour();
    expect_only_draggable(g, "Flour_Spoon");
    stage::StageObject& mark = g.any("Flour_Spoon_Indication");
    // Compares addresses: the controller has to hold this very object. Unlike the other marks,
    // which are shown through their sprite, this one is switched active and inactive as a whole.
    EXPECT_EQ(g.controller().flour_spoon_ind, &mark);
    EXPECT_FALSE(mark.active_self());

    const stage::Vec3 home = g.find("Flour_Spoon").position();
    g->press_at(home.xy());
    EXPECT_TRUE(mark.active_self());
    g->move_to({-2, -3.5f}, 6);
    g->release();
    EXPECT_FALSE(mark.active_self());
    EXPECT_EQ(g.find("Flour_Spoon").position(), home);
    EXPECT_TRUE(g.pulsing("Flour_Spoon"));

    // Read before the drop, so that the check during the pour can show that z has not changed
    // while x has tilted.
    const stage::Vec3 before = g.find("Flour_Spoon").rotation();
    g.drop("Flour_Spoon", "Flour_Spoon_Indication");
    EXPECT_FALSE(mark.active_self());
    g->wait(0.55);
    EXPECT_TRUE(g.find("Flour_Particle").particles().is_playing());
    EXPECT_EQ(g.plays("Flour_Sound"), 1);
    g->wait(0.5);
    EXPECT_NEAR(g.find("Flour_Spoon").rotation().x, 32.676f, 1e-3f) << "tilted about x towards the bowl";
    EXPECT_EQ(g.find("Flour_Spoon").rotation().z, before.z) << "and about nothing else";
    g->wait(2.5);
    EXPECT_EQ(g.find("Flour_in_Bowl").scale(), (stage::Vec3{1, 1, 1}));
    // The flour in the spoon shrinks in x and y only; its z scale stays 1.
    EXPECT_EQ(g.find("Flour_in_Spoon").scale(), (stage::Vec3{0, 0, 1}));
    EXPECT_FALSE(g.find("Flour_Particle").particles().is_playing());
    g->wait(1.2);
    EXPECT_GT(g.find("Flour_Spoon").position().x, 2) << "leaving";
    EXPECT_NEAR(g.find("Flour_Spoon").rotation().x, 32.676f, 1e-3f) << "still tilted";
    EXPECT_NEAR(g.find("Flour_Spoon").rotation().z, 0, 1e-3f);
    EXPECT_GT(g.find("Flour").position().x, 2);
}

// The egg button is off from the first step of the opening until the flour has gone.
TEST(BatterScene, TheEggCannotBeTappedUntilTheFlourHasGone) {
    BatterGame g;
    const stage::Vec3 in_the_cup = g.any("Egg_Anim").local_position();
    g.opened();
    g.tap("Egg");
    // Longer than the 0.2 s the egg waits after an accepted tap, so a tap that had counted would
    // show as movement here.
    g->wait(0.5);
    EXPECT_EQ(g.find("Egg_Anim").local_position(), in_the_cup);
    EXPECT_FALSE(g.pulsing("Egg_Anim"));

    // The stages are spelled out instead of calling up_to_the_egg(), whose last wait of 4.85 s
    // would run past the moment the button comes on, between 4.7 and 4.8 s after the flour spoon's
    // drop.
    g.milk_poured();
    g.spoon_filled("Spoon", "Spoon_Indication1");
    g.spoon_emptied("Spoon", "Spoon_Indication2");
    g.spoon_filled("Spoon2", "Spoon2_Indication1");
    g.spoon_emptied("Spoon2", "Spoon2_Indication2");
    g.drop("Flour_Spoon", "Flour_Spoon_Indication");
    g->wait(4.7);
    EXPECT_FALSE(g.find("Egg").button().enabled);
    g.tap("Egg");
    g->wait(0.1);
    EXPECT_TRUE(g.find("Egg").button().enabled) << "the flour has gone";
    EXPECT_TRUE(g.pulsing("Egg"));
    // 0.4 s after the early tap, twice the egg's own delay, so the unchanged position proves the
    // tap was ignored and not merely still waiting.
    g->wait(0.3);
    EXPECT_EQ(g.find("Egg_Anim").local_position(), in_the_cup) << "the tap just before did nothing";
}

TEST(BatterScene, TheEggComesOverTheBowlCracksAndDropsInThenTheBlenderIconComes) {
    BatterGame g;
    g.up_to_the_egg();
    g.tap("Egg");
    EXPECT_FALSE(g.find("Egg").button().enabled);
    EXPECT_FALSE(g.pulsing("Egg"));
    const stage::Vec3 in_the_cup = g.find("Egg_Anim").local_position();
    g->wait(0.15);
    EXPECT_EQ(g.find("Egg_Anim").local_position(), in_the_cup) << "it waits 0.2 s";
    g->wait(1.2);
    expect_near(g.find("Egg_Anim").position(), {-0.1784f, -0.6165f});
    EXPECT_TRUE(g.pulsing("Egg_Anim"));

    g.tap("Egg_Anim");
    EXPECT_FALSE(g.find("Egg_Anim").button().enabled);
    EXPECT_FALSE(g.pulsing("Egg_Anim"));
    EXPECT_TRUE(g.find("Egg_Anim").animator().is_playing());
    EXPECT_EQ(g.plays("Egg_Crack_Sound"), 1);
    // From the tap on the egg, the checks fall at 1.45, 1.55, 1.85, 2.35 and 3.45 s. The icon's
    // button is already on at 2.35 s, while its final place is compared only at 3.45 s.
    g->wait(1.45);
    EXPECT_FALSE(g.find("Egg_in_Bowl").sprite().visible);
    EXPECT_EQ(g.find("Egg_Anim").sprite().sprite, "Egg_Crack_5") << "the empty shells";
    g->wait(0.1);
    EXPECT_TRUE(g.find("Egg_in_Bowl").sprite().visible);
    g->wait(0.3);
    EXPECT_FALSE(g.any("Egg_Anim").active());
    g->wait(0.5);
    EXPECT_LT(g.find("Egg").position().x, -3) << "the cup leaves";
    EXPECT_TRUE(g.find("Blender_Icon").button().enabled);
    EXPECT_TRUE(g.pulsing("Blender_Icon"));
    g->wait(1.1);
    expect_near(g.find("Blender_Icon").position(), {2.3444f, 2.40214f});
}

// Tapped while it still flies in, the egg stops where it is and cracks there; the scene goes on.
TEST(BatterScene, AnEggTappedOnItsWayCracksWhereItStands) {
    BatterGame g;
    g.up_to_the_egg();
    g.tap("Egg");
    // 0.1 s past the egg's 0.2 s delay, so it has set off but not arrived.
    g->wait(0.3);
    g.tap("Egg_Anim");
    const stage::Vec3 stopped = g.find("Egg_Anim").position();
    // The x it is heading for is -0.1784, and the distance to it must exceed 0.05; otherwise the
    // tap came too late to test a stop on the way.
    EXPECT_GT(std::abs(stopped.x - -0.1784f), 0.05f) << "still on its way";
    g->wait(1.0);
    // Exact equality after a full second shows that the tap ended the flight and did not just
    // pause it.
    EXPECT_EQ(g.find("Egg_Anim").position(), stopped);
    g->wait(0.6);
    EXPECT_TRUE(g.find("Egg_in_Bowl").sprite().visible);
    g->wait(2.5);
    EXPECT_TRUE(g.find("Blender_Icon").button().enabled);
    EXPECT_EQ(g->log_count("error"), 0);
}

TEST(BatterScene, BackKeyLoadsTheFridgeAtAnyStage) {
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        BatterGame g;
        // The conditions build on each other: 0 presses back right at the start, 1 after the
        // opening, and 2 after the opening and the milk.
        if (stage >= 1) g.opened();
        if (stage >= 2) g.milk_poured();
        g->back(1);
        EXPECT_EQ(g.stage().scene_name(), "Scene2");
    }
}
