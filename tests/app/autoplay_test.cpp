// The autoplay bot over the real game: every recipe played from the main menu to its end, by
// pointer and back key alone, with the seed moving its choices and its hand.
#include <gtest/gtest.h>

#include <set>

#include "app/content.h"
#include "game/frame/game_manager.h"
#include "game/settings.h"
#include "platform/headless/autoplay.h"
#include "stage/stage.h"
#include "support/fixture.h"

namespace {

using platform::RecipePath;

// The shipped game on a fresh data folder, with its main menu about to run its first frame.
struct PlayedGame {
    PlayedGame() {
        const auto paths = app::default_content_paths();
        product = std::make_unique<app::Product>(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()),
                                                 ads::NetworkOptions{}, data.path());
        game = std::make_unique<platform::HeadlessGame>(app::game_content(paths, *product));
        product->attach(*game);
    }
    platform::Autoplay bot(unsigned seed) { return platform::Autoplay(*game, {app::product_seams(*game, *product), {}, {}}, seed); }
    // The lines of the log that tell of an error, but for the refused load of a scene not built yet.
    std::vector<std::string> errors(const RecipePath& recipe) const {
        const std::string refused = "no scene with index " + std::to_string(recipe.last() + 1);
        std::vector<std::string> out;
        for (const auto& line : game->services().lines)
            if (line.find("error:") != std::string::npos && (recipe.complete || line.find(refused) == std::string::npos))
                out.push_back(line);
        return out;
    }

    testing_support::TempDir data;
    std::unique_ptr<app::Product> product;
    std::unique_ptr<platform::HeadlessGame> game;
};

std::vector<RecipePath> played_recipes() {
    PlayedGame probe;
    return platform::recipe_paths(probe.game->stage().scenes());
}

// Whether a button that leads back or home is on and shown: the end menu.
bool end_menu_shows(stage::Stage& st) {
    for (stage::StageObject* o : st.objects())
        if (o->active() && o->has_button() && o->button().enabled && st.button_way(*o) == stage::Handlers::Way::Back &&
            std::abs(o->position().x) < st.camera().half_width() && std::abs(o->position().y) < st.camera().half_height())
            return true;
    return false;
}

stage::SceneData scene(int index, const std::string& file, stage::BackRule::Kind back, int back_to = 0,
                       const std::string& recipe = "") {
    stage::SceneData s;
    s.index = index;
    s.file = file;
    s.recipe = recipe;
    s.back.kind = back;
    s.back.target.index = back_to;
    return s;
}

}  // namespace

// A recipe is the scenes its files name it in, from the recipe choice along their back keys.
TEST(RecipePaths, FollowTheBackKeysFromTheRecipeChoice) {
    using Kind = stage::BackRule::Kind;
    const std::vector<stage::SceneData> list = {
        scene(0, "00-menu.json", Kind::Controller),
        scene(1, "01-choice.json", Kind::Load, 0),
        scene(2, "02-oven.json", Kind::Load, 1, "pie"),
        scene(3, "03-crust.json", Kind::Load, 2, "pie"),
        scene(4, "04-tasting.json", Kind::Ignored, 0, "pie"),
        scene(5, "05-soup_pot.json", Kind::Load, 1, "soup"),
        scene(6, "06-stirring.json", Kind::Load, 5, "soup"),
        // 7 is still to come
        scene(8, "08-tea_cups.json", Kind::Load, 1, "tea"),
        scene(9, "09-elsewhere.json", Kind::Load, 3, "tea"),
        scene(10, "10-juice_press.json", Kind::Load, 1, "juice"),
        scene(11, "11-tea_pot.json", Kind::Load, 10, "tea"),
        // a scene that leads back to the choice but is on no recipe's way: no recipe of its own
        scene(12, "12-stickers.json", Kind::Load, 1),
    };
    struct Case {
        std::string name;
        std::vector<int> scenes;
        bool complete;
        const char* why;
    };
    const Case cases[] = {
        {"pie", {2, 3, 4}, true, "ends in the tasting scene, which has no back key"},
        {"soup", {5, 6}, false, "the next scene is not built yet"},
        {"tea", {8}, false, "the next scene's back key leads into another recipe"},
        {"juice", {10}, false, "the next scene leads back to it but is another recipe's"},
    };
    const auto paths = platform::recipe_paths(list);
    ASSERT_EQ(paths.size(), std::size(cases));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].why);
        EXPECT_EQ(paths[i].name, cases[i].name);
        EXPECT_EQ(paths[i].choice, 1);
        EXPECT_EQ(paths[i].scenes, cases[i].scenes);
        EXPECT_EQ(paths[i].complete, cases[i].complete);
    }
    EXPECT_TRUE(platform::recipe_paths({scene(0, "00-menu.json", Kind::Controller)}).empty()) << "no recipe choice";
}

TEST(RecipePaths, BothRecipesEndInTheirTastingScenes) {
    const auto recipes = played_recipes();
    std::set<std::string> names;
    for (const auto& r : recipes) names.insert(r.name);
    EXPECT_EQ(names, (std::set<std::string>{"cake", "cone"}));
    for (const auto& r : recipes) EXPECT_TRUE(r.complete) << "the " << r.name << " is built from its fridge to its tasting scene";
}

// Each recipe to the last of its scenes that is built: its end menu where that is its tasting
// scene, else the moment that scene asks for the next one, which is still to come.
TEST(Autoplay, EveryRecipeReachesItsEndWithEverySeed) {
    for (const RecipePath& recipe : played_recipes())
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(recipe.name + ", seed " + std::to_string(seed));
            PlayedGame g;
            platform::Autoplay bot = g.bot(seed);
            const auto result = bot.play(recipe);
            ASSERT_TRUE(result.finished) << result.failure;
            stage::Stage& st = g.game->stage();
            EXPECT_EQ(st.current_scene(), recipe.last());
            // The bot is done once a way home is in reach; the end menu may still be sliding in.
            if (recipe.complete) g.game->wait(1.5);
            if (recipe.complete) EXPECT_TRUE(end_menu_shows(st));
            else EXPECT_EQ(st.missing_scene_asked(), recipe.last() + 1);
            const auto errors = g.errors(recipe);
            EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
            EXPECT_TRUE(g.game->services().urls.empty()) << "the bot left the game for " << g.game->services().urls.front();
        }
}

// Without a pointer: one switch (the highlight moving on by itself), the keyboard, a gamepad's
// buttons. Both recipes to their end menus and home between them; every press of the pointer the
// game sees is the highlight's own, doing what was chosen.
TEST(Autoplay, PlaysBothRecipesByOneSwitchByKeysAndByAGamepad) {
    for (const char* way : {"switch", "keys", "pad"}) {
        SCOPED_TRACE(way);
        PlayedGame g;
        g.product->settings.switch_scanning = std::string(way) == "switch";
        int stray = 0;
        g.game->on_frame([&](double) { stray += g.game->stage().input().primary_held && !g.product->scanner.busy(); });
        platform::Autoplay::Seams seams{app::product_seams(*g.game, *g.product), {}, {}};
        seams.keys = app::key_seam(*g.game, *g.product, way);
        platform::Autoplay bot(*g.game, seams, 1);
        const double patience = g.product->settings.switch_scanning ? 75 : 30;
        const RecipePath* before = nullptr;
        const std::vector<RecipePath> recipes = played_recipes();
        for (const RecipePath& recipe : recipes) {
            SCOPED_TRACE(recipe.name);
            const auto home = bot.go_home(before ? *before : recipe, patience);
            ASSERT_TRUE(home.finished) << home.failure;
            before = &recipe;
            const auto played = bot.play(recipe, patience);
            ASSERT_TRUE(played.finished) << played.failure;
            g.game->wait(1.5);
            EXPECT_TRUE(end_menu_shows(g.game->stage()));
            const auto errors = g.errors(recipe);
            EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
        }
        EXPECT_EQ(stray, 0) << "pointer presses that were not the highlight's";
    }
}

TEST(Autoplay, GoesHomeBetweenRecipesAndPlaysTheNext) {
    PlayedGame g;
    platform::Autoplay bot = g.bot(7);
    const auto recipes = played_recipes();
    for (const RecipePath& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        const auto home = bot.go_home(recipe);
        ASSERT_TRUE(home.finished) << home.failure;
        EXPECT_EQ(g.game->stage().current_scene(), 0);
        const auto played = bot.play(recipe);
        ASSERT_TRUE(played.finished) << played.failure;
    }
}

TEST(Autoplay, TheSeedMovesItsChoicesAndTheSameSeedPlaysTheSame) {
    const auto recipes = played_recipes();
    const auto cake = std::find_if(recipes.begin(), recipes.end(), [](const RecipePath& r) { return r.name == "cake"; });
    ASSERT_NE(cake, recipes.end());
    struct Run {
        std::string mould;
        std::uint64_t frames;
    };
    auto run = [&](unsigned seed) {
        PlayedGame g;
        platform::Autoplay bot = g.bot(seed);
        EXPECT_TRUE(bot.play(*cake).finished);
        return Run{game::GameManager::Instance().shape_name, g.game->stage().frame_count()};
    };
    std::set<std::string> moulds;
    for (unsigned seed = 1; seed <= 6; ++seed) moulds.insert(run(seed).mould);
    EXPECT_GT(moulds.size(), 1u) << "every seed chose the mould " << *moulds.begin();
    const Run first = run(4), again = run(4);
    EXPECT_EQ(first.mould, again.mould);
    EXPECT_EQ(first.frames, again.frames) << "a seed replays the same play, frame for frame";
}

// A scene with one button that leads nowhere: the bot taps it for a while, then says where it
// was stuck and what it could do there, after the patience it was given and not much later. A
// button that blinks on and off changes the screen all the time but leads nowhere either.
TEST(Autoplay, GivesUpNamingTheSceneAndWhatItWaitedFor) {
    struct Case {
        const char* why;
        const char* bell_components;
        bool always_offered;  // the bell is named among what it waited for
    };
    for (const Case& c : {Case{"a steady button", "[]", true}, Case{"a button blinking on and off", R"(["Blinker"])", false}}) {
        SCOPED_TRACE(c.why);
        testing_support::SceneGame g(std::string(R"({"index": 0, "name": "Kitchen", "back": "none", "controller": "TestController", "objects": [
          {"name": "Controller", "components": ["TestController"]},
          {"name": "Bell", "position": [0, 0, 0], "sprite": {"name": "box", "order": 1}, "collider": true, "button": "ping",
           "components": )") + c.bell_components + R"(}
        ]})");
        platform::Autoplay bot(*g, {}, 1);
        const RecipePath nowhere{"soup", -1, {0}, true};
        const auto result = bot.play(nowhere, 30);
        EXPECT_FALSE(result.finished);
        EXPECT_EQ(result.scene, 0);
        EXPECT_GE(result.seconds, 30);
        EXPECT_LT(result.seconds, 35);
        for (const char* part : {"autoplay soup", "30 game seconds", "scene 0 (Kitchen)", "its end menu"})
            EXPECT_NE(result.failure.find(part), std::string::npos) << "\"" << part << "\" in: " << result.failure;
        if (c.always_offered) {
            EXPECT_NE(result.failure.find("tap Bell"), std::string::npos) << result.failure;
        }
        EXPECT_GT(g->log_count("ping"), 3) << "it kept trying the one button there is";
    }
}

// The scene changes under the bot's finger as it takes something up: what it was bringing it to
// is gone with the old scene, and it lets go instead of reaching for it.
TEST(Autoplay, LetsGoWhenTheSceneChangesInTheMiddleOfADrag) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing_support::SceneGame g(R"({"index": 0, "name": "Table", "back": "none", "controller": "TestController", "objects": [
          {"name": "Controller", "components": ["TestController"]},
          {"name": "Cup", "position": [-1, -2, 0], "sprite": {"name": "box", "order": 2}, "collider": true, "components": ["LeavesOnPress"]},
          {"name": "Plate", "position": [1, 2, 0], "sprite": {"name": "wide", "order": 1}}
        ]})",
                                     R"({"index": 1, "name": "Shelf", "back": "none", "objects": [
          {"name": "Plate", "position": [0, 0, 0], "sprite": {"name": "wide", "order": 1}}
        ]})");
        platform::Autoplay bot(*g, {}, seed);
        const RecipePath way{"soup", -1, {0, 1}, false};
        for (int i = 0; i < 6 && g->stage().current_scene() == 0; ++i) bot.move(way);
        EXPECT_EQ(g->stage().current_scene(), 1) << "the bot took up the cup";
        EXPECT_FALSE(g->logged("error:"));
    }
}
