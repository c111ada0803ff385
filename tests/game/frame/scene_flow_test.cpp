#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/content.h"
#include "game/frame/game_manager.h"
#include "game/frame/scene_flow.h"
#include "game/register.h"
#include "stage/stage.h"
#include "support/fixture.h"

using game::Advert;
using game::BackKey;
using testing_support::TempDir;

namespace {

std::string check_line(int index) { return "check in scene " + std::to_string(index) + "."; }

// A cooking-scene controller that notes each of its own per-frame checks, so that a test sees
// whether the check still ran in the frame the back key acted in.
class FlowProbe final : public game::CookingController {
public:
    static constexpr std::string_view type_name = "FlowProbe";
    void handlers(stage::Handlers& h) override { h.add("next_btn", this, &FlowProbe::next_btn); }
    stage::TimedRoutine next_btn() {
        co_await wait(0.5);
        flow().load_next(Advert::Interstitial);
    }

protected:
    void per_frame() override { log(check_line(stage().current_scene())); }
};

// One small scene per index of the list, each with a FlowProbe controller and a next button.
// The first one carries the advertising service, which stays for the whole run.
struct FlowGame {
    explicit FlowGame(bool with_service = true) {
        for (const game::SceneEntry& e : game::scene_list()) {
            nlohmann::json scene = {
                {"index", e.index},
                {"controller", "FlowProbe"},
                {"objects", {{{"name", "Controller"}, {"components", {"FlowProbe"}}},
                             {{"name", "Next_Button"}, {"sprite", "box"}, {"collider", true}, {"button", "next_btn"}}}}};
            if (!e.load_name.empty()) scene["name"] = std::string(e.load_name);
            if (e.index == 0 && with_service)
                scene["objects"].push_back({{"name", "Ad_Service"}, {"components", {"Mediation", "SdkListener"}}});
            dir.write((e.index < 10 ? "0" : "") + std::to_string(e.index) + "-scene.json", scene.dump());
        }
        platform::GameContent content{dir.path(), testing_support::fixture_dir() / "sprites.json", {},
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
    void go(int index) {
        game->stage().load_scene(index);
        game->step_frames(1);
    }

    TempDir dir;
    testing_support::TestContext context;
    std::unique_ptr<platform::HeadlessGame> game;
};

}  // namespace

TEST(SceneList, CookingScenesGoBackOneStepByNameAndTheirNamesAreTheLists) {
    std::set<std::string_view> names;
    for (const game::SceneEntry& e : game::scene_list()) names.insert(e.load_name);
    int index = 0;
    for (const game::SceneEntry& e : game::scene_list()) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(e.index, index++) << "the list is in index order";
        EXPECT_EQ(&game::scene_entry(e.index), &e);
        if (e.back != BackKey::SceneByName) continue;
        ASSERT_TRUE(names.contains(e.back_to)) << e.back_to;
    }
    EXPECT_EQ(index, 13);
    EXPECT_THROW(game::scene_entry(13), std::out_of_range);
    EXPECT_THROW(game::scene_entry(-1), std::out_of_range);
}

TEST(SceneList, TheGameScenesStandWhereTheListPutsThem) {
    // Every scene file that exists must carry the index, load name and controller of the list.
    const auto folder = app::default_content_paths().assets / "scenes";
    int checked = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        if (f.path().extension() != ".json" || f.path().filename().string().find(".schema.") != std::string::npos)
            continue;
        SCOPED_TRACE(f.path().filename().string());
        const auto doc = nlohmann::json::parse(std::ifstream(f.path()));
        const game::SceneEntry& e = game::scene_entry(doc.at("index").get<int>());
        EXPECT_EQ(doc.value("name", ""), e.load_name);
        EXPECT_EQ(doc.value("controller", ""), e.controller);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(PauseMenuBack, FirstCookingScenesReturnToTheRecipeChoice) {
    struct Case {
        const char* scene;
        int current, scene_manage, target;
    };
    const Case cases[] = {
        {"Scene2", 2, 1, 1}, {"Scene6", 7, 1, 1}, {"Scene3", 3, 0, 2},
        {"Scene7", 8, 0, 7}, {"index 5", 5, 0, 4}, {"Scene9", 10, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(game::pause_back_target(c.current, c.scene_manage), c.target);
    }
}

TEST(PauseMenuBack, ReadsSceneManageFromTheSharedState) {
    FlowGame game;
    game.go(7);
    game::GameManager::Instance().scene_manage = 1;
    EXPECT_EQ(game::SceneFlow(game->stage()).pause_back_target(), 1);
    game::GameManager::Instance().scene_manage = 0;
    EXPECT_EQ(game::SceneFlow(game->stage()).pause_back_target(), 6) << "the cake tasting scene: why the rule exists";
}

TEST(BackKey, EachCookingSceneGoesToItsTargetAndItsOwnCheckStillRuns) {
    struct Case {
        int from, to;
    };
    const Case cases[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {7, 1}, {8, 7}, {9, 8}, {10, 9}, {11, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        FlowGame game;
        game.go(c.from);
        game->step_frames(1);
        const int checks = game->log_count(check_line(c.from));
        game->back(1);
        EXPECT_EQ(game->stage().current_scene(), c.to);
        EXPECT_EQ(game->log_count(check_line(c.from)), checks + 1);
        EXPECT_FALSE(game->logged("interstitial")) << "only the recipe choice asks for an advert";
    }
}

TEST(BackKey, HeldItActsInEveryFrameUntilTheSceneIsReplaced) {
    FlowGame game;
    game.go(4);
    game->back(3);  // Scene4 -> Scene3 -> Scene2 -> Scene1, one scene a frame
    EXPECT_EQ(game->stage().current_scene(), 1);
    game->step_frames(5);
    EXPECT_EQ(game->stage().current_scene(), 1) << "released, it does nothing";
}

TEST(BackKey, TastingScenesIgnoreIt) {
    for (int index : {6, 12}) {
        SCOPED_TRACE(index);
        FlowGame game;
        game.go(index);
        const int checks = game->log_count(check_line(index));
        game->back(5);
        EXPECT_EQ(game->stage().current_scene(), index);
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
    FlowGame game(false);
    game.go(1);
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 0) << "the load was asked for before the advert";
    EXPECT_TRUE(game->logged("no advertising service"));
}

TEST(NextButton, LoadsTheNextIndexAfterItsWaitThenAsksForTheAdvert) {
    FlowGame game;
    game.go(3);
    game->press_at({0, 0});
    game->release();
    game->step_frames(29);
    EXPECT_EQ(game->stage().current_scene(), 3);
    EXPECT_FALSE(game->logged("showing interstitial"));
    game->step_frames(1);
    EXPECT_EQ(game->stage().current_scene(), 4);
    EXPECT_EQ(game->log_count("showing interstitial with AdUnit: "), 1);
}
