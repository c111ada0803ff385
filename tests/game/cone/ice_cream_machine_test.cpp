#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/cone/machine_game.h"
#include "game/frame/game_manager.h"
#include "support/checks.h"

using game::GameManager;
using scene_testing::MachineGame;

namespace {

using testing_support::expect_at;

// The cut fruit on the board for each value of GameManager's fruit.
const std::vector<const char*> board_fruits = {"Apple_Cut", "Blueberry_Cut", "Kiwi_Cut",
                                               "Pineapple_Cut", "Raspberry_Cut", "Grapes_Cut"};

}  // namespace

// Half a second in, the bowl comes onto the table, pulsing and ready to be dragged.
TEST(MachineOpening, TheBowlComesInAndCanBeDragged) {
    MachineGame g;
    g->wait(0.45);
    EXPECT_FALSE(g.draggable("Bowl"));
    EXPECT_FALSE(g.pulsing("Bowl"));
    g->wait(0.1);
    EXPECT_TRUE(g.draggable("Bowl"));
    EXPECT_TRUE(g.pulsing("Bowl"));
    g->wait(1.0);
    expect_at(g.find("Bowl").position().xy(), -1.83f, -2.53f, "the bowl on the table");
    EXPECT_FALSE(g.any("Bowl_Indication").active_self());
    EXPECT_FALSE(g.draggable("Board"));
    for (const char* name : {"Flavour_Button", "Machine_Button", "Machine_Handle1"})
        EXPECT_FALSE(g.find(name).button().enabled) << name;
}

// Held, the bowl or the board stops pulsing and its mark shows; let go away from the mark it
// goes back to where it was picked up, pulses again and the mark hides.
TEST(MachineDrag, BowlAndBoardLetGoOutsideTheirMarkGoBackAndPulse) {
    struct Case {
        const char* object;
        const char* mark;
    };
    for (const Case& c : {Case{"Bowl", "Bowl_Indication"}, Case{"Board", "Board_Ind"}}) {
        SCOPED_TRACE(c.object);
        MachineGame g;
        g.bowl_ready();
        if (std::string(c.object) == "Board") g.poured();
        const stage::Vec2 at = g.find(c.object).position().xy();
        g->press_at(at);
        EXPECT_FALSE(g.pulsing(c.object));
        EXPECT_TRUE(g.any(c.mark).active_self());
        g->move_to({0.5f, -0.5f}, 6);
        EXPECT_TRUE(g.any(c.mark).active_self());
        g->release();
        expect_at(g.find(c.object).position().xy(), at.x, at.y, "back where it was picked up");
        EXPECT_TRUE(g.pulsing(c.object));
        EXPECT_FALSE(g.any(c.mark).active_self());
        EXPECT_TRUE(g.draggable(c.object));

        g.drop(c.object, c.mark);
        EXPECT_FALSE(g.draggable(c.object)) << "taken on its mark";
        EXPECT_FALSE(g.any(c.mark).active_self());
    }
}

// The bowl tips over the hopper, the mix pours for two seconds and shrinks away, the bowl rights
// itself and leaves, and the board comes in with the fruit cut in the scene before.
TEST(MachinePouring, TheMixPoursThenTheBoardComesWithTheChosenFruit) {
    for (int fruit = 0; fruit <= 7; ++fruit) {
        SCOPED_TRACE(fruit);
        MachineGame g(fruit);
        g.bowl_ready();
        g.drop("Bowl", "Bowl_Indication");
        g->wait(0.45);
        EXPECT_FALSE(g.find("Mixer_Particle").particles().playing);
        g->wait(0.1);
        EXPECT_TRUE(g.find("Mixer_Particle").particles().playing);
        EXPECT_EQ(g.plays("Pouring_Sound"), 1);
        g->wait(0.5);
        expect_at(g.find("Bowl").position().xy(), -0.06f, 3.69f, "the bowl over the hopper");
        EXPECT_NEAR(g.find("Bowl").rotation().z, -42.85f, 1e-2f);
        g->wait(1.5);
        EXPECT_FALSE(g.find("Mixer_Particle").particles().playing);
        EXPECT_NEAR(g.find("Mixing").scale().x, 0, 1e-3f);
        EXPECT_NEAR(g.find("Mixing").scale().y, 0, 1e-3f);
        g->wait(0.5);
        EXPECT_LT(g.find("Bowl").rotation().z, -1) << "righting itself";
        EXPECT_NEAR(g.find("Bowl").position().x, -0.06f, 1e-3f) << "not leaving yet";
        g->wait(0.9);
        for (const char* on_board : board_fruits) EXPECT_FALSE(g.any(on_board).active_self()) << on_board;
        EXPECT_FALSE(g.draggable("Board"));
        g->wait(0.1);
        for (std::size_t i = 0; i < board_fruits.size(); ++i)
            EXPECT_EQ(g.any(board_fruits[i]).active_self(), static_cast<int>(i) + 1 == fruit) << board_fruits[i];
        EXPECT_TRUE(g.draggable("Board"));
        EXPECT_TRUE(g.pulsing("Board"));
        EXPECT_NEAR(g.find("Bowl").rotation().z, 0, 1e-2f);
        g->wait(1.0);
        EXPECT_NEAR(g.find("Bowl").position().x, 10, 1e-3f) << "gone to the right, clear of the pause button";
        expect_at(g.find("Board").position().xy(), -1.69f, -2.72f, "the board on the table");
    }
}

// The board tips the fruit in: its own particle effect drops the pieces with the sound; the
// fruit goes, the board rights itself and leaves in depth, and the cone row shows.
// The pause button on the screen's top left stays clear of what tips over the hopper: the bowl
// and the board, held over their marks and pouring, frame by frame, and the streams they pour.
TEST(MachinePouring, NothingTippedOverTheHopperCoversThePauseButton) {
    MachineGame g;
    const stage::Bounds pause = g.find("PauseBtn").renderer_bounds();
    auto expect_clear = [&](const char* name, const char* when) {
        const stage::StageObject* o = g.stage().try_find(name);
        if (!o || !o->has_sprite()) return;
        const stage::Bounds b = o->renderer_bounds();
        EXPECT_FALSE(b.min.x < pause.max.x && pause.min.x < b.max.x && b.min.y < pause.max.y && pause.min.y < b.max.y)
            << name << " " << when << ": x " << b.min.x << ".." << b.max.x << ", y " << b.min.y << ".." << b.max.y;
    };
    auto pour = [&](const char* tool, const char* mark, const char* stream, double seconds) {
        g->press_at(g.find(tool).position().xy());
        expect_clear(mark, "shown as the tool is held");
        g.drop(tool, mark);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            g->step_frames(1);
            expect_clear(tool, "tipped over the hopper");
            const stage::StageObject& s = g.find(stream);
            if (s.particles().playing) {
                EXPECT_GT(s.position().x - pause.max.x, 0.5f) << stream << " pours beside the pause button";
            }
        }
    };
    g.bowl_ready();
    pour("Bowl", "Bowl_Indication", "Mixer_Particle", 5.1);
    pour("Board", "Board_Ind", "1", 3.6);
}

TEST(MachineFruit, TheBoardDropsTheFruitAndTheConeRowShows) {
    for (int fruit = 0; fruit <= 6; ++fruit) {
        SCOPED_TRACE(fruit);
        MachineGame g(fruit);
        g.bowl_ready();
        g.poured();
        g.drop("Board", "Board_Ind");
        g->wait(1.0);
        expect_at(g.find("Board").position().xy(), -0.15f, 3.76f, "the board over the hopper");
        EXPECT_NEAR(g.find("Board").rotation().z, -27.4f, 1e-2f);
        for (int drop = 1; drop <= 6; ++drop)
            EXPECT_EQ(g.find(std::to_string(drop)).particles().playing, drop == fruit) << "drop " << drop;
        EXPECT_EQ(g.plays("Drop_Sound"), 1) << "the sound plays for any fruit";
        EXPECT_TRUE(g.find("Fruits").active_self());
        g->wait(1.05);
        for (int drop = 1; drop <= 6; ++drop) EXPECT_FALSE(g.find(std::to_string(drop)).particles().playing);
        EXPECT_FALSE(g.any("Fruits").active_self());
        g->wait(0.5);
        EXPECT_LT(g.find("Board").rotation().z, -1) << "righting itself";
        EXPECT_FALSE(g.any("Cone_Selection").active_self());
        g->wait(1.0);
        EXPECT_TRUE(g.any("Cone_Selection").active_self());
        EXPECT_NEAR(g.find("Board").rotation().z, 0, 1e-2f);
        g->wait(0.5);
        const stage::Vec3 board = g.any("Board").position();
        EXPECT_NEAR(board.z, -10, 1e-3f);
        expect_at(board.xy(), -0.15f, 3.76f, "the board leaves in depth only");
        EXPECT_NEAR(g.any("Board").sprite().color.a, 0, 1e-3f) << "and out of sight";
        EXPECT_FALSE(g.any("Board").active()) << "and put away";
        const stage::Vec2 pause = g.find("PauseBtn").collider_bounds().center();
        EXPECT_EQ(g.stage().hit_test(pause), &g.find("PauseBtn")) << "nothing left over the pause button";
    }
}

// Each arrow tap moves the row exactly one stop, with the right arrow towards -37 and the left
// one back towards 0; at either end its arrow does nothing.
TEST(ConeRow, OneTapOneStopAndNothingPastEitherEnd) {
    MachineGame g;
    g.up_to_the_cones();
    EXPECT_EQ(g.row_x(), 0.0f);
    g.tap("Cone_Left");
    g->wait(0.4);
    EXPECT_EQ(g.row_x(), 0.0f) << "the left arrow at the first cone";
    for (std::size_t i = 1; i < game::cone_row_stops.size(); ++i) {
        g.tap("Cone_Right");
        g->wait(0.4);
        EXPECT_EQ(g.row_x(), game::cone_row_stops[i]) << "stop " << i;
        EXPECT_EQ(g.find("Cone_Container").position().x, game::cone_row_stops[i]) << "local x is world x";
    }
    g.tap("Cone_Right");
    g->wait(0.4);
    EXPECT_EQ(g.row_x(), -37.0f) << "the right arrow at the last cone";
    for (std::size_t i = game::cone_row_stops.size() - 1; i-- > 0;) {
        g.tap("Cone_Left");
        g->wait(0.4);
        EXPECT_EQ(g.row_x(), game::cone_row_stops[i]) << "stop " << i;
    }
}

// While the row slides (or rests anywhere but on a stop) the arrows do nothing: a second tap
// does not push it past the next stop, nor back.
TEST(ConeRow, ArrowsDoNothingWhileTheRowIsBetweenStops) {
    struct Case {
        const char* first;
        const char* second;
        float start, end;
    };
    const Case cases[] = {{"Cone_Right", "Cone_Right", 0.0f, -5.69f},
                          {"Cone_Right", "Cone_Left", 0.0f, -5.69f},
                          {"Cone_Left", "Cone_Left", -11.79f, -5.69f},
                          {"Cone_Left", "Cone_Right", -11.79f, -5.69f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        MachineGame g;
        g.up_to_the_cones();
        while (g.row_x() != c.start) {
            g.tap("Cone_Right");
            g->wait(0.4);
        }
        g.tap(c.first);
        g->step_frames(1);
        EXPECT_NE(g.row_x(), c.start);
        EXPECT_NE(g.row_x(), c.end) << "still sliding";
        g->press_at(g.find(c.second).collider_bounds().center());
        g->release();
        g->wait(0.4);
        EXPECT_EQ(g.row_x(), c.end);
    }
    MachineGame g;
    g.up_to_the_cones();
    g.any("Cone_Container").set_local_position({-5.7f, 0, 0});
    for (const char* arrow : {"Cone_Right", "Cone_Left"}) {
        g.tap(arrow);
        g->wait(0.4);
        EXPECT_EQ(g.row_x(), -5.7f) << arrow << ": near a stop is not on it";
    }
}

// The cone tapped is remembered by the sprite it shows; the cone in the machine takes that
// name with " 1" on itself and its second child and "-back" on its first, at that cone's place,
// and the flavour button comes alive.
TEST(ConeChoice, TheTappedConeStandsInTheMachine) {
    struct Case {
        int cone;
        float x, y;
    };
    const Case cases[] = {{1, 0.027f, 0.05f}, {2, 0.027f, -0.08f}, {3, 0.027f, -0.24f}, {4, 0.027f, 0.1f},
                          {5, 0.027f, -0.05f}, {6, 0.027f, 0.07f}, {7, 0.027f, -0.29f}};
    // The ice cream comes out of one nozzle: it stands at one x whatever the cone, the first's.
    std::optional<float> under_the_nozzle;
    for (const Case& c : cases) {
        const std::string name = "cone-" + std::to_string(c.cone);
        SCOPED_TRACE(name);
        GameManager::Instance().cone = "before";
        MachineGame g;
        g.up_to_the_cones();
        for (int i = 1; i < c.cone; ++i) {
            g.tap("Cone_Right");
            g->wait(0.4);
        }
        g.tap(name);
        EXPECT_EQ(GameManager::Instance().cone, name);
        g->wait(0.25);
        EXPECT_TRUE(g.any("Cone_Selection").active_self());
        EXPECT_FALSE(g.any("Cone").active_self());
        g->wait(0.1);
        EXPECT_FALSE(g.any("Cone_Selection").active_self());
        stage::StageObject& cn = g.find("Cone");
        EXPECT_EQ(cn.sprite().sprite, name + " 1");
        EXPECT_EQ(cn.child(0).sprite().sprite, name + "-back");
        EXPECT_EQ(cn.child(1).sprite().sprite, name + " 1");
        expect_at(cn.local_position().xy(), c.x, c.y, "its place in the holder");
        const float swirl_x = g.any("Ice_Cream").renderer_bounds().center().x;
        if (!under_the_nozzle) under_the_nozzle = swirl_x;
        EXPECT_NEAR(swirl_x, *under_the_nozzle, 0.02f) << "the ice cream leaves the nozzle where it does for the first cone";
        EXPECT_NEAR(cn.renderer_bounds().center().x, swirl_x, 0.05f) << "the cone stands under it";
        EXPECT_TRUE(g.find("Flavour_Button").button().enabled);
        EXPECT_TRUE(g.pulsing("Flavour_Button"));
    }
}

// What counts is the sprite the pressed cone shows, not its object's name; a name that is not
// one of the seven leaves the cone where the scene stands it.
TEST(ConeChoice, TheStoredNameIsThePressedConesSprite) {
    struct Case {
        const char* shows;
        float x, y;
    };
    for (const Case& c : {Case{"cone-6", 0.027f, 0.07f}, Case{"cone-8", 0.027f, 0.05f}}) {
        SCOPED_TRACE(c.shows);
        MachineGame g;
        g.up_to_the_cones();
        g.find("cone-1").sprite().sprite = c.shows;
        g.any("Cone").set_local_position({0.027f, 0.05f, 0});
        g.tap("cone-1");
        g->wait(0.35);
        EXPECT_EQ(GameManager::Instance().cone, c.shows);
        EXPECT_EQ(g.find("Cone").sprite().sprite, std::string(c.shows) + " 1");
        expect_at(g.find("Cone").local_position().xy(), c.x, c.y, "the cone's place");
    }
}

// A cone tapped twice before the row closes still leaves one pulse on the flavour button, which
// its tap takes away; the same for a flavour tapped twice and the machine's button.
TEST(ConeChoice, ADoubleTapLeavesNoPulseBehind) {
    MachineGame g;
    g.up_to_the_cones();
    g.tap("cone-1");
    g.tap("cone-1");
    g->wait(0.4);
    g.flavours_open();
    EXPECT_FALSE(g.pulsing("Flavour_Button"));
    g.tap("flavour-2");
    g.tap("flavour-2");
    g->wait(0.4);
    g.machine_on();
    EXPECT_FALSE(g.pulsing("Machine_Button"));
}

// The flavour button opens the panel and goes quiet; the flavour tapped is remembered by its
// sprite, the ice cream in the machine shows its "-copy", and the machine's button comes alive.
TEST(FlavourChoice, TheTappedFlavourGoesIntoTheMachine) {
    for (int flavour = 1; flavour <= 5; ++flavour) {
        const std::string name = "flavour-" + std::to_string(flavour);
        SCOPED_TRACE(name);
        MachineGame g;
        g.up_to_the_cones();
        g.cone_chosen(2);
        EXPECT_FALSE(g.any("Flavour_Selection").active_self());
        g.flavours_open();
        EXPECT_TRUE(g.any("Flavour_Selection").active_self());
        EXPECT_FALSE(g.pulsing("Flavour_Button"));
        EXPECT_FALSE(g.find("Flavour_Button").button().enabled);
        EXPECT_FALSE(g.find("Machine_Button").button().enabled);

        g.tap(name);
        EXPECT_EQ(GameManager::Instance().flavour, name);
        EXPECT_EQ(g.find("Ice_Cream").sprite().sprite, name + "-copy");
        EXPECT_FALSE(g.find("Ice_Cream").sprite().visible) << "not before the handle is pulled";
        g->wait(0.25);
        EXPECT_TRUE(g.any("Flavour_Selection").active_self());
        g->wait(0.1);
        EXPECT_FALSE(g.any("Flavour_Selection").active_self());
        EXPECT_TRUE(g.find("Machine_Button").button().enabled);
        EXPECT_TRUE(g.pulsing("Machine_Button"));
    }
}

// The machine's button lights up and hands over to the handle; pulled, the handle goes down,
// the lamp lights and the ice cream shows while the holder lowers the cone for three seconds;
// the handle comes back up, and half a second later the next button comes in with the winning
// sound and sparkles.
TEST(MachineHandle, ThePulledHandleFillsTheConeAndTheNextButtonComes) {
    MachineGame g;
    g.add_ad_service();
    g.up_to_the_cones();
    g.cone_chosen(3);
    g.flavours_open();
    g.flavour_chosen(4);
    EXPECT_FALSE(g.find("Machine_Handle1").button().enabled);
    g.machine_on();
    EXPECT_EQ(g.find("Machine_Button").sprite().sprite, "on button");
    EXPECT_FALSE(g.find("Machine_Button").button().enabled);
    EXPECT_FALSE(g.pulsing("Machine_Button"));
    EXPECT_TRUE(g.find("Machine_Handle1").button().enabled);
    EXPECT_TRUE(g.pulsing("Machine_Handle1"));

    EXPECT_FALSE(g.any("Machine_Light").active_self());
    g.tap("Machine_Handle1");
    EXPECT_TRUE(g.any("Machine_Light").active_self());
    EXPECT_TRUE(g.find("Ice_Cream").sprite().visible);
    EXPECT_FALSE(g.find("Machine_Handle1").button().enabled);
    EXPECT_FALSE(g.pulsing("Machine_Handle1"));
    EXPECT_FALSE(g.find("Machine_Handle1").sprite().visible);
    EXPECT_TRUE(g.find("Machine_Handle2").sprite().visible);
    g->wait(1.5);
    EXPECT_NEAR(g.find("Machine_Part1").position().y, (-0.9f - 1.61f) / 2, 0.03f) << "lowered evenly";
    g->wait(1.45);
    EXPECT_FALSE(g.find("Machine_Handle1").sprite().visible);
    g->wait(0.1);
    EXPECT_NEAR(g.find("Machine_Part1").position().y, -1.61f, 1e-3f);
    EXPECT_TRUE(g.find("Machine_Handle1").sprite().visible);
    EXPECT_FALSE(g.find("Machine_Handle2").sprite().visible);
    EXPECT_EQ(g.plays("Winning_Sound"), 0);
    g->wait(0.5);
    EXPECT_EQ(g.plays("Winning_Sound"), 1);
    EXPECT_TRUE(g.find("Sparkles").particles().playing);
    EXPECT_TRUE(g.find("Next_Button").button().enabled);
    g->wait(1.05);
    expect_at(g.find("Next_Button").position().xy(), 2.56f, 4.16f, "the next button in");
    EXPECT_TRUE(g.any("Machine_Light").active_self()) << "the lamp stays lit";
    EXPECT_TRUE(g.find("Ice_Cream").sprite().visible);
    EXPECT_EQ(g.interstitials(), 0) << "nothing in the scene asks for an advert before the next button";
}

// The next button, once, leads to the decorating scene and asks for an advert in the step of the
// load; a second tap before it asks for neither again.
TEST(MachineNext, TheNextButtonLoadsTheDecoratingSceneWithOneAdvert) {
    for (int taps = 1; taps <= 2; ++taps) {
        SCOPED_TRACE(taps);
        MachineGame g;
        g.add_ad_service();
        g.up_to_the_next_button(5, 2);
        EXPECT_EQ(GameManager::Instance().cone, "cone-5");
        EXPECT_EQ(GameManager::Instance().flavour, "flavour-2");
        for (int i = 0; i < taps; ++i) g.tap("Next_Button");
        g->wait(0.25);
        EXPECT_EQ(g.stage().current_scene(), 10);
        EXPECT_EQ(g.interstitials(), 0);
        g->wait(0.05);
        EXPECT_EQ(g.stage().current_scene(), 11);
        EXPECT_EQ(g.interstitials(), 1) << "asked for in the step of the load";
        g->wait(0.5);
        EXPECT_EQ(g.interstitials(), 1);
    }
}

TEST(MachineBack, BackKeyLoadsTheFruitCutting) {
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        MachineGame g;
        if (stage >= 1) g.bowl_ready();
        if (stage >= 2) {
            g.poured();
            g.fruit_in();
        }
        g->back(1);
        EXPECT_EQ(g.stage().scene_name(), "Scene8");
    }
}
