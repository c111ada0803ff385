/*
 * Checks the tweens of a stage by adding one to an object, running frames and comparing where the
 * object stands. A tween reads its start value on the first step after it is added, or once its
 * delay is over, so a test spends one step on that before it measures time. A frame is 1/60 s, so
 * 30 of them are half a second. A finished tween leaves the list, which the tests see through
 * size().
 */
#include <gtest/gtest.h>

#include "stage/stage.h"
#include "support/fixture.h"

using testing_support::SceneGame;
using stage::Ease;
using stage::Loop;
using stage::TweenKind;
using stage::Vec3;

namespace {

const char* one_box = R"({"index": 0, "back": "none", "objects": [
  {"name": "Box", "position": [0, 0, 0], "sprite": "box"},
  {"name": "Cup", "position": [1, 1, 0], "sprite": "box"}
], "paths": {"swoop": [[1, 1], [2, 0], [3, 1]]}})";

}  // namespace

TEST(Tween, MovesOverItsDurationWithItsEase) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    st.tweens().add(box, TweenKind::Move, {2, 0, 0}, 1.0f, Ease::Linear);
    g->step_frames(1);  // the tween starts here, from where the box stands
    g->step_frames(30);
    EXPECT_NEAR(box.position().x, 1.0f, 1e-3f);
    g->step_frames(30);
    EXPECT_NEAR(box.position().x, 2.0f, 1e-5f);
    EXPECT_EQ(st.tweens().size(), 0u);
}

TEST(Tween, BySpeedLastsDistanceOverSpeedCountingZ) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    box.set_position({0, 0, 1.5f});
    // t refers to a tween held by the list, which drops a finished one, so it is read while the
    // tween still runs.
    auto& t = st.tweens().add(box, TweenKind::Move, {2, 0, 0}, 0.5f, Ease::Linear).speed(1);
    g->step_frames(1);
    EXPECT_NEAR(t.duration(), 2.5f, 1e-4f);  // sqrt(2^2 + 1.5^2), the 0.5 s given is overridden
    g->wait(1.25);
    EXPECT_NEAR(box.position().x, 1.0f, 0.02f);
    EXPECT_NEAR(box.position().z, 0.75f, 0.02f);
}

TEST(Tween, PingPongGoesThereAndBackWithoutEnd) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    // The last braces pick the axes: x and y scale, z is left alone. A loop without a count has no
    // end. There and back takes 1 s, so the checks at 0.5, 0.75 and 1 s see 2, 1.5 and 1.
    st.tweens().add(box, TweenKind::Scale, {2, 2, 1}, 0.5f, Ease::Linear, {true, true, false}).loop(Loop::PingPong);
    g->step_frames(1);
    g->wait(0.5);
    EXPECT_NEAR(box.scale().x, 2.0f, 1e-3f);
    g->wait(0.25);
    EXPECT_NEAR(box.scale().x, 1.5f, 1e-3f);
    g->wait(0.25);
    EXPECT_NEAR(box.scale().x, 1.0f, 1e-3f);
    g->wait(10);
    EXPECT_EQ(st.tweens().size(), 1u) << "endless";
    EXPECT_FLOAT_EQ(box.scale().z, 1.0f) << "z was not asked for";
}

TEST(Tween, RestartLoopsACountedNumberOfTimesThenCompletes) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    int done = 0;
    st.tweens().add(box, TweenKind::LocalMove, {1, 0, 0}, 0.5f, Ease::Linear, {true, false, false})
        .loop(Loop::Restart, 3)
        .on_complete([&] { ++done; });
    g->step_frames(1);
    // One whole pass of 0.5 s and half of the second, so x is at 0.5 again. The three passes end
    // at 1.5 s; the next wait goes on to 1.55 s, and on_complete has run once, not once a pass.
    g->wait(0.75);
    EXPECT_NEAR(box.position().x, 0.5f, 1e-3f) << "second pass started again from 0";
    g->wait(0.8);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(box.position().x, 1.0f, 1e-5f);
}

TEST(Tween, DelayWaitsBeforeTheStartValueIsRead) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    st.tweens().add(box, TweenKind::Move, {2, 0, 0}, 0.5f, Ease::Linear, {true, false, false}).delay(0.5f);
    g->step_frames(1);
    box.set_position({1, 0, 0});  // moved by something else during the delay
    g->wait(0.5);
    // Half of the 0.5 s move. From the 1 read after the delay that gives 1.5; a start read when
    // the tween was added would give 1.
    g->wait(0.25);
    EXPECT_NEAR(box.position().x, 1.5f, 0.02f);
}

TEST(Tween, KillStopsEveryTweenOfTheObjectWhereItIs) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    auto& cup = st.find("Cup");
    bool called = false;
    st.tweens().add(box, TweenKind::Move, {2, 0, 0}, 1, Ease::Linear).on_complete([&] { called = true; });
    st.tweens().add(box, TweenKind::Rotate, {0, 0, 90}, 1, Ease::Linear);
    st.tweens().add(cup, TweenKind::Move, {3, 1, 0}, 1, Ease::Linear);
    // One frame to start and 30 to run, so the turn is at 45 of its 90 degrees when it is killed.
    g->step_frames(31);
    st.tweens().kill(box);
    const Vec3 where = box.position();
    g->step_frames(60);
    EXPECT_EQ(box.position(), where);
    EXPECT_NEAR(box.rotation().z, 45, 0.5f);
    EXPECT_FALSE(called);
    EXPECT_NEAR(cup.position().x, 3.0f, 1e-5f) << "other objects' tweens run on";
}

TEST(Tween, RotatesTheShortWayRound) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    box.set_rotation({0, 0, 350});
    st.tweens().add(box, TweenKind::Rotate, {0, 0, 10}, 1, Ease::Linear);
    // From 350 to 10 is 20 degrees through 360, and half of that is 360; the long way round would
    // be at 180. The angle is not wrapped back to 0.
    g->step_frames(31);
    EXPECT_NEAR(box.rotation().z, 360, 0.5f);
}

TEST(Tween, LocalJumpHopsAndLands) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    st.tweens().add_jump(box, {2, 0, 0}, 1.0f, 2, 1.0f).ease(Ease::Linear);
    g->step_frames(1);
    // Two hops in 1 s take half a second each, so the top is at 0.25 s and the ground at 0.5 s.
    g->wait(0.25);
    EXPECT_NEAR(box.position().y, 1.0f, 0.01f) << "top of the first hop";
    g->wait(0.25);
    EXPECT_NEAR(box.position().y, 0.0f, 0.01f) << "down between hops";
    g->wait(0.5);
    EXPECT_NEAR(box.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.position().y, 0.0f, 1e-5f);
}

TEST(Tween, FollowsANamedPathThroughItsPointsFromWhereTheObjectStands) {
    SceneGame g(one_box);
    auto& st = g->stage();
    auto& box = st.find("Box");
    ASSERT_NE(st.path("swoop"), nullptr);
    st.tweens().add_path(box, *st.path("swoop"), 1.0f);
    g->step_frames(1);
    // The start and three points make three legs, so a third of the time ends at the first point.
    g->wait(1.0 / 3);
    EXPECT_NEAR(box.position().x, 1, 0.02f);  // passes through the first point
    EXPECT_NEAR(box.position().y, 1, 0.02f);
    g->wait(2.0 / 3);
    EXPECT_NEAR(box.position().x, 3, 1e-4f);
    EXPECT_NEAR(box.position().y, 1, 1e-4f);
}

TEST(Tween, SceneAnimationsPlayAndPauseByIdAndPausedKeepsItsValue) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Sign", "sprite": "box", "animations": [
        {"id": "swing", "kind": "move", "to": [4, 0, 0], "duration": 1, "ease": "linear"}]}]})");
    auto& st = g->stage();
    auto& sign = st.find("Sign");
    g->step_frames(30);
    EXPECT_FLOAT_EQ(sign.position().x, 0) << "not played yet";
    st.play_animation("swing");
    g->step_frames(1);
    g->wait(0.5);
    EXPECT_NEAR(sign.position().x, 2, 0.01f);
    st.pause_animation("swing");
    g->wait(1);
    EXPECT_NEAR(sign.position().x, 2, 0.01f);
    st.play_animation("swing");
    // Playing again goes on from 2 and reaches 4 in the half second left; a restart would be at 2
    // here.
    g->wait(0.5);
    EXPECT_NEAR(sign.position().x, 4, 1e-4f);
}

TEST(Tween, ADurationTooShortToMeasureIsInstantEvenWhenItLoops) {
    // A frame divided by 1e-38 s is about 1.7e36 passes, too many for an integer, and dividing by
    // 0 gives no usable count. Such a tween has to stand at its end value.
    for (const float duration : {0.0f, 1e-38f, 1e-9f}) {
        for (const Loop loop : {Loop::Restart, Loop::PingPong}) {
            SCOPED_TRACE(std::to_string(duration) + (loop == Loop::Restart ? " restart" : " ping-pong"));
            SceneGame g(one_box);
            auto& st = g->stage();
            auto& box = st.find("Box");
            st.tweens().add(box, TweenKind::Move, {2, 0, 0}, duration, Ease::Linear).loop(loop);
            g->step_frames(3);
            EXPECT_FLOAT_EQ(box.position().x, 2.0f);
            EXPECT_EQ(st.tweens().size(), 1u) << "endless";
        }
    }
}

TEST(Tween, AnEndlessLoopLeftRunningForAgesKeepsCountingItsPasses) {
    // Four billion passes of half a second: too many for an int. The time a float can hold that
    // far out is a whole number of passes, so the box stands at the start of one.
    for (const Loop loop : {Loop::Restart, Loop::PingPong}) {
        SCOPED_TRACE(loop == Loop::Restart ? "restart" : "ping-pong");
        SceneGame g(one_box);
        auto& st = g->stage();
        auto& box = st.find("Box");
        st.tweens().add(box, TweenKind::Move, {2, 0, 0}, 0.5f, Ease::Linear).loop(loop);
        st.tweens().update(0);  // made: it starts here
        // 2e9 s at 0.5 s a pass is 4e9 passes, over the 2147483647 of a 32-bit int. The count is
        // even, so ping-pong is about to set out again and x is 0 in both loops.
        st.tweens().update(2e9f);
        EXPECT_FLOAT_EQ(box.position().x, 0.0f);
    }
}
