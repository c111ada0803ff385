// A scene loaded before its files have come (a browser receives them scene by scene): the old
// scene goes, the new one waits with no object of its own, and starts once they are here.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "stage/scene_content.h"
#include "support/fixture.h"

namespace {

using testing_support::FixtureGame;
using testing_support::fixture_dir;

// Content whose scenes arrive when the test says so.
class Arriving final : public stage::SceneContent {
public:
    // Records the question whatever the answer, so a test can count how often the stage asked.
    bool scene_here(int index) override {
        asked.push_back(index);
        return here.contains(index);
    }
    bool coming(const std::filesystem::path&) const override { return false; }

    // Scene 0 counts as here from the start; a test lets another scene arrive by inserting its
    // index.
    std::set<int> here{0};
    std::vector<int> asked;
};

struct WaitingGame {
    WaitingGame() {
        // The game in f is already built when this body runs, so nothing it did while being built
        // is in asked or hooks.
        f.game.stage().set_scene_content(content);
        // A number in hooks is the start of a wait and nullopt its end, so the list reads as the
        // history of the waits.
        f.game.stage().on_wait([this](std::optional<int> scene) { hooks.push_back(scene); });
    }
    stage::Stage& stage() { return f.game.stage(); }

    FixtureGame f{fixture_dir() / "scenes"};
    Arriving content;
    std::vector<std::optional<int>> hooks;
};

}  // namespace

TEST(SceneWait, ASceneWhoseFilesAreHereStartsAtOnceWithNoWait) {
    WaitingGame g;
    g.content.here.insert(1);
    g.stage().load_scene(1);
    EXPECT_EQ(g.stage().current_scene(), 1);
    EXPECT_NE(g.stage().try_find("Bench"), nullptr);
    EXPECT_EQ(g.stage().scene_waiting(), std::nullopt);
    EXPECT_TRUE(g.hooks.empty()) << "no wait was announced for a scene that was here";
}

TEST(SceneWait, ASceneLoadedEarlyWaitsWithNoObjectsThenStartsOnceItsFilesHaveCome) {
    WaitingGame g;
    g.stage().load_scene(1);
    // No frame has been stepped since the load, so the wait, the removal of the old objects and
    // the announcement all happen within load_scene itself.
    EXPECT_EQ(g.stage().scene_waiting(), 1);
    EXPECT_EQ(g.stage().try_find("Bowl"), nullptr) << "the old scene stays on while the new one waits";
    EXPECT_EQ(g.stage().try_find("Bench"), nullptr) << "the scene started before its files came";
    ASSERT_EQ(g.hooks.size(), 1u);
    EXPECT_EQ(g.hooks[0], 1) << "the wait is announced in the frame that started it";

    g.f.game.step_frames(30);
    EXPECT_EQ(g.stage().scene_waiting(), 1);
    EXPECT_EQ(g.hooks.size(), 1u) << "the wait is announced once, not every frame";
    // A lower bound, since the load itself may have asked too, before the 30 frames.
    EXPECT_GE(g.content.asked.size(), 30u) << "the stage asks again at each frame it waits";

    g.content.here.insert(1);
    g.f.game.step_frames(1);
    EXPECT_EQ(g.stage().scene_waiting(), std::nullopt);
    EXPECT_NE(g.stage().try_find("Bench"), nullptr) << "the scene did not start once its files were here";
    EXPECT_EQ(g.stage().current_scene(), 1);
    ASSERT_EQ(g.hooks.size(), 2u);
    EXPECT_EQ(g.hooks[1], std::nullopt) << "the end of the wait is announced";
}

TEST(SceneWait, AnotherLoadDuringAWaitReplacesTheSceneWaitedFor) {
    WaitingGame g;
    g.stage().load_scene(1);
    g.f.game.step_frames(2);
    // Home again before the garden came: the kitchen is here, and starts.
    g.stage().load_scene(0);
    EXPECT_EQ(g.stage().scene_waiting(), std::nullopt);
    EXPECT_EQ(g.stage().current_scene(), 0);
    EXPECT_NE(g.stage().try_find("Bowl"), nullptr);
    // The second load ends the wait for scene 1 with a nullopt; scene 0 gets no entry because it
    // never had to wait.
    EXPECT_EQ(g.hooks, (std::vector<std::optional<int>>{1, std::nullopt}));
    // The files of the abandoned scene come late, and two frames give a leftover request the
    // chance to show itself.
    g.content.here.insert(1);
    g.f.game.step_frames(2);
    EXPECT_EQ(g.stage().try_find("Bench"), nullptr) << "the garden started after the child had gone home";
}
