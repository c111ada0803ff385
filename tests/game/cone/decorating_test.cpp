#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/cone/cone_decorating_scene.h"
#include "game/cone/decorating.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/selection_panels.h"
#include "support/checks.h"

using scene_testing::ConeDecorating;
using stage::Vec2;
using stage::Vec3;

namespace {

void expect_at(const stage::StageObject& o, Vec2 at, const char* what = "") {
    EXPECT_NEAR(o.position().x, at.x, 1e-3f) << o.name() << " " << what;
    EXPECT_NEAR(o.position().y, at.y, 1e-3f) << o.name() << " " << what;
}

using testing_support::scroll_position;

const char* const unicorn_panels[] = {"Ear_Panel", "Tail_Panel", "Unicorn_Panel"};
const char* const topping_panels[] = {"Candy_Panel", "Fruit_Panel", "Ice_Cream_Item_Panel", "Sprinkle_Panel",
                                      "Syrup_Panel"};

}  // namespace

// Each of the seven cones shows its filled front and its back rim and stands at its own place;
// the flavour is the ice cream's sprite as it is.
TEST(ConeDecorating, TheChosenConeStandsAtItsPlaceWithTheFlavour) {
    struct Case {
        const char* cone;
        Vec2 at;
    };
    const Case cases[] = {{"cone-1", {0, -1.57f}},       {"cone-2", {-0.009f, -1.65f}}, {"cone-3", {-0.011f, -2.161f}},
                          {"cone-4", {-0.03f, -1.26f}},   {"cone-5", {0.005f, -1.658f}}, {"cone-6", {-0.002f, -1.413f}},
                          {"cone-7", {0, -2.314f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cone);
        ConeDecorating g(c.cone, "flavour-4");
        stage::StageObject& cone = g.find("Cone");
        EXPECT_EQ(cone.sprite().sprite, std::string(c.cone) + " 1");
        EXPECT_EQ(g.find("Cone_Back").sprite().sprite, std::string(c.cone) + "-back");
        EXPECT_NEAR(cone.local_position().x, c.at.x, 1e-6f);
        EXPECT_NEAR(cone.local_position().y, c.at.y, 1e-6f);
        EXPECT_EQ(cone.local_position().z, 0.0f);
        EXPECT_EQ(g.find("Ice_Cream").sprite().sprite, "flavour-4");
        EXPECT_NEAR(cone.renderer_bounds().center().x, g.find("Ice_Cream").renderer_bounds().center().x, 0.05f)
            << "the cone stands under its ice cream";
    }
}

// Any other cone value leaves the cone as the scene has it; the flavour is set all the same,
// even to nothing.
TEST(ConeDecorating, AnUnknownConeLeavesTheSceneConeButSetsTheFlavour) {
    for (const char* cone : {"", "cone-8", "cone-0", "cone-7 1", "Cone-3", "cone-"}) {
        SCOPED_TRACE(cone);
        ConeDecorating g(cone, cone[0] ? "flavour-3" : "");
        stage::StageObject& c = g.find("Cone");
        EXPECT_EQ(c.sprite().sprite, "cone-1 1");
        EXPECT_EQ(g.find("Cone_Back").sprite().sprite, "cone-1-back");
        expect_at(c, {0, -1.57f}, "as the scene has it");
        EXPECT_EQ(g.find("Ice_Cream").sprite().sprite, cone[0] ? "flavour-3" : "");
    }
}

// Half a second in, the three icons drop in one after the other, 0.3 s apart; each button is
// live once its icon has come to rest, a second after it started (on its way it passes under
// the banner strip).
TEST(ConeDecorating, TheIconsDropInOneAfterTheOther) {
    ConeDecorating g;
    g->wait(0.45);
    for (const char* icon : {"Ear-Icon", "Tail-Icon", "Unicorn-icon"}) {
        EXPECT_GT(g.find(icon).position().y, 6.0f) << icon << " waits above every view";
        EXPECT_FALSE(g.find(icon).button().enabled) << icon;
    }
    const float waiting = g.find("Ear-Icon").position().y;
    g->wait(0.1);
    EXPECT_LT(g.find("Ear-Icon").position().y, waiting) << "on its way";
    EXPECT_FALSE(g.find("Ear-Icon").button().enabled);
    g->wait(1.0);
    EXPECT_TRUE(g.find("Ear-Icon").button().enabled);
    EXPECT_FALSE(g.find("Tail-Icon").button().enabled);
    g->wait(0.3);
    EXPECT_TRUE(g.find("Tail-Icon").button().enabled);
    EXPECT_FALSE(g.find("Unicorn-icon").button().enabled);
    g->wait(0.3);
    EXPECT_TRUE(g.find("Unicorn-icon").button().enabled);
    g->wait(0.1);
    expect_at(g.find("Ear-Icon"), {-2.23f, 2.36f});
    expect_at(g.find("Tail-Icon"), {0, 2.36f});
    expect_at(g.find("Unicorn-icon"), {2.23f, 2.36f});
}

// The hint turns to z 40 at 100 degrees a second, each pass starting again from its start.
TEST(ConeDecorating, TheHintTurnsOverAndOver) {
    ConeDecorating g;
    stage::StageObject& hint = g.find("Indication1");
    EXPECT_FALSE(hint.sprite().visible) << "hidden until a topping is picked";
    float highest = 0;
    bool restarted = false;
    float last = 0;
    for (int frame = 0; frame < 90; ++frame) {
        g->step_frames(1);
        const float z = hint.rotation().z;
        EXPECT_GE(z, 0.0f);
        EXPECT_LE(z, 40.0f + 1e-3f);
        highest = std::max(highest, z);
        restarted = restarted || z < last - 20;
        last = z;
    }
    EXPECT_GT(highest, 39.0f);
    EXPECT_TRUE(restarted) << "a pass lasts 0.4 s and starts again from 0";
}

// An icon shows its own panel alone; the panel's list waits half a second, then sweeps from its
// left end to its right end in one second and stops there. The tails and the unicorn pieces,
// four each, fit their list's window: the sweep has nothing to move, and every piece, the horn
// first, shows whole in the window when the panel opens.
TEST(ConeDecorating, AnIconOpensItsPanelAloneAndItsListSweepsOnce) {
    struct Case {
        const char* icon;
        const char* panel;
        const char* scroll;
        std::vector<const char*> fitting;  // the items of a list that fits its window
    };
    const Case cases[] = {{"Ear-Icon", "Ear_Panel", "Ear_Scroll", {}},
                          {"Tail-Icon", "Tail_Panel", "Tail_Scroll", {"Tail-1", "Tail-2", "Tail-3", "Tail-4"}},
                          {"Unicorn-icon", "Unicorn_Panel", "Unicorn_Scroll", {"Unicorn-1", "Unicorn-2", "Unicorn-3", "Unicorn-4"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        ConeDecorating g;
        g.icons_in();
        g.open(cases[(&c - cases + 1) % 3].icon);  // another panel is open first
        const int sweeps = g.log_count("L");
        const int swishes = g.plays("Panel_Sound");
        g.tap(c.icon);
        EXPECT_EQ(g.plays("Panel_Sound"), swishes + 1) << "the panel opens with a swish";
        for (const char* p : unicorn_panels) EXPECT_EQ(g.any(p).active_self(), std::string(p) == c.panel) << p;
        stage::StageObject& view = g.find(c.scroll);
        g->wait(0.45);
        EXPECT_EQ(view.scroll().offset, 0.0f) << "the sweep waits half a second";
        EXPECT_EQ(g.log_count("L"), sweeps);
        g->wait(0.1);
        EXPECT_EQ(g.log_count("L"), sweeps + 1) << "the sweep logs as it begins";
        g->wait(0.45);
        if (c.fitting.empty()) {
            EXPECT_GT(scroll_position(view), 0.3f);
            EXPECT_LT(scroll_position(view), 0.7f);
        }
        g->wait(0.6);
        if (!c.fitting.empty()) {
            EXPECT_EQ(view.scroll().offset, 0.0f) << "nothing to sweep";
            const stage::Bounds window{view.position().xy() - view.scroll().viewport * 0.5f, view.position().xy() + view.scroll().viewport * 0.5f};
            for (const char* item : c.fitting) {
                stage::StageObject& o = g.find(item);
                const float shift = stage::Stage::scroll_frame(o).shift;
                const stage::Bounds b = o.renderer_bounds();
                EXPECT_TRUE(window.min.x <= b.min.x - shift && b.max.x - shift <= window.max.x) << item << " shows whole in the window";
            }
            continue;
        }
        EXPECT_FLOAT_EQ(scroll_position(view), 1.0f) << "at its right end, exactly";
        view.scroll().offset = 0;
        g->wait(1);
        EXPECT_EQ(scroll_position(view), 0.0f) << "once: a finger may slide it back";
    }
}

// The sweep ends on its end position whatever the frame time: the last step lands on it exactly.
TEST(ConeDecorating, TheSweepEndsAtTheRightEndWithLongFrames) {
    for (double frame : {1.0 / 60, 1.0 / 7, 0.3, 0.9}) {
        SCOPED_TRACE(frame);
        ConeDecorating g;
        g.icons_in();
        g.tap("Ear-Icon");
        stage::StageObject& view = g.find("Ear_Scroll");
        for (double t = 0; t < 2; t += frame) g->stage().step(frame);
        EXPECT_FLOAT_EQ(scroll_position(view), 1.0f);
    }
}

// How high each ear pair jumps in its place, by name.
TEST(ConeDecorating, EarsJumpToTheirPlaceByName) {
    struct Case {
        const char* ear;
        std::optional<Vec3> to;
    };
    const Case cases[] = {
        {"Ear-1", Vec3{0, 10, 0}}, {"Ear-2", Vec3{0, 10, 0}},  {"Ear-3", Vec3{0, 2, 0}},   {"Ear-6", Vec3{0, 2, 0}},
        {"Ear-7", Vec3{0, 0, 0}},  {"Ear-10", Vec3{0, 0, 0}}, {"Ear-11", std::nullopt},   {"Ear-0", std::nullopt},
        {"Ear-", std::nullopt},    {"Ear-1x", std::nullopt},  {"Ear-01", std::nullopt}, {"Tail-1", std::nullopt},
        {"ear-1", std::nullopt},   {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ear);
        EXPECT_EQ(game::ear_jump_target(c.ear), c.to);
    }
}

// An ear pair goes onto the ice cream at once, in place of the one before; it jumps to its
// place and grows to full size.
TEST(ConeDecorating, ASecondEarReplacesTheFirst) {
    ConeDecorating g;
    g.icons_in();
    g.open("Ear-Icon");
    g.tap("Ear-10");
    EXPECT_EQ(g.plays("Topping_Sound"), 1);
    g->wait(1.4);
    stage::StageObject& first = g.piece("Ear_Container");
    EXPECT_EQ(first.sprite().sprite, "Ear-10");
    EXPECT_EQ(first.sprite().order, g.any("Main_Object1").sprite().order) << "drawn as the template";
    expect_at(first, g.find("Ear_Container").position().xy(), "jumped to the place itself");

    g.tap("Ear-2");
    g->wait(1.4);
    stage::StageObject& second = g.piece("Ear_Container");
    EXPECT_EQ(second.sprite().sprite, "Ear-2");
    EXPECT_NEAR(second.local_position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(second.scale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(second.scale().y, 1.0f, 1e-3f);
    EXPECT_EQ(g->log_count("error"), 0);
}

// The tail pieces and the unicorn pieces share one place: either replaces whichever was there,
// lands at the container's own world place taken inside it, and counts for the next button.
TEST(ConeDecorating, TailsAndUnicornPiecesShareAPlace) {
    struct Case {
        const char* first_icon;
        const char* first;
        const char* second_icon;
        const char* second;
    };
    const Case cases[] = {{"Tail-Icon", "Tail-1", "Unicorn-icon", "Unicorn-3"},
                          {"Unicorn-icon", "Unicorn-4", "Tail-Icon", "Tail-2"},
                          {"Tail-Icon", "Tail-4", "Tail-Icon", "Tail-3"},
                          {"Unicorn-icon", "Unicorn-1", "Unicorn-icon", "Unicorn-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        ConeDecorating g;
        g.icons_in();
        g.open(c.first_icon);
        g.choose(c.first);
        EXPECT_EQ(g.piece("Tail_Container").sprite().sprite, c.first);
        g.open(c.second_icon);
        g.choose(c.second);
        stage::StageObject& piece = g.piece("Tail_Container");
        EXPECT_EQ(piece.sprite().sprite, c.second);
        EXPECT_EQ(piece.sprite().order, 11);
        const Vec3 slot = g.find("Tail_Container").position();
        EXPECT_NEAR(piece.local_position().x, slot.x, 1e-3f);
        EXPECT_NEAR(piece.local_position().y, slot.y, 1e-3f);
        EXPECT_EQ(g.placed("Ear_Container"), 0u) << "the ears' place is another";
        EXPECT_TRUE(g.parked("Next_Button")) << "no ear yet";
        g.open("Ear-Icon");
        g.choose("Ear-5");
        g->wait(1.1);
        expect_at(g.find("Next_Button"), {2.56f, 0.7f}, "either piece counts");
    }
}

// Whichever cone holds the scoop, a tail or a unicorn piece lands on the middle of the scoop,
// as it does on the first cone, and stays there.
TEST(ConeDecorating, TailsAndUnicornPiecesLandOnTheScoopOfEveryCone) {
    for (const char* cone : {"cone-1", "cone-3", "cone-4", "cone-7", "cone-9"}) {
        SCOPED_TRACE(cone);
        ConeDecorating g(cone);
        g.icons_in();
        const Vec2 middle = g.find("Ice_Cream").position().xy() + Vec2{0, 0.5f};
        g.open("Tail-Icon");
        g.choose("Tail-4");
        expect_at(g.piece("Tail_Container"), middle, "the tail");
        g.open("Unicorn-icon");
        g.choose("Unicorn-1");
        expect_at(g.piece("Tail_Container"), middle, "the horn");
        g->wait(1);
        expect_at(g.piece("Tail_Container"), middle, "settled");
    }
}

// The first next button comes in neither for ears alone nor for a tail or unicorn piece alone,
// and once only: on the frame both are on.
TEST(ConeDecorating, TheFirstNextButtonComesOnceForAnEarAndASecondPiece) {
    ConeDecorating g;
    g.icons_in();
    g.open("Ear-Icon");
    g.choose("Ear-9");
    g.choose("Ear-8");
    g->wait(2);
    EXPECT_TRUE(g.parked("Next_Button")) << "ears alone";
    EXPECT_FALSE(g.find("Next_Button").button().enabled);

    g.open("Unicorn-icon");
    g.tap("Unicorn-2");
    g->step_frames(1);
    EXPECT_TRUE(g.find("Next_Button").button().enabled) << "live as it starts to move";
    g->wait(1.1);
    stage::StageObject& next = g.find("Next_Button");
    expect_at(next, {2.56f, 0.7f});

    next.set_position({1, 0.7f, 0});
    g.choose("Unicorn-1");
    g.open("Ear-Icon");
    g.choose("Ear-7");
    expect_at(next, {1, 0.7f}, "it comes once");
}

// The first next button waits for what is missing: once an ear or a tail is on, the hint left
// alone points at the icon of the other (the tail's or the unicorn's, or the ear's), not at more
// of what is on already; with a missing piece's panel open it points into that panel.
TEST(ConeDecorating, LeftAloneTheHintLeadsToWhatTheFirstNextButtonStillWaitsFor) {
    struct Case {
        const char* name;
        const char* open;        // the icon opened first
        const char* piece;       // and the piece chosen there
        const char* then_open;   // a missing piece's icon then opened, or nothing
        std::vector<std::string> handlers;  // what a tap on the thing the hint shows does: one of these
    };
    const Case cases[] = {
        {"an ear on", "Ear-Icon", "Ear-8", nullptr, {"tail_icon_btn", "unicorn_icon_btn"}},
        {"a tail on", "Tail-Icon", "Tail-3", nullptr, {"ear_icon_btn"}},
        {"a unicorn piece on", "Unicorn-icon", "Unicorn-2", nullptr, {"ear_icon_btn"}},
        {"an ear on, the tail panel open", "Ear-Icon", "Ear-8", "Tail-Icon", {"tail_panel_work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConeDecorating g;
        g.icons_in();
        EXPECT_TRUE(g->stage().offers().marked().empty()) << "nothing is missing before either";
        g.open(c.open);
        g.choose(c.piece);
        if (c.then_open) g.open(c.then_open);
        const std::string handler = g.hinted_handler(8);
        EXPECT_TRUE(std::find(c.handlers.begin(), c.handlers.end(), handler) != c.handlers.end()) << "the hint shows " << handler;
    }
}

TEST(ConeDecorating, ATailOrUnicornPieceAloneBringsNoNextButton) {
    ConeDecorating g;
    g.icons_in();
    g.open("Tail-Icon");
    g.choose("Tail-3");
    g.open("Unicorn-icon");
    g.choose("Unicorn-4");
    g->wait(2);
    EXPECT_TRUE(g.parked("Next_Button"));
}

// The first next button goes dead at once and sparkles; the icons and panels of the unicorn
// stage go, and the five jars come in one after the other.
TEST(ConeDecorating, TheFirstNextButtonBringsTheJars) {
    ConeDecorating g;
    g.icons_in();
    g.open("Ear-Icon");
    g.choose("Ear-4");
    g.open("Tail-Icon");
    g.choose("Tail-1");
    g->wait(1.1);
    g.tap("Next_Button");
    EXPECT_FALSE(g.find("Next_Button").button().enabled);
    EXPECT_TRUE(g.find("Sparkles").particles().playing);
    g->wait(0.25);
    EXPECT_TRUE(g.any("Tail-Icon").active_self());
    EXPECT_TRUE(g.any("Tail_Panel").active_self());
    g->wait(0.1);
    EXPECT_FALSE(g.any("Tail-Icon").active_self());
    for (const char* p : unicorn_panels) EXPECT_FALSE(g.any(p).active_self()) << p;

    struct Jar {
        const char* name;
        double starts;  // seconds after the tap
        Vec2 at;
    };
    const Jar jars[] = {{"Fruit_Jar", 0.8, {-0.91f, 2.24f}},
                        {"Ice_Cream_Candy", 1.1, {0.68f, 2.24f}},
                        {"Candy_Jar", 1.4, {-2.45f, 2.24f}},
                        {"Sprinkle_Jar", 1.7, {2.3f, 2.24f}},
                        {"Syrup_Jar", 2.0, {-2.3f, 0.64f}}};
    double now = 0.35;
    for (const Jar& j : jars) {
        g->wait(j.starts - 0.05 - now);
        EXPECT_FALSE(g.find(j.name).button().enabled) << j.name << " not yet";
        g->wait(0.1);
        EXPECT_TRUE(g.find(j.name).button().enabled) << j.name;
        now = j.starts + 0.05;
    }
    g->wait(1.1);
    for (const Jar& j : jars) expect_at(g.find(j.name), j.at);
    EXPECT_GE(g.find("Next_Button").position().x, 14.0f);
    EXPECT_GE(g.find("Unicorn-icon").position().x, 14.0f) << "beyond every window's view";
    EXPECT_LE(g.find("Ear-Icon").position().x, -14.0f);
}

// A jar shows its own panel alone and sweeps it; it disarms a topping picked before.
TEST(ConeDecorating, AJarOpensItsPanelAloneAndDisarmsThePickedTopping) {
    struct Case {
        const char* jar;
        const char* panel;
        const char* scroll;
    };
    const Case cases[] = {{"Fruit_Jar", "Fruit_Panel", "Fruit_Scroll"},
                          {"Ice_Cream_Candy", "Ice_Cream_Item_Panel", "Ice_Cream_Item_Scroll"},
                          {"Candy_Jar", "Candy_Panel", "Candy_Scroll"},
                          {"Sprinkle_Jar", "Sprinkle_Panel", "Sprinkle_Scroll"},
                          {"Syrup_Jar", "Syrup_Panel", "Syrup_Scroll"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jar);
        ConeDecorating g;
        g.to_toppings();
        g.open("Candy_Jar");
        g.tap("Candy_Star");
        EXPECT_TRUE(g.scene().object_helper);
        EXPECT_TRUE(g.find("Indication1").sprite().visible);
        const int swishes = g.plays("Panel_Sound");
        g.tap(c.jar);
        EXPECT_EQ(g.plays("Panel_Sound"), swishes + 1) << "the panel opens with a swish";
        EXPECT_FALSE(g.scene().object_helper);
        EXPECT_FALSE(g.find("Indication1").sprite().visible);
        for (const char* p : topping_panels) EXPECT_EQ(g.any(p).active_self(), std::string(p) == c.panel) << p;
        g->wait(1.6);
        EXPECT_FLOAT_EQ(scroll_position(g.find(c.scroll)), 1.0f);
    }
}

// A candy, fruit, sprinkle or syrup item is only picked: the template shows it and the hint
// shows; every tap on the cone then drops one more copy where the finger is.
TEST(ConeDecorating, PickedToppingsAreDroppedAsOftenAsTheChildTaps) {
    struct Case {
        const char* jar;
        const char* item;
    };
    const Case cases[] = {{"Candy_Jar", "Candy_Lolly"},
                          {"Fruit_Jar", "Fruit_Cherry"},
                          {"Sprinkle_Jar", "Sprinkle_Hearts"},
                          {"Syrup_Jar", "Syrup_Caramel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ConeDecorating g;
        g.to_toppings();
        g.open(c.jar);
        const int chimes = g.plays("Topping_Sound");
        g.tap(c.item);
        EXPECT_EQ(g.plays("Topping_Sound"), chimes + 1) << "the pick chimes";
        EXPECT_EQ(g.any("Main_Object1").sprite().sprite, c.item);
        EXPECT_EQ(g.placed("Objects_Container"), 0u) << "picking drops nothing";
        const Vec2 taps[] = {{0, -0.6f}, {0.5f, -1.1f}, {-0.4f, -0.3f}, {0.1f, -2.0f}, {0, -0.6f}, {-1.2f, 1.2f}, {1.3f, -3.0f}};
        std::size_t n = 0;
        for (const Vec2 at : taps) {
            g.find("Indication1").sprite().visible = true;
            g.tap_at(at);
            ++n;
            ASSERT_EQ(g.placed("Objects_Container"), n);
            stage::StageObject& copy = g.find("Objects_Container").child(n - 1);
            EXPECT_EQ(copy.sprite().sprite, c.item);
            EXPECT_EQ(copy.sprite().order, 12);
            expect_at(copy, at, "where the finger went down");
            EXPECT_FALSE(g.find("Indication1").sprite().visible) << "the hint goes with each drop";
        }
        EXPECT_EQ(g.plays("Down_Sound"), static_cast<int>(n));
        EXPECT_EQ(g.plays("Topping_Sound"), chimes + 1) << "a drop does not chime";
        EXPECT_TRUE(g.scene().object_helper) << "a drop does not disarm";
        g->wait(1.2);
        stage::StageObject& last = g.find("Objects_Container").child(n - 1);
        EXPECT_NEAR(last.world_scale().x, 0.8f, 1e-3f);
        EXPECT_NEAR(last.world_scale().y, 0.8f, 1e-3f);
    }
}

// A tap on the cone before any topping is picked, or after a jar was opened and before a new
// pick, drops nothing and brings no next button.
TEST(ConeDecorating, ATapWithNothingPickedDoesNothing) {
    ConeDecorating g;
    g.tap_at({0, -0.6f});
    g.to_toppings();
    g.tap_at({0, -0.6f});
    g.open("Sprinkle_Jar");
    g.tap_at({0.3f, -1.0f});
    g.tap("Sprinkle_Rainbow");
    g.open("Fruit_Jar");
    g.find("Indication1").sprite().visible = true;
    g.tap_at({0.3f, -1.0f});
    g->wait(1.2);
    EXPECT_EQ(g.placed("Objects_Container"), 0u);
    EXPECT_EQ(g.plays("Down_Sound"), 0);
    EXPECT_TRUE(g.parked("Next_Button1"));
    EXPECT_FALSE(g.find("Next_Button1").button().enabled);
    EXPECT_TRUE(g.find("Indication1").sprite().visible) << "a tap that drops nothing leaves the hint";
}

// Every dropped copy sends the second next button to the same place again.
TEST(ConeDecorating, EveryDropCallsTheSecondNextButtonAgain) {
    ConeDecorating g;
    g.to_toppings();
    g.open("Candy_Jar");
    g.tap("Candy_Heart");
    g.tap_at({0, -0.5f});
    EXPECT_TRUE(g.find("Next_Button1").button().enabled) << "live as it starts to move";
    g->wait(1.1);
    stage::StageObject& next = g.find("Next_Button1");
    expect_at(next, {2.34f, 0.85f});
    for (const Vec2 away : {Vec2{1.9f, 0}, Vec2{14, 0.85f}}) {
        next.set_position({away.x, away.y, 0});
        g.tap_at({0.2f, -0.8f});
        g->wait(1.1);
        expect_at(next, {2.34f, 0.85f}, "back at its place");
    }
}

// An ice cream item is put on at once and replaces the one before; it arms nothing.
TEST(ConeDecorating, AnIceCreamItemReplacesTheOneBefore) {
    ConeDecorating g;
    g.to_toppings();
    g.open("Ice_Cream_Candy");
    g.choose("Ice_Cream-2");
    EXPECT_EQ(g.piece("Ice_Cream_Container").sprite().sprite, "Ice_Cream-2");
    g.choose("Ice_Cream-5");
    stage::StageObject& item = g.piece("Ice_Cream_Container");
    EXPECT_EQ(item.sprite().sprite, "Ice_Cream-5");
    EXPECT_EQ(item.sprite().order, 10);
    EXPECT_NEAR(item.scale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(item.local_position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(item.local_position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(g.scene().object_helper);
    g.tap_at({0, -0.6f});
    EXPECT_EQ(g.placed("Objects_Container"), 0u);
    EXPECT_EQ(g.placed("Ice_Cream_Container"), 1u);
}

// The second next button puts the ice cream into the cone, celebrates and, half a second later,
// carries the cone with everything on it into the tasting scene.
TEST(ConeDecorating, TheSecondNextButtonCarriesTheDecoratedCone) {
    ConeDecorating g("cone-3", "flavour-5");
    g.to_toppings();
    g.open("Ice_Cream_Candy");
    g.choose("Ice_Cream-1");
    g.open("Syrup_Jar");
    g.tap("Syrup_Blueberry");
    for (const Vec2 at : {Vec2{0, -0.8f}, Vec2{0.3f, -1.3f}, Vec2{-0.2f, -0.4f}}) g.tap_at(at);
    g->wait(1.2);
    const Vec3 ice_at = g.find("Ice_Cream").position();
    const int wins = g.plays("Winning_Sound");
    g.tap("Next_Button1");
    EXPECT_EQ(g.find("Ice_Cream").parent(), &g.find("Cone"));
    EXPECT_NEAR(g.find("Ice_Cream").position().y, ice_at.y, 1e-4f) << "where it was";
    EXPECT_EQ(g.plays("Winning_Sound"), wins + 1);
    EXPECT_TRUE(g.find("Sparkles").particles().playing);
    g->wait(0.4);
    EXPECT_EQ(g.stage().current_scene(), 11);
    g->wait(0.2);
    ASSERT_EQ(g.stage().current_scene(), 12);
    stage::StageObject& cone = g.find("Cone");
    EXPECT_EQ(cone.sprite().sprite, "cone-3 1");
    EXPECT_EQ(g.find("Ice_Cream").sprite().sprite, "flavour-5");
    EXPECT_EQ(g.find("Ear_Container").child_count(), 1u);
    EXPECT_EQ(g.find("Ear_Container").child(0).sprite().sprite, "Ear-7");
    EXPECT_EQ(g.find("Tail_Container").child(0).sprite().sprite, "Tail-2");
    EXPECT_EQ(g.find("Ice_Cream_Container").child(0).sprite().sprite, "Ice_Cream-1");
    EXPECT_EQ(g.find("Objects_Container").child_count(), 3u);
    EXPECT_EQ(g.stage().try_find("Decorate_Area"), nullptr) << "nothing else comes along";
    for (stage::StageObject* o : g.stage().objects()) {
        const stage::StageObject* root = o;
        while (root->parent()) root = root->parent();
        EXPECT_TRUE(root == &cone || o->survives() || root->survives()) << o->name() << " came along by itself";
    }
    EXPECT_EQ(g.interstitials(), 0);
}

// The back key leads to the machine scene.
TEST(ConeDecorating, TheBackKeyLeadsToTheMachineScene) {
    ConeDecorating g;
    g->back(2);
    g->step_frames(1);
    EXPECT_EQ(g.stage().current_scene(), 10);
}

// Where toppings go, a press reaches the decorating surface and nothing else; no jar, icon,
// panel or button of either stage takes taps there.
TEST(ConeDecorating, TheDecoratingSurfaceIsOnTopWhereToppingsGo) {
    ConeDecorating g("cone-7");
    g.icons_in();
    g.open("Ear-Icon");
    g.choose("Ear-1");
    g.open("Unicorn-icon");
    g.choose("Unicorn-2");
    g->wait(1.1);
    const stage::Bounds area = g.find("Decorate_Area").collider_bounds();
    auto nothing_else_there = [&](const char* when) {
        for (stage::StageObject* o : g.stage().objects()) {
            if (o->name() == "Decorate_Area" || !o->active() || !o->has_collider() || !o->collider().enabled) continue;
            const stage::Bounds b = o->collider_bounds();
            const bool overlaps = b.min.x < area.max.x && b.max.x > area.min.x && b.min.y < area.max.y && b.max.y > area.min.y;
            EXPECT_FALSE(overlaps) << when << ": " << o->name();
        }
    };
    nothing_else_there("the unicorn stage");
    g.tap("Next_Button");
    g->wait(3.2);
    g.open("Candy_Jar");
    nothing_else_there("the topping stage");
    for (const Vec2 at : {Vec2{0, -0.8f}, Vec2{-1.5f, 1.5f}, Vec2{1.5f, -3.1f}, Vec2{-0.545f, -3.0f}})
        EXPECT_EQ(g.stage().hit_test(at), &g.find("Decorate_Area")) << at.x << ", " << at.y;
    EXPECT_TRUE(area.contains(g.find("Ear_Container").child(0).renderer_bounds().center())) << "the ears";
}

// The first next button goes dead as it is tapped: a second tap in the moment before it flies off
// starts nothing again (the sparkles play on from the first tap).
TEST(ConeDecorating, ASecondTapOnTheFirstNextButtonIsLost) {
    for (double again : {0.05, 0.25}) {
        SCOPED_TRACE(again);
        ConeDecorating g;
        g.icons_in();
        g.open("Ear-Icon");
        g.choose("Ear-3");
        g.open("Tail-Icon");
        g.choose("Tail-4");
        g->wait(1.1);
        g.tap("Next_Button");
        g->wait(again);
        const stage::Vec2 at = g.find("Next_Button").collider_bounds().center();
        ASSERT_LT(at.x, 2.8f) << "still in view";
        g.tap_at(at);
        EXPECT_NEAR(g.find("Sparkles").particles().played_for, again + 4.0 / 60, 0.02);
        g->wait(3.2);
        EXPECT_GE(g.find("Next_Button").position().x, 14.0f);
        expect_at(g.find("Syrup_Jar"), {-2.3f, 0.64f});
    }
}

// Tapped twice, the second next button still leads into the tasting scene once, with one cone.
TEST(ConeDecorating, ASecondTapOnTheSecondNextButtonLeadsOnOnce) {
    ConeDecorating g("cone-2");
    g.to_toppings();
    g.open("Fruit_Jar");
    g.tap("Fruit_Kiwi");
    g.tap_at({0.1f, -0.7f});
    g->wait(1.1);
    g.tap("Next_Button1");
    g->wait(0.3);
    g.tap("Next_Button1");
    g->wait(0.25);
    ASSERT_EQ(g.stage().current_scene(), 12);
    g->wait(1);
    EXPECT_EQ(g.stage().current_scene(), 12) << "the second tap's routine went with its scene";
    int cones = 0;
    for (stage::StageObject* o : g.stage().objects()) cones += o->name() == "Cone";
    EXPECT_EQ(cones, 1);
    EXPECT_EQ(g.find("Objects_Container").child_count(), 1u);
    EXPECT_EQ(g->log_count("error"), 0);
}

// The back key in the middle of either stage, or in the half second after the second next
// button, leads to the machine scene and takes nothing of this scene along.
TEST(ConeDecorating, TheBackKeyMidStageLeavesTheConeBehind) {
    enum class When { PanelSweeping, ToppingArmed, AfterTheSecondNext };
    for (When when : {When::PanelSweeping, When::ToppingArmed, When::AfterTheSecondNext}) {
        SCOPED_TRACE(static_cast<int>(when));
        ConeDecorating g;
        if (when == When::PanelSweeping) {
            g.icons_in();
            g.tap("Ear-Icon");
            g->wait(0.7);
        } else {
            g.to_toppings();
            g.open("Sprinkle_Jar");
            g.tap("Sprinkle_Dots");
            g.tap_at({0, -0.6f});
            g.tap_at({0.4f, -1.4f});
            if (when == When::AfterTheSecondNext) {
                g->wait(1.1);
                g.tap("Next_Button1");
                g->wait(0.2);
            }
        }
        g->back(1);
        g->step_frames(1);
        ASSERT_EQ(g.stage().current_scene(), 10);
        g->wait(1);
        EXPECT_EQ(g.stage().current_scene(), 10) << "nothing leads on from the scene left";
        for (const char* name : {"Cone", "Ice_Cream", "Objects_Container", "Main_Object1"})
            EXPECT_EQ(g.stage().try_find(name), nullptr) << name;
        EXPECT_EQ(g->log_count("error"), 0);
    }
}
