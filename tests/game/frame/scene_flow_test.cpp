/*
 * Tests how the game moves between scenes: the back key, the pause menu's way back and the next
 * button, with the adverts they ask for. One table, scene_list, says where each scene stands and
 * where its back key leads. It is used twice: to check the real scene files, and to write the
 * small probe scenes that FlowGame loads into a headless game. In the probes a FlowProbe logs a
 * line per frame, so that tests can count frames in a scene as well as see which scene is current.
 */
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
using testing_support::TempDir;

namespace {

// The game's scene list: where each scene stands, the name loads use, its controller and what
// its back key does ("" none, "controller" the scene's own, else the load name or "#index").
struct ListedScene {
    int index;
    const char* name;
    const char* controller;
    const char* back;
    bool back_advert;
};
// A row's position must equal its index, because the file check looks rows up by index. An empty
// name marks a scene whose file carries no load name.
const ListedScene scene_list[] = {
    {0, "", "MainMenu", "controller", false},   {1, "Scene1", "SceneOne", "#0", true},
    {2, "Scene2", "SceneTwo", "Scene1", false}, {3, "Scene3", "SceneThree", "Scene2", false},
    {4, "Scene4", "SceneFour", "Scene3", false}, {5, "", "SceneFive", "Scene4", false},
    {6, "", "LastScene", "", false},              {7, "Scene6", "SceneSix", "Scene1", false},
    {8, "Scene7", "SceneSeven", "Scene6", false}, {9, "Scene8", "SceneEight", "Scene7", false},
    {10, "Scene9", "Scene_9", "Scene8", false},  {11, "", "Scene_10", "Scene9", false},
    {12, "", "LastScene1", "", false},
};

// The full stop matters: logs are searched by part of a line, and without it the line for scene 1
// would also be found in the one for scene 10.
std::string check_line(int index) { return "check in scene " + std::to_string(index) + "."; }

// Turns a row's back entry into the form scene files use: "#0" with an advert becomes an index of
// 0 plus advert true, and "Scene1" becomes a scene of that name. The advert key is left out when
// false, since the real files are compared with this result as a whole.
nlohmann::json back_rule(const ListedScene& e) {
    const std::string back = e.back;
    if (back.empty()) return "none";
    if (back == "controller") return back;
    nlohmann::json rule = back[0] == '#' ? nlohmann::json{{"index", std::stoi(back.substr(1))}}
                                          : nlohmann::json{{"scene", back}};
    if (e.back_advert) rule["advert"] = true;
    return rule;
}

// A cooking-scene controller that notes each of its own per-frame checks, so that a test sees
// whether the check still ran in the frame the back key acted in.
class FlowProbe final : public game::CookingController {
public:
    static constexpr std::string_view type_name = "FlowProbe";
    // Ties the name that the probe scenes give their button to the routine below.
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
    // Writes the thirteen scenes to a temporary folder, then starts the game on it. Without the
    // service the scenes are the same except that the first lacks the Ad_Service object.
    explicit FlowGame(bool with_service = true) {
        for (const ListedScene& e : scene_list) {
            nlohmann::json scene = {
                {"index", e.index},
                {"controller", "FlowProbe"},
                // The main menu's own back key is the exit dialog's; these probes have none.
                {"back", e.index == 0 ? nlohmann::json("none") : back_rule(e)},
                {"objects", {{{"name", "Controller"}, {"components", {"FlowProbe"}}},
                             {{"name", "Next_Button"}, {"sprite", "box"}, {"collider", true}, {"button", "next_btn"}}}}};
            if (*e.name) scene["name"] = e.name;
            if (e.index == 0 && with_service)
                scene["objects"].push_back({{"name", "Ad_Service"}, {"components", {"Mediation", "SdkListener"}}});
            // Pads the number to two digits, as in 03-scene.json.
            dir.write((e.index < 10 ? "0" : "") + std::to_string(e.index) + "-scene.json", scene.dump());
        }
        stage::GameContent content{dir.path(), testing_support::fixture_dir() / "sprites.json", {},
                                      [this](stage::ComponentRegistry& r) {
                                          // FlowProbe has to be registered next to the game's own
                                          // components, because the probe scenes refer to it by
                                          // name.
                                          r.add<FlowProbe>();
                                          game::register_components(r, context.context);
                                      },
                                      0};
        game = std::make_unique<platform::HeadlessGame>(content);
        context.ads.attach(game->stage());
        // The advert side gets its time from the game's frames. The callback holds a pointer to
        // this object, so a FlowGame must stay where it was built.
        game->on_frame([this](double seconds) { context.ads.tick(seconds); });
    }
    platform::HeadlessGame& operator*() { return *game; }
    platform::HeadlessGame* operator->() { return game.get(); }
    // Steps a frame after asking for the load, so that the test goes on in the new scene.
    void go(int index) {
        game->stage().load_scene(index);
        game->step_frames(1);
    }

    // The order matters on the way out: members are destroyed last to first, so the game goes
    // before the context its components use and before the folder it was loaded from.
    TempDir dir;
    testing_support::TestContext context;
    std::unique_ptr<platform::HeadlessGame> game;
};

}  // namespace

TEST(SceneList, TheGameScenesStandWhereTheListPutsThemAndGoBackWhereItSays) {
    // Every scene file that exists carries the index, load name, controller and back key of the list.
    const auto folder = app::default_content_paths().assets / "scenes";
    // Counted so that an empty folder, in which the loop would check nothing, fails the test.
    int checked = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        const std::string file = f.path().filename().string();
        // Schemas, to-come.json and files of other kinds are not scenes and are passed over.
        if (f.path().extension() != ".json" || file.find(".schema.") != std::string::npos || file == "to-come.json")
            continue;
        SCOPED_TRACE(file);
        const auto doc = nlohmann::json::parse(std::ifstream(f.path()));
        const int index = doc.at("index").get<int>();
        // Stops before the lookup, as an index outside 0 to 12 would read past the table.
        ASSERT_TRUE(index >= 0 && index <= 12);
        const ListedScene& e = scene_list[index];
        EXPECT_EQ(doc.value("name", ""), e.name);
        EXPECT_EQ(doc.value("controller", ""), e.controller);
        EXPECT_EQ(doc.at("back"), back_rule(e));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(PauseMenuBack, FirstCookingScenesReturnToTheRecipeChoice) {
    // With scene_manage at 1 the target is scene 1; with 0 it is the scene before the current one,
    // so 8 gives 7. Scene 7 appears with both values and goes to 1 or to 6.
    struct Case {
        const char* scene;
        int current, scene_manage, target;
    };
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
    const Case cases[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {7, 1}, {8, 7}, {9, 8}, {10, 9}, {11, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        FlowGame game;
        game.go(c.from);
        game->step_frames(1);
        // Taken just before the key, so that the check after it measures the one frame of the
        // press: the scene being left must still have logged its line once.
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
    // Held for eight frames, the key may take the game from 4 to 3 but not on to 2.
    game->back(8);
    EXPECT_EQ(game->stage().current_scene(), 3);
    game->step_frames(5);
    EXPECT_EQ(game->stage().current_scene(), 3) << "released, it does nothing";
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 2) << "the next press goes back another scene";
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 1) << "even with no frame between the presses";
    // Held for half a second across the load, which must not ask for a second advert or act on the
    // main menu.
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
        // Five frames held must leave the scene in place and add five log lines, so ignoring the
        // key does not hold up the per-frame check.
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
    // Here the request for an advert finds no service and is merely logged; the scene change must
    // not depend on it.
    FlowGame game(false);
    game.go(1);
    game->back(1);
    EXPECT_EQ(game->stage().current_scene(), 0) << "the load was asked for before the advert";
    EXPECT_TRUE(game->logged("no advertising service"));
}

TEST(NextButton, LoadsTheNextIndexAfterItsWaitThenAsksForTheAdvert) {
    FlowGame game;
    game.go(3);
    // The probe's button is given no position, so it is pressed at the origin.
    game->press_at({0, 0});
    game->release();
    // The routine waits 0.5 s, which is 30 frames: after 29 nothing may have happened, and the
    // next one brings both the load and the advert.
    game->step_frames(29);
    EXPECT_EQ(game->stage().current_scene(), 3);
    EXPECT_FALSE(game->logged("showing interstitial"));
    game->step_frames(1);
    EXPECT_EQ(game->stage().current_scene(), 4);
    EXPECT_EQ(game->log_count("showing interstitial with AdUnit: "), 1);
}
