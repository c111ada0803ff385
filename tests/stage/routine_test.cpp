/*
 * Checks when timed routines run and what ends them: their object, their component, a scene change
 * or an error of their own. A routine is a coroutine that the stage resumes from its frame loop,
 * so tests start one, step a known number of frames at 60 a second and compare counters, recorded
 * times or log lines. The small routines below report through references to locals of the test,
 * which must therefore outlive their last resumption.
 */
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/test_components.h"

using testing_support::FixtureGame;
using testing_support::Helper;
using testing_support::fixture_dir;
using testing_support::TestController;

namespace {

// Counts 1 when started and 1 more on each later frame, so n frames give n + 1. The loop has no
// exit of its own; it stops when the stage drops the routine.
stage::TimedRoutine count_frames(stage::Stage& stage, int& steps) {
    for (;;) {
        ++steps;
        // The wake time is already reached, yet the routine still yields until the next frame.
        // Resuming at once would make this loop spin forever.
        co_await stage::WaitUntil{stage.time()};
    }
}

// Stores the time before and after a single wait; their difference is the wait as the frame clock
// really delivered it.
stage::TimedRoutine record_wakes(stage::Stage& stage, double seconds, std::vector<double>& wakes) {
    wakes.push_back(stage.time());
    co_await stage::WaitUntil{stage.time() + seconds};
    wakes.push_back(stage.time());
}

// Leaves steps at 2 when it throws: one step at the start, one on the next frame.
stage::TimedRoutine throw_after(stage::Stage& stage, int& steps) {
    ++steps;
    co_await stage::WaitUntil{stage.time()};
    ++steps;
    throw std::runtime_error("the milk jug slipped");
}

}  // namespace

TEST(TimedRoutine, FirstStepRunsAtOnceThenResumesOnTheFirstFrameAtOrPastItsWakeTime) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    auto& c = *g.stage().find_component<TestController>();
    c.start_routine(c.later());
    EXPECT_TRUE(g.logged("later: first")) << "the first step runs when the routine starts";
    g.step_frames(29);
    EXPECT_FALSE(g.logged("later: second")) << "29 frames are 0.483 s";
    g.step_frames(1);
    EXPECT_TRUE(g.logged("later: second")) << "the 30th frame reaches 0.5 s";
}

TEST(TimedRoutine, WakesOnTheFirstFrameAtOrPastTheWakeTimeForAnyWait) {
    struct Case {
        double wait;
        double woke_after;
    };
    // Waits round up to whole frames: 0.01 s takes one frame, 0.02 s takes two, or 0.0333 s. Waits
    // of exactly 1/60 and 1 s must not slip a frame later through rounding in the clock.
    const Case cases[] = {{0.0, 1.0 / 60}, {0.01, 1.0 / 60}, {1.0 / 60, 1.0 / 60}, {0.02, 2.0 / 60}, {1.0, 1.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wait);
        FixtureGame f(fixture_dir() / "scenes");
        auto& st = f.game.stage();
        std::vector<double> wakes;
        st.start_routine(st.find("Bowl"), record_wakes(st, k.wait, wakes));
        // The longest wait, 1 s, needs 60 frames, so 70 see every case through.
        f.game.step_frames(70);
        ASSERT_EQ(wakes.size(), 2u);
        EXPECT_NEAR(wakes[1] - wakes[0], k.woke_after, 1e-9);
    }
}

TEST(TimedRoutine, EndsWithItsObject) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    int steps = 0;
    g.stage().start_routine(g.find("Bowl"), count_frames(g.stage(), steps));
    g.step_frames(3);
    g.destroy("Bowl");
    g.step_frames(3);
    // One step at the start and three frames make 4; the frames after the destroy add nothing.
    EXPECT_EQ(steps, 4);  // a leaked routine would keep counting
    EXPECT_EQ(g.stage().routine_count(), 0u);
}

TEST(TimedRoutine, EndsWhenItsSceneIsReplaced) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    int steps = 0;
    g.stage().start_routine(g.find("Bowl"), count_frames(g.stage(), steps));
    g.stage().load_scene(1);
    // Read after the load, so the check concerns only the frames that follow it.
    const int at_load = steps;
    g.step_frames(3);
    EXPECT_EQ(steps, at_load);
}

TEST(TimedRoutine, SeveralRunTogetherAndAnErrorEndsOnlyItsOwn) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    int counted = 0, thrown = 0;
    g.stage().start_routine(g.find("Bowl"), count_frames(g.stage(), counted));
    g.stage().start_routine(g.find("Plate"), throw_after(g.stage(), thrown));
    auto& c = *g.stage().find_component<TestController>();
    c.start_routine(c.later());
    // 40 frames are 0.667 s, past the 0.5 s wait in later, so all three routines get beyond their
    // first wait.
    g.step_frames(40);
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(g.log_count("the milk jug slipped"), 1);
    // The logged error names the object that owned the routine.
    EXPECT_TRUE(g.logged("\"Plate\""));
    EXPECT_EQ(counted, 41) << "the other routine kept running";
    EXPECT_TRUE(g.logged("later: second"));
    EXPECT_EQ(g.log_count("no active object \"Nobody\""), 1) << "a missing object ends the routine for good";
    EXPECT_FALSE(g.logged("later: never"));
}

TEST(TimedRoutine, ATapBoundToARoutineStartsANewOneOnEveryTap) {
    for (const char* handler : {"later", "later_by_lambda"}) {
        SCOPED_TRACE(handler);
        FixtureGame f(fixture_dir() / "scenes");
        auto& g = f.game;
        g.find("Plate").button().handler = handler;
        for (int i = 0; i < 3; ++i) {
            g.press_at({2, 3});
            g.release();
        }
        EXPECT_EQ(g.log_count("later: first"), 3);
        // Outlasts the 0.5 s wait of all three routines. Three second lines show that a new tap
        // neither replaces nor cancels a routine still waiting.
        g.wait(0.6);
        EXPECT_EQ(g.log_count("later: second"), 3);
    }
}

TEST(TimedRoutine, ATapBoundToACallableThatIsNoRoutineCallsItOnce) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    g.find("Plate").button().handler = "ping_by_lambda";
    g.press_at({2, 3});
    g.release();
    // Gives a handler wrongly treated as a routine the time to run again before the count is
    // taken.
    g.wait(0.2);
    EXPECT_EQ(g.log_count("by lambda"), 1);
}

// A controller removes a helper while the helper's routine waits and its slide runs: neither may
// call into the freed helper afterwards (the sanitizer build sees a use after free otherwise).
TEST(TimedRoutine, EndsWithTheComponentThatStartedItAndSoDoTweenCallbacks) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    stage::StageObject& bowl = g.find("Bowl");
    Helper& helper = bowl.add_component<Helper>();
    g.step_frames(3);
    // Taken before the removal, as the helper reference must not be used once the component is
    // freed.
    const int ticks = g.log_count("helper: tick");
    ASSERT_GE(ticks, 3);

    bowl.remove_component(helper);
    g.step_frames(60);
    EXPECT_EQ(g.log_count("helper: tick"), ticks + 1) << "the frame of the removal still runs it once";
    EXPECT_FALSE(g.logged("helper: arrived"));
    // The slide moves Plate while the helper sits on Bowl, so it outlives the helper and loses
    // just its callback.
    EXPECT_NEAR(g.find("Plate").position().y, 4, 1e-4) << "the slide itself goes on";
    EXPECT_TRUE(g.find("Bowl").active()) << "the object and its other components stay";
    EXPECT_FALSE(g.logged("error"));
}

// A helper removed while its object is destroyed in the same frame, and a helper whose object
// goes while the slide it started runs on a surviving object.
TEST(TimedRoutine, ATweenOfAnotherObjectForgetsTheCallbackOfADestroyedObjectsComponent) {
    FixtureGame f(fixture_dir() / "scenes");
    auto& g = f.game;
    g.find("Bowl").add_component<Helper>();
    // Lets the helper begin and start its slide on Plate before Bowl is destroyed.
    g.step_frames(2);
    g.destroy("Bowl");
    g.step_frames(60);
    EXPECT_FALSE(g.logged("helper: arrived"));
    EXPECT_NEAR(g.find("Plate").position().y, 4, 1e-4);
}
