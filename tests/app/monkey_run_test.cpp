// The monkey the bot brings into every scene of both recipes: its rules, its batch over the
// shipped game, and the seed and event a failure names, which replay it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/monkey.h"
#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/stage.h"

namespace {

// The shipped game, in its main menu.
struct MenuGame : testing_support::ShippedGame {
    explicit MenuGame(bool fill = true) : testing_support::ShippedGame(fill) { game->step_frames(1); }
    app::Monkey monkey(unsigned seed) {
        app::Monkey::Seams with{seams(), [this](bool on) { product->ads.set_fill(on); },
                                [this] { return app::broken_game_rules(game->stage()); }};
        return app::Monkey(*game, with, seed);
    }
    stage::StageObject& object(const std::string& name) {
        for (stage::StageObject* o : game->stage().objects())
            if (o->name() == name) return *o;
        throw std::out_of_range("no object " + name);
    }

};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(GameRules, HoldInTheMenuAndNameWhatBreaks) {
    struct Case {
        const char* why;
        std::function<void(MenuGame&)> change;
        const char* broken;  // a part of the line it breaks; none: nothing
    };
    const Case cases[] = {
        {"as the game starts", [](MenuGame&) {}, nullptr},
        {"one dish kept for the next scene", [](MenuGame& g) { g.object("Title_Logo").keep_across_scenes(); }, nullptr},
        {"the service gone", [](MenuGame& g) { g.game->stage().destroy(g.object("Ad_Service")); },
         "0 advertising services; one is wanted"},
        {"two dishes kept",
         [](MenuGame& g) {
             g.object("Title_Logo").keep_across_scenes();
             g.object("Menu_Background").keep_across_scenes();
         },
         "2 dishes carried across scenes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuGame g;
        c.change(g);
        g.game->step_frames(1);
        const auto broken = app::broken_game_rules(g.game->stage());
        if (!c.broken) {
            EXPECT_TRUE(broken.empty()) << joined(broken);
        } else {
            ASSERT_EQ(broken.size(), 1u) << joined(broken);
            EXPECT_NE(broken.front().find(c.broken), std::string::npos) << broken.front();
        }
    }
}

// A dish carried across scenes stays in its recipe: the scene that made it, then the tasting
// scene that eats it; anywhere else it has escaped.
TEST(GameRules, ADishStandsOnlyInItsOwnRecipesScenes) {
    struct Case {
        int made_in;
        const char* dish;
        int carried_to;
        bool escaped;
        const char* why;
    };
    const Case cases[] = {
        {5, "Cake_Plate", 5, false, "kept in the scene that made it"},
        {5, "Cake_Plate", 6, false, "taken on into the cake tasting"},
        {11, "Cone", 12, false, "taken on into the cone tasting"},
        {5, "Cake_Plate", 4, true, "carried back to the baking"},
        {5, "Cake_Plate", 0, true, "carried home"},
        {5, "Cake_Plate", 12, true, "into the other recipe's tasting"},
        {11, "Cone", 6, true, "into the other recipe's tasting"},
        {11, "Cone", 10, true, "back to the machine, whose own cone has the same name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MenuGame g;
        stage::Stage& st = g.game->stage();
        st.load_scene(c.made_in);
        g.game->step_frames(1);
        st.find(c.dish).keep_across_scenes();
        if (c.carried_to != c.made_in) {
            st.load_scene(c.carried_to);
            g.game->step_frames(1);
        }
        std::vector<std::string> escaped;
        for (const std::string& line : app::broken_game_rules(st))
            if (line.find("out of its recipe") != std::string::npos) escaped.push_back(line);
        if (!c.escaped) {
            EXPECT_TRUE(escaped.empty()) << joined(escaped);
        } else {
            ASSERT_EQ(escaped.size(), 1u);
            EXPECT_NE(escaped.front().find(std::string("\"") + c.dish + "\", made in scene " + std::to_string(c.made_in) +
                                           ", stands in scene " + std::to_string(c.carried_to)),
                      std::string::npos)
                << escaped.front();
        }
    }
}

// The rule sees the dish escape as a child makes it: the final next tapped, the back key a
// moment later. The back key leads one scene back, and the dish stays with the scene it left.
TEST(GameRules, ABackPressJustAfterTheFinalNextLeavesTheDishInItsRecipe) {
    const std::vector<platform::RecipePath> recipes = [] {
        MenuGame probe;
        return platform::recipe_paths(probe.game->stage().scenes());
    }();
    for (const platform::RecipePath& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        MenuGame g(false);
        platform::Autoplay bot(*g.game, {g.seams(), {}}, 3);
        stage::Stage& st = g.game->stage();
        const int decorating = recipe.scenes.at(recipe.scenes.size() - 2);
        ASSERT_TRUE(bot.reach(recipe, decorating).finished);
        for (int moves = 0; moves < 300 && !st.find("Next_Button1").button().enabled; ++moves) bot.move(recipe);
        ASSERT_EQ(st.current_scene(), decorating);
        g.game->wait(1.2);
        g.game->press_at(st.find("Next_Button1").collider_bounds().center());
        g.game->release();
        g.game->wait(0.1);
        g.game->back(1);
        g.game->step_frames(1);
        ASSERT_EQ(st.current_scene(), decorating - 1);
        g.game->wait(1);
        EXPECT_EQ(st.current_scene(), decorating - 1) << "nothing leads on from the scene left";
        const auto broken = app::broken_game_rules(st);
        EXPECT_TRUE(broken.empty()) << joined(broken);
    }
}

TEST(StageRules, TheObjectCountIsBounded) {
    MenuGame g;
    const std::size_t now = g.game->stage().objects().size();
    EXPECT_TRUE(app::broken_rules(g.game->stage(), now).empty());
    const auto broken = app::broken_rules(g.game->stage(), now - 1);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken.front().find("objects on the stage, more than"), std::string::npos) << broken.front();
}

// The batch ./test runs in every build: a few seeds over both recipes, with adverts that fill
// and adverts that do not, every rule held, every scene of both ways visited.
TEST(Monkey, ABatchOverBothRecipesKeepsEveryRule) {
    std::set<int> visited;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MenuGame g(seed % 2 == 0);
        app::Monkey monkey = g.monkey(seed);
        const app::MonkeyResult r = monkey.run(6000);
        ASSERT_TRUE(r.passed) << r.failure;
        EXPECT_EQ(r.events, 6000);
        EXPECT_EQ(r.recipes_finished, 1) << "the bot finished the recipe where the monkey stopped";
        EXPECT_GT(r.played, 0.8 * static_cast<double>(r.frames) / 60) << "the game mostly ran, not paused under an advert";
        visited.insert(r.scenes.begin(), r.scenes.end());
    }
    MenuGame probe;
    for (const auto& recipe : platform::recipe_paths(probe.game->stage().scenes()))
        for (int scene : recipe.scenes) EXPECT_TRUE(visited.contains(scene)) << "scene " << scene << " never visited";
}

TEST(Monkey, TheSameSeedAndCountReplayTheSameRun) {
    auto run = [](unsigned seed, long events) {
        MenuGame g;
        app::Monkey monkey = g.monkey(seed);
        const app::MonkeyResult r = monkey.run(events);
        EXPECT_TRUE(r.passed) << r.failure;
        return std::tuple{r.frames, r.visits, r.played, g.game->stage().current_scene()};
    };
    EXPECT_EQ(run(5, 1500), run(5, 1500));
    EXPECT_NE(run(5, 1500), run(6, 1500)) << "another seed, another run";
}

// A button over the whole screen whose handler fails: the first tap on it breaks the run at that
// event. The count the failure names replays it up to the same failure; one event fewer passes.
TEST(Monkey, AFailureNamesTheSeedAndTheEventThatReplayIt) {
    const char* scene = R"({"index": 0, "name": "Kitchen", "back": "none", "controller": "TestController", "objects": [
      {"name": "Controller", "components": ["TestController"]},
      {"name": "Trap", "position": [0, 0, 0], "scale": [40, 40], "sprite": {"name": "box", "order": 1}, "collider": true, "button": "boom"}
    ]})";
    auto run = [&](long events) {
        testing_support::SceneGame g(scene);
        app::Monkey monkey(*g, {}, 11);
        return monkey.run(events);
    };
    const app::MonkeyResult first = run(500);
    ASSERT_FALSE(first.passed);
    ASSERT_GT(first.failed_at, 0);
    for (const char* part : {"monkey: seed 11, event ", "(scene 0)", "the game logged error:", "replay: --monkey "})
        EXPECT_NE(first.failure.find(part), std::string::npos) << "\"" << part << "\" in: " << first.failure;
    EXPECT_NE(first.failure.find("--monkey " + std::to_string(first.failed_at) + " --seed 11"), std::string::npos) << first.failure;

    const app::MonkeyResult replay = run(first.failed_at);
    EXPECT_FALSE(replay.passed);
    EXPECT_EQ(replay.failure, first.failure);
    EXPECT_EQ(replay.frames, first.frames);
    if (first.failed_at > 1) {
        const app::MonkeyResult before = run(first.failed_at - 1);
        EXPECT_TRUE(before.passed) << before.failure;
    }
}
