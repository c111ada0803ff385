/*
 * Checks how the player moves between scenes: by the back key, by the pause menu's back target and
 * by the next button, along with the advert requests that go with those moves. FlowGame reads the
 * game's real scene files and writes a reduced copy of each into a temporary folder, keeping
 * index, load name and back entry, so the moves follow the game's own data. FlowProbe takes the
 * controllers' place and logs a line per check. A test loads a scene with go, sends input, steps
 * frames, then compares the current scene and the log, which builds up over one FlowGame's life.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/content.h"
#include "game/frame/game_manager.h"
#include "game/frame/scene_flow.h"
#include "game/register.h"
#include "stage/scene_loader.h"
#include "stage/stage.h"
#include "support/fixture.h"

using game::Advert;
using testing_support::TempDir;

namespace {

const std::filesystem::path scene_folder = app::default_content_paths().assets / "scenes";

// Shared by the probe and the tests, so the text counted is the text logged. The full stop ends
// the number: a search for scene 1 does not also match scene 10, 11 or 12.
std::string check_line(int index) { return "check in scene " + std::to_string(index) + "."; }

// A cooking-scene controller that notes each of its own per-frame checks, so that a test sees
// whether the check still ran in the frame the back key acted in.
class FlowProbe final : public game::CookingController {
public:
    static constexpr std::string_view type_name = "FlowProbe";
    void handlers(stage::Handlers& h) override { h.add("next_btn", this, &FlowProbe::next_btn); }
    // The load and its advert come after the wait, so a press changes nothing for the first half
    // second.
    stage::TimedRoutine next_btn() {
        co_await wait(0.5);
        flow().load_next(Advert::Interstitial);
    }

protected:
    void per_frame() override { log(check_line(stage().current_scene())); }
};

// One small scene for each scene file of the game, with its index, load name and back key, a
// FlowProbe controller and a next button. The first one carries the advertising service, which
// stays for the whole run.
struct FlowGame {
    explicit FlowGame(bool with_service = true) {
        for (const auto& [path, real] : testing_support::scene_files(scene_folder)) {
            const int index = real.at("index").get<int>();
            nlohmann::json scene = {
                {"index", index},
                {"controller", "FlowProbe"},
                // The main menu's own back key is the exit dialog's; these probes have none.
                {"back", real.at("back") == "controller" ? nlohmann::json("none") : real.at("back")},
                {"objects", {{{"name", "Controller"}, {"components", {"FlowProbe"}}},
                             {{"name", "Next_Button"}, {"sprite", "box"}, {"collider", true}, {"button", "next_btn"}}}}};
            // Some scene files have no load name; a back entry that names its target needs the
            // name of that target copied too.
            if (real.contains("name")) scene["name"] = real.at("name");
            if (index == 0 && with_service)
                scene["objects"].push_back({{"name", "Ad_Service"}, {"components", {"Mediation", "SdkListener"}}});
            dir.write(path.filename().string(), scene.dump());
        }
        // The list of scenes to come is copied unchanged when the game has one, so the temporary
        // folder matches the real one in this as well.
        if (const auto to_come = scene_folder / stage::to_come_file; std::filesystem::exists(to_come)) {
            std::ifstream in(to_come);
            dir.write(stage::to_come_file, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // The registration callback and the frame callback below both capture this, so a FlowGame
        // has to stay at one address while its game runs.
        stage::GameContent content{dir.path(), testing_support::fixture_dir() / "sprites.json", {},
                                      [this](stage::ComponentRegistry& r) {
                                          r.add<FlowProbe>();
                                          game::register_components(r, context.context);
                                      },
                                      0};
        game = std::make_unique<platform::HeadlessGame>(content);
        context.ads.attach(game->stage());
        game->on_frame([this](double seconds) { context.ads.tick(seconds); });
    }
    platform::HeadlessGame& operator*() { return *game; }
    platform::HeadlessGame* operator->() { return game.get(); }
    // Asks for the scene and steps one frame so that the load has taken place when the caller
    // looks.
    void go(int index) {
        game->stage().load_scene(index);
        game->step_frames(1);
    }

    // Order matters: members are destroyed in reverse, so the game goes first, while the folder it
    // was given and the context its callbacks use still exist.
    TempDir dir;
    testing_support::TestContext context;
    std::unique_ptr<platform::HeadlessGame> game;
};

}  // namespace

// Every scene file stands where its name says ("NN-name.json" holds index NN), and a cooking
// scene's back key goes where its pause menu's back can go: to the recipe choice the menu names,
// or to the scene just before it.
TEST(SceneList, EveryFileStandsAtItsNumberAndGoesBackWhereThePauseMenuDoes) {
    const auto files = testing_support::scene_files(scene_folder);
    // An empty list would let the loop below pass without checking a thing.
    ASSERT_GT(files.size(), 1u);
    std::map<std::string, int> by_name;
    for (const auto& [path, doc] : files)
        if (doc.contains("name")) by_name[doc.at("name").get<std::string>()] = doc.at("index").get<int>();
    // The recipe choice is not written into the test: its name comes from the first component of
    // the pause menu's first object, and by_name turns that into an index.
    const auto pause_menu = nlohmann::json::parse(std::ifstream(scene_folder / "fragments" / "pause_menu.json"));
    const std::string choice_name = pause_menu.at("objects").at(0).at("components").at(0).at("fields").at("recipe_choice");
    ASSERT_TRUE(by_name.contains(choice_name)) << choice_name;
    const int recipe_choice = by_name.at(choice_name);
    for (const auto& [path, doc] : files) {
        const std::string file = path.filename().string();
        SCOPED_TRACE(file);
        const int index = doc.at("index").get<int>();
        // Two digits and a dash: index 7 must give "07-" and index 12 must give "12-".
        EXPECT_EQ(file.substr(0, 3), (index < 10 ? "0" : "") + std::to_string(index) + "-");
        // Searching the scene's whole text finds the fragment however deeply it is nested; scenes
        // without the pause menu are held to the file name rule alone.
        if (doc.dump().find("fragments/pause_menu.json") == std::string::npos) continue;
        const auto& back = doc.at("back");
        ASSERT_TRUE(back.is_object()) << "a scene with the pause menu goes back somewhere";
        // A back entry gives its target either as an index or as a load name. A name that no scene
        // file carries makes at() throw, which fails the test.
        const int target = back.contains("index") ? back.at("index").get<int>() : by_name.at(back.at("scene").get<std::string>());
        EXPECT_TRUE(target == recipe_choice || target == index - 1) << "back to scene " << target;
    }
}

TEST(PauseMenuBack, FirstCookingScenesReturnToTheRecipeChoice) {
    struct Case {
        const char* scene;
        int current, scene_manage, target;
    };
    // With scene_manage 1 the target is the recipe choice, passed below as 1; with 0 it is the
    // scene before. Index 7 shows both: it goes to 1 with the flag set and to 6 without it.
    const Case cases[] = {
        {"Scene2", 2, 1, 1}, {"Scene6", 7, 1, 1}, {"Scene3", 3, 0, 2},
        {"Scene7", 8, 0, 7}, {"index 5", 5, 0, 4}, {"Scene9", 10, 0, 9},
        {"Scene6 without scene_manage: the cake tasting scene, why the rule exists", 7, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(game::pause_back_target(c.current, c.scene_manage, 1), c.target);
    }
}

TEST(BackKey, EachCookingSceneGoesToItsTargetAndItsOwnCheckStillRuns) {
    struct Case {
        int from, to;
    };
    // Scenes 6 and 12 are left out because they ignore the back key; TastingScenesIgnoreIt covers
    // them. Scene 7 goes to 1, since the scene before it is one of those two.
    const Case cases[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {7, 1}, {8, 7}, {9, 8}, {10, 9}, {11, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        FlowGame game;
        game.go(c.from);
        game->step_frames(1);
        // The log keeps earlier checks, so the count is taken before the press; exactly one more
        // afterwards means that the check ran in the frame of the press and still saw the old
        // scene as current.
        const int checks = game->log_count(check_line(c.from));
        game->back(1);
        EXPECT_EQ(game->stage().current_scene(), c.to);
        EXPECT_EQ(game->log_count(check_line(c.from)), checks + 1);
        EXPECT_FALSE(game->logged("interstitial")) << "only the recipe choice asks for an advert";
    }
}

// A person's press lasts several frames: it goes back one scene, and the press that brought the
// player into a scene does nothing there until it is let go.
TEST(BackKey, OnePressGoesBackOneSceneHoweverLongItIsHeld) {
    FlowGame game;
    game.go(4);
    // Eight frames held would be enough to go from 4 all the way to 0 if each frame counted as a
    // press.
    game->back(8);
    EXPECT_EQ(game->stage().current_scene(), 3);
    game->step_frames(5);
    EXPECT_EQ(game->stage().current_scene(), 3) << "released, it does nothing";
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 2) << "the next press goes back another scene";
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 1) << "even with no frame between the presses";
    // The last step, from 1 to 0, is the one that asks for an advert; the count below spans the
    // whole run from scene 4, so the earlier steps must have asked for none.
    game->back(30);
    EXPECT_EQ(game->stage().current_scene(), 0);
    EXPECT_EQ(game->log_count("showing interstitial with AdUnit: "), 1) << "the recipe choice asked once";
}

TEST(BackKey, TastingScenesIgnoreIt) {
    for (int index : {6, 12}) {
        SCOPED_TRACE(index);
        FlowGame game;
        game.go(index);
        const int checks = game->log_count(check_line(index));
        game->back(5);
        EXPECT_EQ(game->stage().current_scene(), index);
        // Five frames with the key held give five checks: ignoring the key must not stop the
        // controller.
        EXPECT_EQ(game->log_count(check_line(index)), checks + 5) << "the check runs every frame";
    }
}

TEST(BackKey, TheRecipeChoiceGoesToTheMainMenuAndAsksForAnAdvertAfterTheLoad) {
    FlowGame game;
    game.go(1);
    game->back(3);
    EXPECT_EQ(game->stage().current_scene(), 0);
    EXPECT_EQ(game->log_count("showing interstitial with AdUnit: "), 1) << "one frame on the recipe choice, one request";
    EXPECT_TRUE(game->logged("requesting interstitial with AdUnit: ")) << "the next one is loading";
}

TEST(BackKey, WithoutAnAdvertisingServiceTheRecipeChoiceStillGoesBack) {
    // With no service object in scene 0 the advert request can only log that there is none, and
    // the load must go through all the same.
    FlowGame game(false);
    game.go(1);
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 0) << "the load was asked for before the advert";
    EXPECT_TRUE(game->logged("no advertising service"));
}

TEST(NextButton, LoadsTheNextIndexAfterItsWaitThenAsksForTheAdvert) {
    FlowGame game;
    game.go(3);
    // Next_Button is given no position, so the press goes to the origin.
    game->press_at({0, 0});
    game->release();
    // The wait is still running after 29 frames and ends in the next one, so the two halves of the
    // test pin the load to a single frame.
    game->step_frames(29);
    EXPECT_EQ(game->stage().current_scene(), 3);
    EXPECT_FALSE(game->logged("showing interstitial"));
    game->step_frames(1);
    EXPECT_EQ(game->stage().current_scene(), 4);
    EXPECT_EQ(game->log_count("showing interstitial with AdUnit: "), 1);
}
