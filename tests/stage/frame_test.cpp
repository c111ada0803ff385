/*
 * Plays short scenes frame by frame in a headless game and checks the order in which a frame does
 * its work. The test components write log lines from their callbacks, so a test drives the
 * pointer, steps frames, and then compares the positions of lines or counts them. Together the
 * tests fix that awakes come before starts and drag steps before updates, and that a destroy or
 * load asked for inside a frame waits until its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/fixture.h"
#include "support/test_components.h"

using testing_support::FixtureGame;
using testing_support::fixture_dir;

namespace {

// The tests below rely on the first scene of this folder having the Bowl under (0, 0) and the
// Plate, with its button, under (2, 3).
FixtureGame kitchen() { return FixtureGame(fixture_dir() / "scenes"); }

// Index of the first log line at or after `from` that contains text; -1 when there is none.
int line_of(const platform::HeadlessGame& g, const std::string& text, int from = 0) {
    const auto& lines = g.services().lines;
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
}

}  // namespace

TEST(Frame, EveryAwakeOfASceneRunsBeforeAnyStart) {
    FixtureGame f = kitchen();
    // The later awake is held against the earlier start. A start that was not logged gives -1,
    // which fails the last check and does not slip through.
    const int last_awake = std::max(line_of(f.game, "Bowl: awake"), line_of(f.game, "Plate: awake"));
    const int first_start = std::min(line_of(f.game, "Bowl: start"), line_of(f.game, "Plate: start"));
    ASSERT_GE(last_awake, 0);
    EXPECT_LT(last_awake, first_start);
}

TEST(Frame, ADragStepSeesThePointerOfItsFrameBeforeThePerFrameChecks) {
    FixtureGame f = kitchen();
    auto& g = f.game;
    g.press_at({0, 0});
    // Searching from here leaves out the lines of the press frame.
    const int mark = static_cast<int>(g.services().lines.size());
    g.pointer_to({1.5f, -2});
    g.step_frames(1);
    const int drag = line_of(g, "Bowl: drag step at 1.50,-2.00", mark);
    const int update = line_of(g, "Bowl: update at 1.50,-2.00", mark);
    ASSERT_GE(drag, 0) << "the drag step did not follow the pointer of its frame";
    ASSERT_GE(update, 0) << "the per-frame check did not see the dragged position";
    EXPECT_LT(drag, update);
}

TEST(Frame, PressDragReleaseReachTheObjectPressedOnly) {
    FixtureGame f = kitchen();
    auto& g = f.game;
    g.press_at({0, 0});
    EXPECT_EQ(g.log_count("Bowl: pressed"), 1);
    EXPECT_EQ(g.log_count("Bowl: drag step"), 0) << "the press frame has no drag step";
    // Three frames of movement give three drag steps, one a frame.
    g.move_to({2, 3}, 3);  // over the plate: the drag still goes to the bowl
    EXPECT_EQ(g.log_count("Bowl: drag step"), 3);
    g.release();
    EXPECT_EQ(g.log_count("Bowl: released"), 1);
    EXPECT_EQ(g.log_count("Plate: pressed") + g.log_count("Plate: released"), 0);
    EXPECT_EQ(g.log_count("controller: ping"), 0) << "a tap needs press and release on the button";
    g.step_frames(3);
    EXPECT_EQ(g.log_count("Bowl: released"), 1) << "release comes once";
}

TEST(Frame, FixedStepsRunAtFiftyHertz) {
    FixtureGame f = kitchen();
    f.game.step_frames(60);
    // 60 frames are one second of game time, which holds 50 fixed steps of 0.02 s, so some frames
    // run no fixed step.
    EXPECT_EQ(f.game.log_count("Bowl: fixed"), 50);
}

TEST(Frame, ADestroyTakesEffectAtTheEndOfTheFrame) {
    FixtureGame f = kitchen();
    auto& g = f.game;
    auto* controller = g.stage().find_component<testing_support::TestController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->target, &g.find("Bowl")) << "the field was resolved by name";
    // Destroy from a tap handler: the rest of the frame still sees the object.
    g.find("Plate").button().handler = "destroy_target";
    g.press_at({2, 3});
    g.release();
    const int handler = line_of(g, "destroy_target: still found yes");
    const int destroyed = line_of(g, "Bowl: destroyed");
    ASSERT_GE(handler, 0);
    ASSERT_GE(destroyed, 0);
    // Searched from the handler's line on, since updates of earlier frames would otherwise match
    // first.
    const int update_between = line_of(g, "Bowl: update", handler);
    EXPECT_TRUE(update_between > handler && update_between < destroyed) << "the frame went on with the object";
    EXPECT_EQ(g.stage().try_find("Bowl"), nullptr);
    const auto updates = g.log_count("Bowl: update");
    g.step_frames(2);
    EXPECT_EQ(g.log_count("Bowl: update"), updates);
}

TEST(Frame, ALoadTakesEffectAfterTheFrameAndKeepsSurvivors) {
    FixtureGame f = kitchen();
    auto& g = f.game;
    g.find("Bowl").keep_across_scenes();
    g.find("Plate").button().handler = "load_next";
    g.press_at({2, 3});
    g.release();
    EXPECT_TRUE(g.logged("load_next: the step goes on"));
    // Marks the handler's place in the log; the Bowl's next update after it must come before the
    // Plate of the old scene is destroyed.
    const int asked = line_of(g, "load_next: the step goes on");
    EXPECT_GT(line_of(g, "Plate: destroyed"), line_of(g, "Bowl: update", asked)) << "the frame ran to its end first";
    EXPECT_EQ(g.stage().current_scene(), 1);
    EXPECT_EQ(g.stage().scene_name(), "Garden");
    EXPECT_NE(g.stage().try_find("Bench"), nullptr);
    EXPECT_NE(g.stage().try_find("Bowl"), nullptr) << "a survivor crosses the load";
    EXPECT_EQ(g.stage().try_find("Plate"), nullptr);
    EXPECT_EQ(g.stage().try_find("Controller"), nullptr);
}

TEST(Frame, AMissingObjectEndsItsHandlerWithOneLoggedLineAndTheGameGoesOn) {
    FixtureGame f = kitchen();
    auto& g = f.game;
    g.find("Plate").button().handler = "boom";
    g.press_at({2, 3});
    g.release();
    EXPECT_TRUE(g.logged("boom: before"));
    EXPECT_FALSE(g.logged("boom: after"));
    // One failure must give one line, so the text is counted and not just looked for.
    EXPECT_EQ(g.log_count("no active object \"Nobody\" in scene \"Kitchen\""), 1);
    EXPECT_TRUE(g.logged("\"Controller\"")) << "the line names the object whose handler failed";
    const auto updates = g.log_count("Bowl: update");
    g.step_frames(1);
    EXPECT_EQ(g.log_count("Bowl: update"), updates + 1) << "the next frame runs normally";
}

TEST(Frame, APressLetGoUnderAPauseGetsItsReleaseButNoTap) {
    FixtureGame f = kitchen();
    auto& g = f.game;
    g.press_at({2, 3});  // on the plate's button
    // The pause starts while the button is held, so the press belongs to the game but its release
    // falls under the overlay. The counts are read after the pause has ended, which leaves open
    // when the release is delivered.
    g.stage().set_paused(true);
    g.release();          // let go under the overlay
    g.press_at({0, 0});   // the overlay's own press and release: not the game's
    g.release();
    g.stage().set_paused(false);
    g.step_frames(1);
    EXPECT_EQ(g.log_count("Plate: released"), 1) << "the press still ends";
    EXPECT_EQ(g.log_count("controller: ping"), 0) << "but it is no tap";
    EXPECT_EQ(g.log_count("Bowl: pressed"), 0) << "presses under the overlay do not reach the game";
    g.step_frames(3);
    EXPECT_EQ(g.log_count("Plate: released"), 1);
}

TEST(Frame, DestroyingAParentBetweenFramesTakesTheWholeFamily) {
    testing_support::SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Tray", "children": [{"name": "Cup", "children": [{"name": "Spoon"}]}, {"name": "Saucer"}]},
      {"name": "Table"}]})");
    // No frame is running here, so the destroy must act at once: the lookups come before the next
    // step. find_any also finds inactive objects, so a null result means gone and not just
    // switched off.
    g->stage().find("Tray").destroy();
    for (const char* gone : {"Tray", "Cup", "Spoon", "Saucer"}) EXPECT_EQ(g->stage().find_any(gone), nullptr) << gone;
    EXPECT_NE(g->stage().try_find("Table"), nullptr);
    g->step_frames(1);
}
