// The hint hand with tap-to-place on shows what works there: a drag as a tap on the thing and a
// tap on its place, the cream as a finger held still with the ring filling round it. With it off
// it shows the drag and the rub as before.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/cake/decorating_scene.h"
#include "game/interaction/hint_hand.h"
#include "game/kitchen/mixing_game.h"

namespace {

using stage::Vec2;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One frame of the hand as it shows: where its fingertip is and whether it presses.
struct Pose {
    Vec2 tip;
    bool pressed;
};

// Left alone until the hand shows a step (at most 10 s), then one pass of it, frame by frame.
std::optional<stage::Gesture> watch(scene_testing::RealScene& g, double seconds, std::vector<Pose>& poses,
                                    const std::function<void()>& each_frame = {}) {
    const auto* hand = g->stage().find_component<game::HintHand>();
    if (!hand) return std::nullopt;
    for (int frame = 0; frame < 600 && !hand->drawn(); ++frame) g->step_frames(1);
    if (!hand->drawn() || !hand->gesture()) return std::nullopt;
    const stage::Gesture shown = *hand->gesture();
    for (double t = 0; t < seconds && hand->drawn(); t += platform::DrivenGame::frame_seconds) {
        const stage::StageObject& o = g.find("Hint_Hand");
        if (o.sprite().color.a > 0.5f) poses.push_back({o.position().xy(), o.world_scale().x < 0.97f});
        if (each_frame) each_frame();
        g->step_frames(1);
    }
    return shown;
}

// The presses of a pass: each run of pressed frames, as the points the fingertip was at.
std::vector<std::vector<Vec2>> presses(const std::vector<Pose>& poses) {
    std::vector<std::vector<Vec2>> out;
    bool was = false;
    for (const Pose& p : poses) {
        if (p.pressed && !was) out.emplace_back();
        if (p.pressed) out.back().push_back(p.tip);
        was = p.pressed;
    }
    return out;
}

}  // namespace

TEST(HintByTaps, ADragIsShownAsATapOnTheThingAndATapOnItsPlace) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "tap-to-place on" : "off");
        scene_testing::BatterGame g;
        g->stage().tap_place().set_on(on);
        std::vector<Pose> poses;
        const auto shown = watch(g, on ? 3.0 : 2.6, poses);  // one pass
        ASSERT_TRUE(shown) << "no hint";
        ASSERT_EQ(shown->kind, stage::Move::Kind::Drag) << shown->object->name();
        EXPECT_EQ(shown->by_taps, on);
        const Vec2 from = shown->path.front(), to = shown->path.back();
        ASSERT_GT(distance(from, to), 1.0f);
        const auto pressed = presses(poses);
        if (on) {
            ASSERT_EQ(pressed.size(), 2u) << "a tap, then a tap";
            for (const Vec2 p : pressed[0]) EXPECT_LT(distance(p, from), 0.05f) << "the first tap is on the thing";
            for (const Vec2 p : pressed[1]) EXPECT_LT(distance(p, to), 0.05f) << "the second on its place";
        } else {
            ASSERT_EQ(pressed.size(), 1u) << "one press, carried";
            float furthest = 0;
            for (const Vec2 p : pressed[0]) furthest = std::max(furthest, std::min(distance(p, from), distance(p, to)));
            EXPECT_GT(furthest, 0.4f) << "held down on the way";
        }
    }
}

TEST(HintByTaps, TheCreamIsShownAsAFingerHeldStillWithTheRingFilling) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "tap-to-place on" : "off");
        scene_testing::Decorating g;
        g.choose_cream();
        g->stage().tap_place().set_on(on);
        std::vector<Pose> poses;
        float lit = 0;
        const auto shown = watch(g, 2.7, poses, [&] {
            if (stage::StageObject* last = g->stage().find_any("Hint_Bead-10"); last && last->active())
                lit = std::max(lit, last->sprite().color.a);
        });
        ASSERT_TRUE(shown) << "no hint";
        ASSERT_EQ(shown->kind, stage::Move::Kind::Rub);
        EXPECT_EQ(shown->by_taps, on);
        const auto pressed = presses(poses);
        ASSERT_EQ(pressed.size(), 1u);
        float spread = 0;
        for (const Vec2 p : pressed[0]) spread = std::max(spread, distance(p, pressed[0].front()));
        if (on) {
            EXPECT_LT(spread, 0.01f) << "held still";
            EXPECT_LT(distance(pressed[0].front(), shown->held), 0.01f);
            EXPECT_GE(pressed[0].size(), 60u) << "for a second at least";
            EXPECT_EQ(lit, 1.0f) << "the ring filled round it";
        } else {
            EXPECT_GT(spread, 1.0f) << "rubbed over the cake";
            EXPECT_EQ(lit, 0.0f) << "no ring";
        }
        g->press_at({2.5f, 4});
        g->step_frames(1);
        const stage::StageObject* first = g->stage().find_any("Hint_Bead-1");
        EXPECT_TRUE(!first || !first->active()) << "the ring goes with the hand";
        g->release();
    }
}
