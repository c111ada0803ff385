/*
 * Plays the blender stage of a mixing scene headless, a few frames at a time, and checks
 * positions, draw orders, alphas, sounds and controller flags along the way. Control runs in one
 * order: the icon opens the choice, the tapped blender arrives and can be dragged, sideways drag
 * frames fade the ingredients and bring up the mixture, its animation runs to the last picture,
 * and the finish leads to the next button. BatterGame plays this in the batter scene, while
 * BlenderGame builds a bare scene from JSON around the ice cream recipe. Waits add up from the
 * last tap, mostly to just before and just after a deadline, so changing one shifts every check
 * after it. The last test draws through SDL and compares colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/content.h"
#include "game/kitchen/mixing_game.h"
#include "game/cake/batter_mixing.h"
#include "game/cone/ice_cream_mix.h"
#include "game/frame/game_manager.h"
#include "game/frame/get_name.h"
#include "game/kitchen/blender_rules.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"
#include "support/fixture.h"

using scene_testing::BatterGame;

namespace {

// The tests expect the same alpha in all five at every step, so a layer that fades at another rate
// cannot be listed here.
constexpr const char* batter_layers[] = {"Egg_in_Bowl", "Flour_in_Bowl", "Yogurt_in_Bowl", "Bp_in_Bowl", "Milk_in_Bowl"};

// The raw alpha, compared exactly with sums of floats, so it may read a hair above 1.
float mixture_alpha(BatterGame& g) { return g.find("Mixture_in_Bowl").sprite().color.a; }
// False both before the first start and during a pause; a test that must tell the two apart also
// needs the alpha.
bool mixing(BatterGame& g) { return g.find("Mixture_in_Bowl").animator().is_playing(); }

// The blender, pressed where it stands, moved one frame at a time by dx to and fro: a stirring
// step in every frame.
class Stirring {
public:
    // Needs a blender that can already be dragged. The press stays held when this object goes, so
    // the test itself releases it. The point is read back from the game, and each later move is
    // reckoned from it.
    explicit Stirring(BatterGame& g) : g_(g) {
        g_->press_at(g_.find("Blender").position().xy());
        at_ = g_->pointer();
    }
    // The direction depends on i within this call: an even n ends about where it began, an odd n
    // ends dx to the right. steps(3) goes right, left, right and ends 0.02 over.
    void steps(int n, float dx = 0.02f) {
        for (int i = 0; i < n; ++i) {
            at_.x += (i % 2 == 0 ? dx : -dx);
            g_->move_to(at_, 1);
        }
    }
    // Stirs until the mixing is done; false if it never is.
    bool until_mixed(int most_frames = 2000) {
        // The flag is read before each frame, so no move is made once the mixing is done.
        for (int i = 0; i < most_frames && !g_.controller().helper; ++i) steps(1);
        // Read once more after the loop, so a finish on the very last frame allowed still counts.
        return g_.controller().helper;
    }
    // Repeats the last pointer target: frames pass with the blender held and no sideways change.
    void hold(int frames) { g_->move_to(at_, frames); }
    // Takes a place for the pointer, not for the blender; the two differ by the grip. The point is
    // kept, so later steps go on from there.
    void to(stage::Vec2 pointer, int frames = 1) {
        at_ = pointer;
        g_->move_to(at_, frames);
    }

private:
    // Borrowed, so the game has to be declared before the Stirring and outlive it.
    BatterGame& g_;
    stage::Vec2 at_;
};

}  // namespace

TEST(BlenderStage, TheIconOpensTheChoiceAndGoesOnPulsing) {
    BatterGame g;
    g.up_to_the_blender_icon();
    stage::StageObject& panel = g.any("Blender_Choice");
    EXPECT_EQ(g.controller().blender_bg, &panel);
    EXPECT_FALSE(panel.active_self());

    g.tap("Blender_Icon");
    EXPECT_FALSE(g.find("Blender_Icon").button().enabled) << "one tap";
    // Kept from right after the tap, because the icon must not move until the panel opens.
    const float x = g.find("Blender_Icon").position().x;
    g->wait(0.45);
    EXPECT_FALSE(panel.active_self());
    EXPECT_EQ(g.find("Blender_Icon").position().x, x);
    g->wait(0.1);
    EXPECT_TRUE(panel.active_self());
    g->wait(0.5);
    // 1.05 s have passed since the tap. The icon set off at 0.5 s on a move of one second, so it
    // has covered 0.55 of the way to x = 10.
    EXPECT_NEAR(g.find("Blender_Icon").position().x, x + (10 - x) * 0.55f, 0.05f) << "linear";
    EXPECT_TRUE(g.pulsing("Blender_Icon"));
    g->wait(0.6);
    EXPECT_FLOAT_EQ(g.find("Blender_Icon").position().x, 10);
}

TEST(BlenderStage, TheChosenBlenderComesOverTheBowlAndIsReadyAfterHalfASecond) {
    BatterGame g;
    g.choice_open();
    g.tap("Blender_Sky");
    // One static name shared by the whole process: the press writes it, and the choice reads it
    // later to pick the sprite.
    EXPECT_EQ(game::GetName::object_name, "Blender_Sky");
    g->wait(0.45);
    EXPECT_TRUE(g.any("Blender_Choice").active_self());
    g->wait(0.1);
    EXPECT_FALSE(g.any("Blender_Choice").active_self());
    EXPECT_EQ(g.find("Blender").sprite().sprite, "Blender_Sky");
    EXPECT_EQ(g.find("Blender").position().x, 14) << "it waits half a second more";
    // Counted from the tap: the panel closes at 0.5 s, the blender sets off at 1.0 s and can be
    // dragged at 1.5 s, halfway through its move. This wait ends at 1.4 s, the next at 1.5 s, and
    // the last at 2.1 s, after the arrival.
    g->wait(0.85);
    EXPECT_FALSE(g.draggable("Blender"));
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 10);
    g->wait(0.1);
    EXPECT_TRUE(g.draggable("Blender"));
    EXPECT_TRUE(g.pulsing("Blender"));
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 6) << "the whisks go behind the bowl's near side";
    g->wait(0.6);
    EXPECT_NEAR(g.find("Blender").position().x, 0.06f, 1e-3f);
    EXPECT_NEAR(g.find("Blender").position().y, -0.57f, 1e-3f);
}

// The sprite is the name the last press recorded when the choice reads it, 0.5 s after the tap;
// taps on the panel before it closes start nothing more.
TEST(BlenderStage, TheBlenderTakesTheNameLastPressedWhenTheChoiceReadsIt) {
    BatterGame g;
    g.choice_open();
    g.tap("Blender_Pink");
    g->wait(0.2);
    g.tap("Blender_Sky");
    g->wait(0.1);
    // Pressed and not released: the press alone records the name. The presses come at about 0, 0.2
    // and 0.3 s, the choice reads at 0.5 s, and the check looks at about 0.6 s.
    g->press_at(g.find("Blender_Mint").collider_bounds().center());
    g->wait(0.3);
    EXPECT_EQ(g.find("Blender").sprite().sprite, "Blender_Mint");
    g->release();
    g->wait(2);
    EXPECT_EQ(g.drags("Blender"), 1) << "brought over the bowl once";
    int pulses = 0;
    // Each match adds 1. Had the later taps started the choice again, more than one pulse could be
    // left on the blender.
    for (const auto& c : g.find("Blender").components()) pulses += c->type_name() == "ScaleBtnEffect";
    EXPECT_EQ(pulses, 1);
}

TEST(BlenderStage, HeldItHumsAndLetGoItStopsAndPulsesAgain) {
    BatterGame g;
    g.blender_ready();
    // Counted from here, since the drags that lead up to the blender play the same sound.
    const int picks = g.plays("Pick_Sound");
    Stirring stir(g);
    EXPECT_EQ(g.plays("Pick_Sound"), picks + 1);
    EXPECT_TRUE(g.find("Blender_Sound").audio().is_playing());
    EXPECT_FALSE(g.pulsing("Blender"));
    stir.steps(3);
    g->release();
    EXPECT_FALSE(g.find("Blender_Sound").audio().is_playing());
    EXPECT_TRUE(g.pulsing("Blender"));
    EXPECT_EQ(g.plays("Leave_Sound"), 1) << "every drag before this one was taken where it was dropped";
}

// In single precision the mixture passes 1 on the 25th step (1.0000001); the 26th starts its
// animation, and the ingredient layers, never clamped, stand at -0.25 by then.
TEST(BlenderStage, TheTwentySixthStirringStepStartsTheMixture) {
    // The expected values are added up one step at a time, as the game does, because 25 * 0.04f
    // need not round to the same float and the checks below are exact.
    float mixture = 0, layer = 1;
    for (int i = 0; i < 24; ++i) mixture += 0.04f, layer -= 0.05f;
    const float after_24 = mixture;
    mixture += 0.04f, layer -= 0.05f;
    // These three check the arithmetic before a game is built: the sum is not yet over 1 after 24
    // steps and just over it after 25. A platform that rounds differently fails here, not in the
    // stage.
    ASSERT_LE(after_24, 1.0f);
    ASSERT_EQ(mixture, 1.0000001f);
    ASSERT_NEAR(layer, -0.25f, 1e-6f);

    BatterGame g;
    g.blender_ready();
    ASSERT_EQ(mixture_alpha(g), 0);
    Stirring stir(g);
    stir.steps(24);
    EXPECT_EQ(mixture_alpha(g), after_24);
    stir.steps(1);
    EXPECT_EQ(mixture_alpha(g), mixture);
    // Exact as well: 1 less 25 times 0.05, subtracted in the same order as in the loop above.
    for (const char* l : batter_layers) EXPECT_EQ(g.find(l).sprite().color.a, layer) << l;
    EXPECT_FALSE(mixing(g));
    EXPECT_EQ(g.controller().a, 0);

    stir.steps(1);
    EXPECT_TRUE(mixing(g)) << "the 26th step";
    EXPECT_EQ(g.controller().a, 1);
    // The step that starts the animation no longer adds to the alpha, so mixture and layers keep
    // the values of the 25th.
    EXPECT_EQ(mixture_alpha(g), mixture) << "no longer fading";
    for (const char* l : batter_layers) EXPECT_EQ(g.find(l).sprite().color.a, layer) << l;
    EXPECT_EQ(g.find("Mixture_in_Bowl").sprite().color, (stage::Color{1, 1, 1, mixture}));

    stir.hold(1);
    EXPECT_FALSE(mixing(g)) << "a frame without a sideways move pauses it";
    stir.steps(1);
    EXPECT_TRUE(mixing(g)) << "and the next step resumes it";
    EXPECT_EQ(g.find("Mixture_in_Bowl").animator().time > 0, true);
}

TEST(BlenderStage, AnUpAndDownDragNeverStirs) {
    BatterGame g;
    g.blender_ready();
    Stirring stir(g);
    stir.steps(1);
    const float alpha = mixture_alpha(g);
    const stage::Vec2 at = g->pointer();
    // x stays the same through all 48 frames, so only the height changes.
    for (float dy : {0.3f, -0.3f, 0.3f, -0.3f}) stir.to({at.x, at.y + dy}, 12);
    EXPECT_EQ(mixture_alpha(g), alpha);
    // Without this the unchanged alpha would prove nothing, as nothing fades outside the zone
    // either.
    EXPECT_TRUE(g.controller().blender_helper) << "it stayed in the zone";
    stir.steps(1);
    EXPECT_EQ(mixture_alpha(g), alpha + 0.04f) << "one sideways frame, one step";
}

// Out of the zone nothing is checked: nothing fades, and a running animation neither pauses nor
// is pushed on by the check, until the blender is back inside and stands still.
TEST(BlenderStage, LeavingTheZoneStopsTheCheck) {
    BatterGame g;
    g.blender_ready();
    Stirring stir(g);
    stir.steps(3);
    // The place to come back to. The two sideways moves below are made one unit above it, where
    // they must not count.
    const stage::Vec2 in = g->pointer();
    stir.to({in.x, in.y + 1.0f});
    EXPECT_FALSE(g.controller().blender_helper) << "above the zone";
    const float alpha = mixture_alpha(g);
    stir.to({in.x + 0.3f, in.y + 1.0f}, 5);
    stir.to({in.x - 0.3f, in.y + 1.0f}, 5);
    EXPECT_EQ(mixture_alpha(g), alpha) << "sideways out there: no stirring";

    stir.to(in);
    // With the three steps before leaving these make 26, the number that starts the animation.
    stir.steps(23);
    ASSERT_TRUE(mixing(g));
    const stage::Vec2 left_at = g->pointer();
    stir.to({left_at.x, left_at.y + 1.0f});
    stir.hold(20);
    EXPECT_TRUE(mixing(g)) << "standing still out there does not pause it";
    // Straight down to the x it left from. The check runs again, finds no sideways move and pauses
    // what went on running outside.
    stir.to(left_at);
    EXPECT_TRUE(g.controller().blender_helper);
    EXPECT_FALSE(mixing(g)) << "back inside where it left, without a sideways move: paused";
}

// After each drag step the blender stands within the limits, but whether it stirs is decided on
// the position the pointer gave, before it was pushed back.
TEST(BlenderStage, TheLimitsActAfterTheZoneHasBeenJudged) {
    struct Case {
        // Where the blender is asked to stand. The test takes off the grip to find where the
        // pointer has to go.
        stage::Vec2 pointer;
        bool stirs;
        // Where it ends up once the limits have acted: x from -0.91 to 1.01, y from -0.93 with no
        // upper bound.
        stage::Vec2 position;
        const char* why;
    };
    // Asked to go to x = 1.6, the blender is judged there, outside the zone, and only then set
    // back to 1.01. Judging after the push would change the floor case, which lands on the zone's
    // edge.
    const Case cases[] = {
        {{0.5f, -0.5f}, true, {0.5f, -0.5f}, "inside"},
        {{0.89f, 0.05f}, true, {0.89f, 0.05f}, "just inside a corner"},
        {{-0.8f, -0.5f}, false, {-0.8f, -0.5f}, "left of the zone, within the limits"},
        {{-1.5f, -0.5f}, false, {-0.91f, -0.5f}, "beyond the left limit"},
        {{0.95f, -0.5f}, false, {0.95f, -0.5f}, "right of the zone, within the limits"},
        {{1.6f, -0.5f}, false, {1.01f, -0.5f}, "beyond the right limit"},
        {{0.5f, -1.8f}, false, {0.5f, -0.93f}, "below the floor: pushed onto the zone's edge, not into it"},
        {{-1.5f, -1.8f}, false, {-0.91f, -0.93f}, "beyond two limits"},
        {{0.5f, 2.5f}, false, {0.5f, 2.5f}, "above: nothing limits it upwards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new game for each case, so no alpha, position or zone flag carries over from the one
        // before.
        BatterGame g;
        g.blender_ready();
        Stirring stir(g);
        // Two steps put the mixture at 0.08, so the check below can tell an alpha that stayed from
        // one that rose to 0.12.
        stir.steps(2);
        const float alpha = mixture_alpha(g);
        // The distance from pointer to blender, which the drag keeps while no limit acts. Taken
        // before the move, since a push back by a limit would change it.
        const stage::Vec3 grip = g.find("Blender").position() - stage::Vec3{g->pointer()};
        // One frame only, so at most one stirring step can be added.
        stir.to(c.pointer - grip.xy());
        EXPECT_EQ(g.controller().blender_helper, c.stirs);
        EXPECT_NEAR(g.find("Blender").position().x, c.position.x, 1e-4f);
        EXPECT_NEAR(g.find("Blender").position().y, c.position.y, 1e-4f);
        EXPECT_EQ(mixture_alpha(g), c.stirs ? alpha + 0.04f : alpha);
    }
}

// Let go, the blender jumps back to where it was pressed: one more stirring step if the last
// drag step left it in the zone, then the next frame pauses the mixture.
TEST(BlenderStage, LetGoItsJumpBackIsOneLastStep) {
    BatterGame g;
    g.blender_ready();
    const stage::Vec3 pressed_at = g.find("Blender").position();
    Stirring stir(g);
    // More than the 26 that start the animation. The count is even, so the blender is back about
    // where it was pressed.
    stir.steps(30);
    // Moved away on purpose: from there the release is a clear jump sideways, and it is still
    // inside the zone.
    stir.to(g->pointer() + stage::Vec2{0.3f, 0});
    ASSERT_TRUE(mixing(g));
    g->release();
    EXPECT_EQ(g.find("Blender").position(), pressed_at);
    EXPECT_TRUE(mixing(g)) << "the jump is a sideways move";
    g->step_frames(1);
    EXPECT_FALSE(mixing(g));
    EXPECT_TRUE(g.controller().blender_helper) << "only drag steps change it";
}

// Pressed the moment it can be dragged, the blender still has half of its move to go: the press
// stops it there, and that is where a release brings it back to.
TEST(BlenderStage, APressTheMomentItIsReadyStopsItsArrival) {
    BatterGame g;
    g.choice_open();
    g.tap("Blender_Mint");
    // The tap closes the panel at 0.5 s, the blender sets off at 1.0 s, and half of its one-second
    // move is left at 1.5 s.
    g->wait(1.5);
    ASSERT_TRUE(g.draggable("Blender"));
    const stage::Vec3 there = g.find("Blender").position();
    EXPECT_GT(there.x, 0.1f) << "still arriving";
    g->press_at(g.find("Blender").collider_bounds().center());
    // As long as the move had left, so a move that still ran under the press would show.
    g->wait(0.5);
    EXPECT_EQ(g.find("Blender").position().x, there.x);
    g->move_to({-1, -2}, 6);
    g->release();
    // Time enough for a move that was merely paused to go on; the blender must stay where it was
    // pressed.
    g->wait(1);
    EXPECT_EQ(g.find("Blender").position(), there);
}

TEST(BlenderStage, TheMixtureAtItsLastPictureFinishesOnceAndTheNextButtonLeadsOn) {
    BatterGame g;
    g.add_ad_service();
    g.blender_ready();
    Stirring stir(g);
    // An assertion, because everything after it needs a finished mixture.
    ASSERT_TRUE(stir.until_mixed());
    EXPECT_EQ(g.find("Mixture_in_Bowl").sprite().sprite, "Mixxing-5");
    EXPECT_FALSE(g.draggable("Blender"));
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 10);
    EXPECT_FALSE(g.find("Blender_Sound").audio().is_playing());
    EXPECT_EQ(g.plays("Winning_Sound"), 0);
    const stage::Vec3 stopped = g.find("Blender").position();

    // The press is still held from the stirring. Both the further drag and the release must leave
    // the blender where the finish stopped it.
    stir.steps(2);
    g->release();
    EXPECT_EQ(g.find("Blender").position(), stopped) << "no drag and no return after the finish";
    EXPECT_EQ(g.plays("Leave_Sound"), 0);
    g->wait(0.4);
    EXPECT_EQ(g.plays("Winning_Sound"), 0);
    EXPECT_EQ(g.find("Blender").position(), stopped);
    g->wait(0.1);
    EXPECT_EQ(g.plays("Winning_Sound"), 1) << "as the blender sets off";
    EXPECT_TRUE(g.find("Sparkles").particles().is_playing());
    EXPECT_EQ(g.find("Next_Button").position().x, 14);
    g->wait(0.5);
    // The waits since the finish add up to 1.0 s and the frames stirred before them come on top,
    // so the move that began at about 0.5 s is slightly past its half.
    EXPECT_NEAR(g.find("Blender").position().x, stopped.x + (10 - stopped.x) * 0.55f, 0.05f) << "linear";
    EXPECT_TRUE(g.find("Next_Button").button().enabled);
    g->wait(1.1);
    EXPECT_NEAR(g.find("Next_Button").position().x, 2.56f, 1e-3f);
    EXPECT_NEAR(g.find("Next_Button").position().y, 4.16f, 1e-3f);
    // Long enough for a finish that ran again to play its sound a second time.
    g->wait(3);
    EXPECT_EQ(g.plays("Winning_Sound"), 1) << "once, though the mixture stays at its last picture";
    EXPECT_TRUE(g.controller().helper);

    g.tap("Next_Button");
    // The scene changes half a second after the tap: still 3 at 0.45 s, 4 at 0.55 s.
    g->wait(0.45);
    EXPECT_EQ(g.stage().current_scene(), 3);
    g->wait(0.1);
    EXPECT_EQ(g.stage().current_scene(), 4);
    EXPECT_EQ(g.interstitials(), 1);
}

// ---- the same stage with the other mixing scene's values ------------------------------------

namespace {

// The ice cream mix's own values (a longer arrival, its own draw orders, a zone whose sides are
// the limits, the celebration with the next button), played in a bare scene.
const game::BlenderRecipe& ice_cream_mix = game::mix_blender;

// Adds only what a mixing scene must supply itself: its recipe, the drag component with its rules,
// and the check each frame. The rest comes from BlenderStage.
class MixScene final : public game::BlenderStage {
public:
    static constexpr std::string_view type_name = "MixScene";
    MixScene() : BlenderStage(ice_cream_mix) {}

protected:
    // Must equal MixDrag::type_name, as the component is known by this name in the registry.
    std::string_view drag_type() const override { return "MixDrag"; }
    // Only declared here: the rules are built with blender_rules<MixScene>, so they need this
    // class complete, and MixDrag comes after it.
    const game::DragRules& drag_rules() const override;

private:
    void per_frame() override { stirring_check(); }
};

class MixDrag final : public game::DragMechanism {
public:
    static constexpr std::string_view type_name = "MixDrag";
    // Built on the first call and kept until the program ends, so the scene and every drag
    // component can hold references to the one table.
    static const game::DragRules& table() {
        static const game::DragRules rules = [] {
            game::DragRules r;
            game::blender_rules<MixScene>(r, ice_cream_mix);
            return r;
        }();
        return rules;
    }
    MixDrag() : DragMechanism(table()) {}
};

const game::DragRules& MixScene::drag_rules() const { return MixDrag::table(); }

// Gives one JSON object with a comma after it, ready to go in front of others. The name goes in
// unescaped, so it must hold no quotes or backslashes. All layers share one picture and order 3,
// just under the mixture's 4.
std::string layer(std::string_view name) {
    return R"({"name": ")" + std::string(name) + R"(", "position": [0, -1, 0], "sprite": {"name": "Milk_in_Bowl", "order": 3}},)";
}

// A bare mixing scene over the game's own sprites: the icon, one choice, the blender, the bowl's
// layers and the mixture, and what the finish calls.
class BlenderGame {
public:
    BlenderGame() {
        std::string objects = R"(
          {"name": "Controller", "components": [{"type": "MixScene", "fields": {"blender_bg": "Choice"}}]},
          {"name": "Blender_Icon", "position": [2, 2, 0], "sprite": "Blender_Icon", "collider": true, "button": "blender_icon"},
          {"name": "Choice", "active": false, "sprite": "Blender_Panel",
           "children": [{"name": "Blender_Sky", "position": [0, 0.3, 0], "sprite": "Blender_Sky", "collider": true,
                         "button": "blender_bg_btn", "components": ["GetName"]}]},
          {"name": "Blender", "position": [14, -0.57, 0], "sprite": {"name": "Blender_Pink", "order": 11}, "collider": true,
           "children": [{"name": "Blender_Bottom", "position": [0, -0.36, 0], "sprite": {"name": "Blender_Bottom", "order": 10}}]},
          {"name": "Mixture_in_Bowl", "position": [0, -1, 0], "sprite": {"name": "Ice_Cream_Mixing-1", "order": 4, "alpha": 0},
           "animator": {"clips": {"mixing": {"sprites": ["Ice_Cream_Mixing-1", "Ice_Cream_Mixing-5"], "fps": 4, "loop": false}}}},
          {"name": "Sparkles", "particles": {"look": "sparkles", "burst": 5}},
          {"name": "Next_Button", "position": [14, 4.16, 0], "collider": {"size": [1, 1]}, "button": {"on_tap": "next_btn", "enabled": false}},
          {"name": "Pick_Sound", "audio": "Pick_Sound"},
          {"name": "Leave_Sound", "audio": "Leave_Sound"},
          {"name": "Winning_Sound", "audio": "Winning_Sound"},
          {"name": "Blender_Sound", "audio": {"clip": "Blender_Sound", "loop": true}})";
        // Each layer goes in front, where its own trailing comma parts it from the rest; put at
        // the end, the last comma would break the JSON.
        for (std::string_view l : ice_cream_mix.layers) objects = layer(l) + objects;
        dir_.write("00-mix.json", R"({"index": 0, "controller": "MixScene", "back": "none", "objects": [)" + objects + "]}");
        dir_.write("01-after.json", scene_testing::stand_in(1));
        // Only the scenes come from the temporary directory; the sprites are the game's baked
        // ones, so the recipe's picture names are found.
        const auto baked = app::default_content_paths().baked;
        game_ = std::make_unique<platform::HeadlessGame>(stage::GameContent{
            dir_.path(), baked / "sprites.json", {},
            [](stage::ComponentRegistry& r) {
                game::register_components(r, testing_support::shared_test_context());
                // The scene file asks for MixScene by name and the stage for MixDrag through
                // drag_type(), so both are registered beside the game's own components.
                r.add<MixScene>();
                r.add<MixDrag>();
            },
            0});
    }
    platform::HeadlessGame* operator->() { return game_.get(); }
    stage::StageObject& find(std::string_view name) { return game_->stage().find(name); }
    MixScene& controller() { return *game_->stage().find_component<MixScene>(); }
    void tap(std::string_view name) {
        game_->press_at(find(name).collider_bounds().center());
        game_->release();
    }
    int wins() const {
        const auto& played = game_->audio().played;
        return static_cast<int>(std::count(played.begin(), played.end(), "Winning_Sound"));
    }
    // Skips a component already marked for removal, which can still be in the list although the
    // blender is no longer meant to be dragged.
    bool draggable() {
        for (const auto& c : find("Blender").components())
            if (!c->removal_pending() && c->type_name() == "MixDrag") return true;
        return false;
    }
    // The icon tapped, the panel open, the choice tapped: ready after its own 0.8 s.
    void choose() {
        // For a fresh game, once. The wait runs just past the half second the panel takes to open,
        // and callers count their time from the second tap.
        tap("Blender_Icon");
        game_->wait(0.55);
        tap("Blender_Sky");
    }

private:
    // Declared before the game so that it is destroyed after it: the scene files outlast the game
    // that reads them.
    testing_support::TempDir dir_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

}  // namespace

TEST(BlenderStage, TheOtherMixingScenesValuesComeFromItsTable) {
    BlenderGame g;
    g.choose();
    // Half a second until the panel closes, half a second more before setting off, then 0.8 s:
    // ready at 1.8 s, between this wait and the next.
    g->wait(1.75);
    EXPECT_FALSE(g.draggable()) << "it waits 0.8 s after setting off";
    g->wait(0.1);
    EXPECT_TRUE(g.draggable());
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 9);
    EXPECT_EQ(g.find("Blender").sprite().sprite, "Blender_Sky");

    // Its zone's sides are its limits: held against one, the blender is outside.
    g->press_at(g.find("Blender").position().xy());
    // Taken right after the press, while no limit has moved the blender relative to the pointer.
    const stage::Vec2 grip = g.find("Blender").position().xy() - g->pointer();
    // Just inside the right side at 1.08. The next move asks for 1.5, is judged outside and then
    // set back to 1.08.
    g->move_to(stage::Vec2{1.07f, 0} - grip, 1);
    EXPECT_TRUE(g.controller().blender_helper);
    g->move_to(stage::Vec2{1.5f, 0} - grip, 1);
    EXPECT_FALSE(g.controller().blender_helper);
    EXPECT_FLOAT_EQ(g.find("Blender").position().x, 1.08f);
    g->move_to(stage::Vec2{0.2f, -2} - grip, 1);
    EXPECT_FALSE(g.controller().blender_helper);
    EXPECT_FLOAT_EQ(g.find("Blender").position().y, -0.75f);
    g->move_to(stage::Vec2{0.2f, 0.37f} - grip, 1);
    EXPECT_TRUE(g.controller().blender_helper);
    // Of the four moves the first and the last end inside the zone, so the layer has lost two
    // steps of 0.05 and stands at 0.9.
    EXPECT_FLOAT_EQ(g.find("Ip_in_Bowl").sprite().color.a, 1 - 2 * 0.05f) << "its own layers fade";
}

TEST(BlenderStage, TheOtherMixingSceneCelebratesWithItsNextButton) {
    BlenderGame g;
    g.choose();
    g->wait(1.85);
    g->press_at(g.find("Blender").position().xy());
    stage::Vec2 at = g->pointer();
    // To and fro by 0.02, so the blender stays near where it was pressed, well inside the zone.
    // The cap ends the loop if the flag never comes, and the assertion below reports it.
    for (int i = 0; i < 200 && !g.controller().helper; ++i) {
        at.x += i % 2 == 0 ? 0.02f : -0.02f;
        g->move_to(at, 1);
    }
    ASSERT_TRUE(g.controller().helper);
    EXPECT_EQ(g.find("Blender_Bottom").sprite().order, 11);
    const float x = g.find("Blender").position().x;
    // The blender sets off half a second after the finish and the celebration follows half a
    // second later, while in the batter scene the sound comes with the departure.
    g->wait(0.55);
    EXPECT_GT(g.find("Blender").position().x, x) << "the blender leaves first";
    EXPECT_EQ(g.wins(), 0);
    EXPECT_FALSE(g.find("Sparkles").particles().is_playing());
    EXPECT_FALSE(g.find("Next_Button").button().enabled);
    g->wait(0.5);
    EXPECT_TRUE(g.find("Sparkles").particles().is_playing());
    EXPECT_EQ(g.wins(), 1);
    EXPECT_TRUE(g.find("Next_Button").button().enabled);
}

namespace {

// The mean colour a sprite shows on the scene's stage in the place of the object given: the
// pixels that differ with the object shown and hidden.
struct Mean {
    double r = 0, g = 0, b = 0;
};
// Leaves the object with the new sprite, full white and scale 1; only its visibility is put back.
// No frame passes between the two drawings, so nothing but the object can differ. SDL must be
// running.
Mean shown_colour(scene_testing::KitchenGame& g, std::string_view object, std::string_view sprite) {
    stage::StageObject& o = g.find(object);
    o.sprite().sprite = std::string(sprite);
    o.sprite().color = {1, 1, 1, 1};
    o.set_scale({1, 1, 1});
    platform::sdl::OffscreenCanvas canvas(g.stage().sprites(), 270, 480, platform::sdl::find_game_font());
    canvas.draw(g.stage());
    const std::vector<Uint8> with = canvas.rgb({0, 0, 270, 480});
    o.sprite().visible = false;
    canvas.draw(g.stage());
    const std::vector<Uint8> without = canvas.rgb({0, 0, 270, 480});
    o.sprite().visible = true;
    Mean m;
    int n = 0;
    // Three bytes to a pixel, red, green and blue.
    for (std::size_t i = 0; i + 2 < with.size(); i += 3) {
        // The bytes are promoted to int, so the differences may be negative. Changes of 10, 10 and
        // 9 add up to 29 and are skipped; 10 in each channel is kept. This drops pixels the sprite
        // barely touches.
        if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) + std::abs(with[i + 2] - without[i + 2]) < 30) continue;
        m.r += with[i], m.g += with[i + 1], m.b += with[i + 2];
        ++n;
    }
    // An expectation, since a gtest assertion cannot be used in a function that returns a value.
    // Too few pixels would make the mean meaningless.
    EXPECT_GT(n, 200) << sprite << " shows";
    // With no differing pixel the mean stays 0 instead of dividing by zero.
    if (n > 0) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

}  // namespace

// Each mixture is stirred into the colour of what went in: the batter ends golden (more green
// than blue in it), the ice cream mix ends the pink of its powder (more blue than green), and
// every frame of each scene's mixing clip is the scene's own.
TEST(BlenderStage, EachMixtureEndsInTheColourOfWhatWasMixed) {
    // Declared first, so SDL runs until both games and their canvases are gone.
    platform::sdl::SdlRuntime sdl(false);
    {
        // In a block of its own, so the batter game is gone before the ice cream game starts.
        BatterGame g;
        const Mean batter = shown_colour(g, "Mixture_in_Bowl", game::batter_blender.mixed);
        EXPECT_GT(batter.g, batter.b + 30) << "golden";
    }
    scene_testing::MixGame g;
    const Mean powder = shown_colour(g, "Ip_in_Bowl", "Ip_in_Bowl");
    const Mean mix = shown_colour(g, "Mixture_in_Bowl", game::mix_blender.mixed);
    EXPECT_GT(powder.b, powder.g + 15) << "the powder is pink";
    EXPECT_GT(mix.b, mix.g + 15) << "so is the mix";
    const auto& clip = g.find("Mixture_in_Bowl").animator().clips.at("mixing");
    ASSERT_FALSE(clip.sprites.empty());
    EXPECT_EQ(clip.sprites.back(), game::mix_blender.mixed) << "the stage finishes on the clip's last picture";
    // The batter's pictures carry this word in their names, as in Mixxing-5, so finding it here
    // would mean a frame was borrowed from the other scene.
    for (const std::string& frame : clip.sprites) EXPECT_EQ(frame.find("Mixxing"), std::string::npos) << frame << " is the batter's";
}
