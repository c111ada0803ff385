// The hint hand over the real game. In every scene of both recipes, come to as the bot plays
// and then left alone, the hand shows within five to six seconds (or the scene's own hint
// shows), points at a move that moves the recipe on, where a finger reaches it, and does not
// cover it; it never shows while a finger is down; and a bot that follows only the hand finishes
// both recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/content.h"
#include "game/frame/game_manager.h"
#include "game/interaction/hint_hand.h"
#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/moves.h"
#include "stage/reach.h"
#include "stage/stage.h"

namespace {

using platform::RecipePath;
using stage::Vec2;

const game::HintHand& hand_of(stage::Stage& st) {
    const auto* hand = st.find_component<game::HintHand>();
    if (!hand) throw std::runtime_error("no hint hand in scene " + std::to_string(st.current_scene()));
    return *hand;
}

// What a scene shows first when left alone: when the hand told its step, whether it drew it
// itself, and the step.
struct FirstHint {
    double after = -1;  // seconds from the start of the hand's wait
    bool drawn = false;
    stage::Gesture gesture;
    stage::Bounds hand;  // where the hand's picture lay as it showed
};

std::optional<FirstHint> left_alone(platform::HeadlessGame& game, double seconds) {
    stage::Stage& st = game.stage();
    const double start = hand_of(st).waiting_since();
    while (st.time() - start < seconds) {
        game.step_frames(1);
        const game::HintHand& hand = hand_of(st);
        if (hand.waiting_since() != start) return std::nullopt;
        if (const auto& g = hand.gesture())
            return FirstHint{st.time() - start, hand.drawn(), *g, st.find("Hint_Hand").renderer_bounds()};
    }
    return std::nullopt;
}

// The object the first hint of each scene points at: the pulse or the one step there is; among
// things alike (the dishes, the creams, the fruit), the one that came last or is the biggest;
// of the moulds, the one in view, not the arrows. The creams are the chosen mould's (numbered
// after it): the bot may have chosen any mould.
const std::map<std::string, std::string> first_step = {
    {"01-recipe_choice", "Cone_Ice_Cream"}, {"02-cake_fridge", "Refrigerator_Door_Close"},
    {"03-batter_mixing", "Milk"},           {"04-moulding_baking", "Shape1"},
    {"05-cake_decorating", "Chocolate"},  {"06-cake_tasting", "Eat_Area"},
    {"07-cone_fridge", "Refrigerator_Door_Close"}, {"08-ice_cream_mix", "Milk"},
    {"09-fruit_cutting", "Raspberry"},          {"10-ice_cream_machine", "Bowl"},
    {"11-cone_decorating", "Ear-Icon"},     {"12-cone_tasting", "Eat_Area"},
};

TEST(HintHand, EverySceneLeftAloneShowsItsNextStepWithinSixSeconds) {
    for (const RecipePath& recipe : testing_support::shipped_recipes(false)) {
        std::vector<int> way{recipe.choice};
        way.insert(way.end(), recipe.scenes.begin(), recipe.scenes.end());
        for (int scene : way) {
            testing_support::ShippedGame g(false);
            platform::Autoplay bot(*g.game, {g.seams(), {}, {}}, 1);
            const auto reached = bot.reach(recipe, scene);
            ASSERT_TRUE(reached.finished) << reached.failure;
            stage::Stage& st = g.game->stage();
            const std::string file = std::filesystem::path(st.current_scene_data().file).stem().string();
            SCOPED_TRACE(recipe.name + ": " + file);

            // The scene has only just come: the wait began as it started, or as the finger that
            // brought it was lifted. The bot calls a scene reached once it has settled, which takes
            // it up to a second and a half after that, as its hand's timing falls.
            EXPECT_LE(st.time() - hand_of(st).waiting_since(), 1.5);
            const auto hint = left_alone(*g.game, 8);
            ASSERT_TRUE(hint) << "no hint in 8 s";
            EXPECT_LE(hint->after, 6.0);
            if (hint->drawn) {
                EXPECT_GE(hint->after, 5.0) << "the hand is drawn only after the wait";
            }
            const stage::Gesture& step = hint->gesture;
            ASSERT_TRUE(first_step.contains(file));
            const std::string mould_number =
                file == "05-cake_decorating" ? game::GameManager::Instance().shape_name.substr(5) : "";
            EXPECT_EQ(step.object->name(), first_step.at(file) + mould_number);

            const auto moves = stage::playable_moves(st);
            EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const stage::Move& m) {
                return m.object == step.object && m.kind == step.kind;
            })) << "it points at a move the screen offers";
            const Vec2 down = step.path.front();
            EXPECT_TRUE(stage::on_screen(st, down));
            EXPECT_EQ(stage::unreachable_at(st, *step.object, down), std::nullopt) << "nothing lies over what it points at";
            if (hint->drawn) {
                const stage::Bounds thing = stage::shown_collider(*step.object);
                EXPECT_FALSE(hint->hand.contains(thing.center())) << "the hand covers what it points at";
                const auto over = stage::overlap(hint->hand, thing);
                const float covered = over ? over->size().x * over->size().y : 0;
                EXPECT_LE(covered, 0.35f * thing.size().x * thing.size().y) << "the hand lies over much of what it points at";
            }
        }
    }
}

// A finger held down anywhere (here on the kitchen wall) keeps the hand away; it comes a whole
// wait after the finger is lifted, and goes again at the next touch.
TEST(HintHand, NeverShowsWhileAFingerIsDownAndGoesAtTheFirstTouch) {
    testing_support::ShippedGame g(false);
    platform::Autoplay bot(*g.game, {g.seams(), {}, {}}, 1);
    const auto recipes = testing_support::shipped_recipes(false);
    const auto cake = std::find_if(recipes.begin(), recipes.end(), [](const RecipePath& r) { return r.name == "cake"; });
    ASSERT_TRUE(bot.reach(*cake, cake->scenes.at(1)).finished);
    stage::Stage& st = g.game->stage();
    const game::HintHand& hand = hand_of(st);
    g.game->wait(1);
    g.game->press_at({0, 3});
    for (int frame = 0; frame < 10 * 60; ++frame) {
        g.game->step_frames(1);
        ASSERT_FALSE(hand.drawn()) << "drawn under a held finger, frame " << frame;
        ASSERT_FALSE(hand.gesture()) << "told a step under a held finger, frame " << frame;
    }
    g.game->release();
    const double lifted = st.time();
    while (!hand.drawn() && st.time() - lifted < 8) g.game->step_frames(1);
    ASSERT_TRUE(hand.drawn());
    EXPECT_GE(st.time() - lifted, 5.0 - 1e-6);
    g.game->press_at({0, 3});
    EXPECT_FALSE(hand.drawn()) << "still there after the first touch";
    EXPECT_FALSE(st.find("Hint_Hand").sprite().visible);
    g.game->release();
}

// It has no collider: a tap where the hand is reaches what lies under it.
TEST(HintHand, TakesNoTap) {
    testing_support::ShippedGame g(false);
    g.game->step_frames(1);
    for (const char* name : {"Hint_Hand", "Hint_Ghost"}) {
        const stage::StageObject* o = g.game->stage().find_any(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_FALSE(o->has_collider()) << name;
    }
}

// A bot that never reads the rules, only the hand, finishes both recipes; the seed moves its
// timing. (Seeds 1 to 20 are played by hand for docs/reliability.md.)
TEST(HintHand, ABotFollowingOnlyTheHandFinishesBothRecipes) {
    for (const RecipePath& recipe : testing_support::shipped_recipes(false))
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(recipe.name + ", seed " + std::to_string(seed));
            testing_support::ShippedGame g(true);
            platform::Autoplay bot(*g.game, {g.seams(), {}, app::hint_seam(*g.game)}, seed);
            const auto result = bot.play(recipe);
            ASSERT_TRUE(result.finished) << result.failure;
            for (const auto& line : g.game->services().lines) EXPECT_EQ(line.find("error:"), std::string::npos) << line;
        }
}

// The hand is what the bot follows: with no hand in the scenes it does nothing, and says so.
TEST(HintHand, TheBotFollowingTheHandWaitsWhereNoHandShows) {
    testing_support::ShippedGame g(false);
    platform::Autoplay bot(*g.game, {g.seams(), {}, [] { return std::optional<stage::Gesture>{}; }}, 1);
    const auto recipes = testing_support::shipped_recipes(false);
    const auto result = bot.play(recipes.front(), 10);
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.scene, 0) << "it left the main menu with no hand to follow";
}

}  // namespace
