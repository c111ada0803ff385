/*
 * Plays a pulse, a wobble and a sideways nudge on boxes in one small scene and compares scale,
 * rotation or position with worked-out values after set stretches of game time. Each test builds
 * its own scene, so no tween carries over from one test to the next. The spoon's pulse is switched
 * on and off through a controller component, while the other effects come with the scene and run
 * without being asked.
 */
#include <gtest/gtest.h>

#include "game/frame/effects.h"
#include "stage/stage.h"
#include "support/fixture.h"

using testing_support::SceneGame;

namespace {

// A controller with the pulse operations, as the cooking scenes have them.
class Pulser final : public game::PulseControls {
public:
    static constexpr std::string_view type_name = "Pulser";
};

// The spoon alone has no effect of its own, so a test decides when its pulse starts and ends. The
// deep arrow differs from the other in standing at z 0.15, which lengthens its path.
const char* effects_scene = R"({"index": 0, "back": "none", "objects": [
  {"name": "Spoon", "position": [0, 0, 0], "sprite": "box"},
  {"name": "Wobbly", "position": [1, 0, 0], "rotation": 10, "sprite": "box", "components": ["ButtonEffect"]},
  {"name": "Arrow", "position": [-1, 2, 0], "sprite": "box", "components": ["LeftArrowEffect"]},
  {"name": "Deep_Arrow", "position": [-1, -2, 0.15], "sprite": "box", "components": ["LeftArrowEffect"]},
  {"name": "Star", "sprite": "box", "components": ["ScaleBtnEffect"]}
]})";

// The pulser pointer refers to a component on an object of the game's stage, so it is good only as
// long as game is.
struct EffectScene {
    EffectScene() : game(effects_scene, "", true) {
        auto& host = game->stage().create("Controller");
        pulser = &host.add_component<Pulser>();
    }
    stage::StageObject& find(const char* name) { return game->stage().find(name); }
    SceneGame game;
    Pulser* pulser;
};

}  // namespace

TEST(Pulse, GrowsToOnePointOneInHalfASecondAndBackWithoutEnd) {
    EffectScene s;
    auto& spoon = s.find("Spoon");
    s.pulser->Scalebuttoneffect(spoon);
    ASSERT_NE(spoon.get_component<game::ScaleBtnEffect>(), nullptr);
    s.game->step_frames(1);
    s.game->wait(0.5);
    EXPECT_NEAR(spoon.scale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(spoon.scale().y, 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(spoon.scale().z, 1.0f);
    s.game->wait(0.5);
    EXPECT_NEAR(spoon.scale().x, 1.0f, 1e-3f);
    s.game->wait(30);
    EXPECT_TRUE(s.game->stage().tweens().running_on(spoon));
    EXPECT_TRUE(s.game->stage().tweens().running_on(s.find("Star"))) << "a pulse placed in the scene runs too";
}

TEST(Pulse, OffMidPulseReturnsSmoothlyToOneOverOneSecond) {
    EffectScene s;
    auto& spoon = s.find("Spoon");
    s.pulser->Scalebuttoneffect(spoon);
    s.game->step_frames(1);
    s.game->wait(0.3);
    const float mid = spoon.scale().x;
    // Without a clear distance from 1 the loop below would pass even if nothing shrank.
    ASSERT_GT(mid, 1.02f);
    s.pulser->Scalebuttoneffectdestroy(spoon);
    // Starting from the mid-pulse scale makes the first frame count too: a jump to 1.1 before
    // shrinking would fail.
    float last = mid;
    for (int frame = 0; frame < 61; ++frame) {
        s.game->step_frames(1);
        EXPECT_LE(spoon.scale().x, last + 1e-6f) << "no jump back up at frame " << frame;
        last = spoon.scale().x;
    }
    EXPECT_NEAR(spoon.scale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(spoon.scale().y, 1.0f, 1e-5f);
    EXPECT_EQ(spoon.get_component<game::ScaleBtnEffect>(), nullptr);
    s.game->wait(1);
    EXPECT_NEAR(spoon.scale().x, 1.0f, 1e-5f) << "the pulse stays off";
}

TEST(Pulse, OffStopsAMoveInProgressAndWorksWithoutAPulse) {
    EffectScene s;
    auto& spoon = s.find("Spoon");
    // Begun at half size, so that ending at 1 proves the scale was driven there and not just left
    // alone.
    spoon.set_scale({0.5f, 0.5f, 1});
    s.game->stage().tweens().add(spoon, stage::TweenKind::Move, {2, 0, 0}, 1, stage::Ease::Linear);
    s.game->step_frames(31);
    s.pulser->Scalebuttoneffectdestroy(spoon);
    const float x = spoon.position().x;
    // Longer than the rest of the one-second move, so a move still alive would have carried the
    // spoon on to x 2.
    s.game->wait(1.1);
    EXPECT_FLOAT_EQ(spoon.position().x, x) << "the move stopped where it was";
    EXPECT_NEAR(spoon.scale().x, 1.0f, 1e-5f) << "and the scale still came back to 1";
}

TEST(Wobble, SwingsBetweenPlusAndMinusFiveDegrees) {
    EffectScene s;
    auto& w = s.find("Wobbly");
    EXPECT_NEAR(w.rotation().z, 15, 1e-4f) << "first turned +5 from where it stood";
    s.game->step_frames(1);
    s.game->wait(1.0);  // 20 degrees at 25 degrees a second: to -5, then 0.2 s back
    float low = 1e9f, high = -1e9f;
    // One swing there and back takes 1.6 s, and the samples must span a whole one to meet both
    // ends.
    for (int i = 0; i < 120; ++i) {
        s.game->step_frames(1);
        low = std::min(low, w.rotation().z);
        high = std::max(high, w.rotation().z);
    }
    EXPECT_NEAR(low, -5, 0.3f);
    EXPECT_NEAR(high, 15, 0.3f) << "ping-pong returns to where the wobble started";
}

TEST(Nudge, ShiftsRightAndBackAtOneUnitASecondCountingZ) {
    EffectScene s;
    auto& arrow = s.find("Arrow");
    auto& deep = s.find("Deep_Arrow");
    s.game->step_frames(1);
    s.game->wait(0.2);
    EXPECT_NEAR(arrow.position().x, -0.8f, 1e-3f) << "0.2 units in 0.2 s: the 0.5 s is overridden";
    // The path is the square root of 0.2² + 0.15², or 0.25 units, so after 0.2 s this arrow still
    // has a fifth of its way to go.
    EXPECT_LT(deep.position().x, -0.805f) << "off z 0 the nudge takes longer";
    s.game->wait(0.05);
    EXPECT_NEAR(deep.position().x, -0.8f, 1e-3f) << "0.25 units (z included) at 1 unit a second";
    EXPECT_NEAR(deep.position().z, 0.0f, 1e-3f) << "and brought to z 0";
}
