/*
 * Plays the ice cream mixing scene through a simulated game and checks it from the ingredients'
 * arrival to the load of the next scene. Each test builds its own MixGame, uses that class's stage
 * helpers to reach the step it is about, then presses, drops and waits by hand. The steps form a
 * chain in which finishing one makes the next object draggable, so a helper for a later stage
 * depends on the earlier ones working. Timing is pinned by reading the state shortly before and
 * shortly after a moment, so the waits in a test add up and changing one shifts the checks after
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kitchen/mixing_game.h"
#include "support/checks.h"

using scene_testing::MixGame;

namespace {

// The yoghurt cup is left out because the spoon carries its contents. An object missing from this
// list is not looked at by the helper below, so a newly draggable one has to be added here.
constexpr const char* draggable_one_at_a_time[] = {"Milk", "Spoon", "Sugar", "Ice_Cream_Powder", "Egg", "Blender"};

using testing_support::expect_near;

// The one object that carries a Drag4 is the one that pulses, and no other object carries one.
void expect_only_draggable(MixGame& g, const char* object) {
    for (const char* o : draggable_one_at_a_time) {
        SCOPED_TRACE(o);
        // Wrapping one side in std::string compares the text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(g.draggable(o), o == std::string(object));
    }
    EXPECT_TRUE(g.pulsing(object));
}

}  // namespace

// The milk must not be draggable 2.95 s into the scene and must be by 3.05 s, which pins the
// hand-over to about 3 s.
TEST(IceCreamMix, OpeningBringsTheIngredientsInAndThenTheMilkPulses) {
    MixGame g;
    g->wait(2.95);
    EXPECT_FALSE(g.draggable("Milk")) << "only half a second after the egg has set off";
    g->wait(0.1);
    expect_only_draggable(g, "Milk");

    struct Place {
        const char* object;
        stage::Vec2 at;
    };
    const Place places[] = {{"Milk", {-2.36f, -0.5f}},         {"Yogurt", {2.41f, -0.96f}},
                            {"Sugar", {-2.28f, -2.44f}},       {"Ice_Cream_Powder", {2.29f, -2.38f}},
                            {"Egg", {-0.99f, -3.12f}}};
    // Being draggable does not mean that everything has arrived, so the resting places are read a
    // second later, about 4.05 s in.
    g->wait(1);
    for (const Place& p : places) {
        SCOPED_TRACE(p.object);
        expect_near(g.find(p.object).position(), p.at);
    }
    // The layers begin below full size; the pouring tests below expect a scale of exactly 1 once
    // each has been poured.
    for (const char* layer : {"Milk_in_Bowl", "Yogurt_in_Bowl", "Sugar_in_Bowl", "Ip_in_Bowl"})
        EXPECT_LT(g.find(layer).scale().x, 1.0f) << layer << " waits small";
    EXPECT_FALSE(g.find("Egg_in_Bowl").sprite().visible);
    for (const char* mark : {"Milk_Indication", "Spoon_Indication1", "Spoon_Indication2", "Sugar_Indication",
                             "Ice_Cream_Powder_Indication", "Egg_Indication"})
        EXPECT_FALSE(g.find(mark).sprite().visible) << mark;
}

// What a press changes and what a drop beside the mark undoes, for each ingredient: the sugar
// alone stops pulsing when it comes back.
TEST(IceCreamMix, EachIngredientDroppedBesideItsMarkGoesBackAndCanBeDroppedAgain) {
    struct Case {
        const char* object;
        const char* mark;
        int held_order, back_order;  // 0: the press leaves the draw order alone
        bool pulses_again;
        // Brings a fresh game to the stage at which this object is the one to drag.
        void (MixGame::*up_to)();
    };
    const Case cases[] = {
        {"Milk", "Milk_Indication", 12, 10, true, &MixGame::opened},
        {"Sugar", "Sugar_Indication", 12, 11, false, &MixGame::up_to_the_sugar},
        {"Egg", "Egg_Indication", 0, 0, true, &MixGame::up_to_the_egg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        MixGame g;
        (g.*c.up_to)();
        // Read before the press, so that a case with 0 in its order fields, the egg, is compared
        // with the order the scene gave it.
        const int order = g.find(c.object).sprite().order;
        const stage::Vec3 home = g.find(c.object).position();

        g->press_at(home.xy());
        EXPECT_EQ(g.find(c.object).sprite().order, c.held_order ? c.held_order : order);
        EXPECT_TRUE(g.find(c.mark).sprite().visible);
        EXPECT_FALSE(g.pulsing(c.object));
        g->move_to({0, -4.3f}, 6);
        g->release();
        // One frame is enough for the object to be home again: the return is expected at once, not
        // as a slide.
        g->step_frames(1);
        expect_near(g.find(c.object).position(), home.xy());
        EXPECT_EQ(g.find(c.object).sprite().order, c.back_order ? c.back_order : order);
        EXPECT_FALSE(g.find(c.mark).sprite().visible);
        EXPECT_EQ(g.pulsing(c.object), c.pulses_again);
        EXPECT_EQ(g.plays("Leave_Sound"), 1);
        EXPECT_TRUE(g.draggable(c.object)) << "it can still be dragged";

        // The second drop happens in the same game, which shows that the failed one left the
        // object usable. The sound count runs on from before, so a total still at 1 means this
        // drop added none.
        g.drop(c.object, c.mark);
        EXPECT_FALSE(g.draggable(c.object));
        EXPECT_FALSE(g.any(c.mark).active()) << "the mark goes once the drop is taken";
        EXPECT_EQ(g.plays("Leave_Sound"), 1) << "an accepted drop does not come back";
    }
}

// Counted from the drop, the stream starts between 0.45 and 0.55 s, has stopped by 3.55 s, and the
// spoon becomes draggable between 5.05 and 5.6 s.
TEST(IceCreamMix, TheMilkTipsOverTheBowlPoursAndLeavesAndTheSpoonSlidesIn) {
    MixGame g;
    g.opened();
    g.drop("Milk", "Milk_Indication");
    EXPECT_EQ(g.find("Milk").sprite().order, 5);
    g->wait(0.45);
    EXPECT_FALSE(g.find("Milk_Particle").particles().playing);
    g->wait(0.1);
    EXPECT_TRUE(g.find("Milk_Particle").particles().playing);
    EXPECT_TRUE(g.find("Milk_Sound").audio().is_playing());
    g->wait(1.5);
    expect_near(g.find("Milk").position(), {1.12f, 0.71f});
    EXPECT_NEAR(g.find("Milk").rotation().z, 103.65f, 1e-2f);
    // This is 2.05 s after the drop and the stream began at about 0.5 s, so the layer has grown
    // for some 1.55 of its 3 s. That is about 0.52, within the margin of 0.05 round a half.
    EXPECT_NEAR(g.find("Milk_in_Bowl").scale().x, 0.5f, 0.05f) << "it grows for 3 s, linear";
    g->wait(1.5);
    EXPECT_FALSE(g.find("Milk_Particle").particles().playing);
    EXPECT_FALSE(g.find("Milk_Sound").audio().is_playing());
    EXPECT_FLOAT_EQ(g.find("Milk_in_Bowl").scale().x, 1);
    g->wait(0.5);
    EXPECT_EQ(g.find("Milk").sprite().order, 15) << "upright again, over everything on the table";
    g->wait(1.0);
    EXPECT_GT(g.find("Milk").position().x, 3) << "on its way out";
    EXPECT_FALSE(g.draggable("Spoon"));
    g->wait(0.55);
    expect_only_draggable(g, "Spoon");
    // Compared in the spoon's local space, unlike the world positions checked for the other
    // ingredients.
    expect_near(g.find("Spoon").local_position(), {0, 2.21f});
    EXPECT_FLOAT_EQ(g.find("Milk").position().x, 10);
}

// The spoon's sprite tells which of its marks a press shows and which drop it is due.
TEST(IceCreamMix, TheSpoonScoopsTheYoghurtThenPoursItAndBothLeave) {
    MixGame g;
    g.opened();
    g.milk_poured();
    struct Due {
        const char* sprite;
        const char* shown;
        const char* not_shown;
    };
    // The order of these two matters: the first pass ends by scooping the yoghurt, which turns the
    // sprite into the "spoon1" that the second pass starts from.
    for (const Due& d : {Due{"spoon2", "Spoon_Indication1", "Spoon_Indication2"},
                         Due{"spoon1", "Spoon_Indication2", "Spoon_Indication1"}}) {
        SCOPED_TRACE(d.sprite);
        EXPECT_EQ(g.find("Spoon").sprite().sprite, d.sprite);
        g.drop_beside("Spoon");
        g->step_frames(1);
        EXPECT_TRUE(g.pulsing("Spoon")) << "back where it was, pulsing";
        g->press_at(g.find("Spoon").position().xy());
        EXPECT_FALSE(g.pulsing("Spoon"));
        EXPECT_TRUE(g.find(d.shown).sprite().visible);
        // A mark counts as not shown if its object is inactive or if its sprite is hidden, so
        // either state passes.
        EXPECT_FALSE(g.any(d.not_shown).active() && g.any(d.not_shown).sprite().visible);
        g->release();
        EXPECT_FALSE(g.find(d.shown).sprite().visible);
        if (d.sprite == std::string("spoon2")) {
            g.drop("Spoon", "Spoon_Indication1");
            // The wide tolerance of 0.8 is for a spoon read straight after the drop, before it has
            // settled; the same place is checked again with the default tolerance 1.05 s later.
            expect_near(g.find("Spoon").position(), {2.61f, 0.44f}, 0.8f);
            EXPECT_EQ(g.find("Spoon").sprite().order, 10) << "dipped behind the cup's rim";
            g->wait(0.55);
            EXPECT_EQ(g.find("Spoon").sprite().sprite, "spoon1");
            EXPECT_EQ(g.find("Spoon").sprite().order, 12);
            EXPECT_FALSE(g.draggable("Spoon"));
            g->wait(0.5);
            expect_only_draggable(g, "Spoon");
            expect_near(g.find("Spoon").position(), {2.61f, 0.44f});
        }
    }

    g.drop("Spoon", "Spoon_Indication2");
    g->wait(0.55);
    EXPECT_EQ(g.find("Spoon").sprite().order, 5);
    EXPECT_TRUE(g.find("Yogurt_Particle").particles().playing);
    EXPECT_EQ(g.plays("Yogurt_Sound"), 1);
    g->wait(3);
    EXPECT_EQ(g.find("Spoon").sprite().sprite, "spoon2") << "empty again";
    EXPECT_EQ(g.find("Spoon").sprite().order, 12);
    EXPECT_FLOAT_EQ(g.find("Yogurt_in_Bowl").scale().x, 1);
    // Brings the time since the pouring drop to 4.75 s, just before the sugar's turn; the next
    // wait passes it at 4.85 s.
    g->wait(1.2);
    EXPECT_FALSE(g.draggable("Sugar"));
    g->wait(0.1);
    expect_only_draggable(g, "Sugar");
    g->wait(1);
    EXPECT_FLOAT_EQ(g.find("Spoon").position().x, -10);
    EXPECT_FLOAT_EQ(g.find("Yogurt").position().x, 10);
}

// The sugar and the ice cream powder pour alike; each leaves its own way and hands on to the next.
TEST(IceCreamMix, SugarAndPowderTipPourComeUprightAndLeave) {
    struct Case {
        const char* object;
        const char* mark;
        stage::Vec2 pours_at;
        float tilt;
        int pour_order;
        const char* stream;
        const char* sound;
        const char* layer;
        float leaves_to;
        const char* next;
    };
    // Listed in playing order, since both cases run in one game and the state the sugar leaves
    // behind is where the powder begins.
    const Case cases[] = {
        {"Sugar", "Sugar_Indication", {1.07f, 0.109f}, 112.04f, 7, "Sugar_Particle", "Sugar_Sound", "Sugar_in_Bowl", -10,
         "Ice_Cream_Powder"},
        {"Ice_Cream_Powder", "Ice_Cream_Powder_Indication", {0.7f, 0.83f}, 116.85f, 8, "Ip_Particle", "Ice_Sound",
         "Ip_in_Bowl", 10.7f, "Egg"},
    };
    MixGame g;
    g.up_to_the_sugar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        expect_only_draggable(g, c.object);
        g.drop(c.object, c.mark);
        EXPECT_EQ(g.find(c.object).sprite().order, c.pour_order);
        g->wait(0.55);
        EXPECT_TRUE(g.find(c.stream).particles().playing);
        EXPECT_TRUE(g.find(c.sound).audio().is_playing());
        g->wait(1.5);
        expect_near(g.find(c.object).position(), c.pours_at);
        EXPECT_NEAR(g.find(c.object).rotation().z, c.tilt, 1e-2f);
        g->wait(1.5);
        EXPECT_FALSE(g.find(c.stream).particles().playing);
        EXPECT_FALSE(g.find(c.sound).audio().is_playing());
        EXPECT_FLOAT_EQ(g.find(c.layer).scale().x, 1);
        EXPECT_EQ(g.find(c.object).sprite().order, 12);
        g->wait(0.5);
        EXPECT_GT(g.find(c.object).rotation().z, 1) << "it turns upright over 1 s";
        // Now 4.95 s after the drop, the next ingredient must still be waiting; at 5.1 s it must
        // be ready.
        g->wait(0.9);
        EXPECT_FALSE(g.draggable(c.next));
        g->wait(0.15);
        EXPECT_NEAR(g.find(c.object).rotation().z, 0, 1e-2f);
        expect_only_draggable(g, c.next);
    }
    // The powder hands on to the egg before it has finished leaving, so its final place is read a
    // second later.
    g->wait(1);
    EXPECT_FLOAT_EQ(g.find("Sugar").position().x, -10);
    EXPECT_FLOAT_EQ(g.find("Ice_Cream_Powder").position().x, 10.7f);
}

// The egg cracks 0.5 s after its drop, while it is still moving over the bowl, and is gone 1 s
// after that; then the blender icon drops in.
TEST(IceCreamMix, TheEggCracksOnItsWayOverTheBowlAndTheBlenderIconComesIn) {
    MixGame g;
    g.up_to_the_egg();
    // Let go off the mark's middle, so that it has a way to go over the bowl.
    g->press_at(g.find("Egg").position().xy());
    g->move_to(g.find("Egg_Indication").renderer_bounds().center() + stage::Vec2{0.25f, 0.3f}, 1);
    g->release();
    g->wait(0.55);
    EXPECT_TRUE(g.find("Egg").animator().is_playing());
    EXPECT_EQ(g.plays("Egg_Crack_Sound"), 1);
    const stage::Vec3 on_its_way = g.find("Egg").position();
    // Adds the distances still to go on both axes, so being off the end point on either one is
    // enough to count as moving.
    EXPECT_GT(std::abs(on_its_way.y - -0.64f) + std::abs(on_its_way.x - 0.02f), 1e-3f) << "still moving";
    g->wait(0.5);
    expect_near(g.find("Egg").position(), {0.02f, -0.64f}, 0.01f);
    // Brings the time since the release to 1.4 s, when the whole egg is still there; the next 0.1
    // s swaps it for the one in the bowl.
    g->wait(0.35);
    EXPECT_FALSE(g.find("Egg_in_Bowl").sprite().visible);
    EXPECT_TRUE(g.any("Egg").active());
    g->wait(0.1);
    EXPECT_TRUE(g.find("Egg_in_Bowl").sprite().visible);
    EXPECT_FALSE(g.any("Egg").active());
    EXPECT_FALSE(g.find("Blender_Icon").button().enabled);
    g->wait(0.5);
    EXPECT_TRUE(g.find("Blender_Icon").button().enabled);
    EXPECT_TRUE(g.pulsing("Blender_Icon"));
    // The button already works while the icon is still coming in, so its resting place is checked
    // after a further wait.
    g->wait(1.05);
    expect_near(g.find("Blender_Icon").position(), {2.3444f, 2.40214f});
}

// The blender stage with the mix's values: a longer arrival and its own draw orders, its
// zone's sides at the limits, and the celebration with the next button.
TEST(IceCreamMix, TheBlenderMixesTheIceCreamAndTheNextButtonLeadsOn) {
    MixGame g;
    g.add_ad_service();
    g.blender_ready();
    EXPECT_TRUE(g.draggable("Blender"));
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 9);
    EXPECT_EQ(g.find("Blender").sprite().sprite, "Blender_Sky");

    g->press_at(g.find("Blender").position().xy());
    g->move_to({5, -0.57f}, 4);
    EXPECT_FLOAT_EQ(g.find("Blender").position().x, 1.08f) << "held against the right limit";
    EXPECT_FALSE(g.controller().blender_helper) << "the limit itself is outside the zone";
    stage::Vec2 at{0.2f, -0.57f};
    // Rubs the blender back and forth between x 0.22 and 0.2, so it keeps moving without leaving
    // its spot. The cap of 2000 moves ends the loop if the mixing never completes.
    for (int i = 0; i < 2000 && !g.controller().helper; ++i) {
        at.x += (i % 2 == 0 ? 0.02f : -0.02f);
        g->move_to(at, 1);
    }
    // An ASSERT, because the checks that follow make no sense unless the mixing has finished.
    ASSERT_TRUE(g.controller().helper) << "mixed";
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 11);
    EXPECT_FALSE(g.draggable("Blender"));
    EXPECT_FALSE(g.find("Blender_Sound").audio().is_playing());
    g->release();
    g->wait(0.95);
    EXPECT_EQ(g.plays("Winning_Sound"), 0) << "the blender leaves first";
    g->wait(0.1);
    EXPECT_EQ(g.plays("Winning_Sound"), 1);
    EXPECT_TRUE(g.find("Sparkles").particles().playing);
    EXPECT_TRUE(g.find("Next_Button").button().enabled);
    g->wait(1.1);
    expect_near(g.find("Next_Button").position(), {2.56f, 4.16f});

    g.tap("Next_Button");
    // The scene must still be the old one 0.45 s after the tap and the new one by 0.55 s.
    g->wait(0.45);
    EXPECT_EQ(g.stage().current_scene(), 8);
    g->wait(0.1);
    EXPECT_EQ(g.stage().current_scene(), 9) << "the fruit cutting";
    EXPECT_EQ(g.interstitials(), 1);
}

TEST(IceCreamMix, BackKeyLoadsTheConeFridgeAtAnyStage) {
    // The stages build on each other: stage 2, for instance, runs both opened and milk_poured.
    // Stage 0 presses the back key before the opening has played.
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        MixGame g;
        if (stage >= 1) g.opened();
        if (stage >= 2) g.milk_poured();
        if (stage >= 3) g.spoon_filled();
        g->back(1);
        EXPECT_EQ(g.stage().scene_name(), "Scene6");
    }
}
