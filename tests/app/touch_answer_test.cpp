// An answer to every touch, over the real game: a thing in view that is not usable yet wiggles
// and says "not yet" softly when touched, and the hint hand glances at what comes first; what is
// usable answers by itself, and what lies under the pause menu's veil is not touched at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/interaction/hint_hand.h"
#include "game/menus/pause_menu.h"
#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/moves.h"
#include "stage/stage.h"

namespace {

using platform::RecipePath;
using stage::Vec2;

RecipePath recipe_named(const std::string& name) {
    testing_support::ShippedGame probe(false);
    for (const RecipePath& r : platform::recipe_paths(probe.game->stage().scenes()))
        if (r.name == name) return r;
    throw std::runtime_error("no recipe " + name);
}

int plays(platform::HeadlessGame& game, const std::string& clip, std::size_t from) {
    const auto& played = game.audio().played;
    return static_cast<int>(std::count(played.begin() + static_cast<std::ptrdiff_t>(from), played.end(), clip));
}

// The game brought by the bot to a scene of a recipe, then on until `ready` holds (the bot
// moving while it does not), then a moment left alone.
struct Brought {
    Brought(const std::string& recipe, int scene, const std::function<bool(stage::Stage&)>& ready) : bot(*g.game, {g.seams(), {}, {}}, 1) {
        const RecipePath way = recipe_named(recipe);
        const auto reached = bot.reach(way, scene);
        if (!reached.finished) throw std::runtime_error(reached.failure);
        for (int i = 0; i < 200 && !ready(g.game->stage()); ++i) bot.move(way);
        if (!ready(g.game->stage())) throw std::runtime_error("not ready in scene " + std::to_string(scene));
        g.game->wait(0.5);
    }
    testing_support::ShippedGame g{false};
    platform::Autoplay bot;
};

// Whether the screen offers the object to be taken up now.
bool offered(stage::Stage& st, const char* name) {
    const auto moves = stage::playable_moves(st);
    return std::any_of(moves.begin(), moves.end(), [&](const stage::Move& m) { return m.object->name() == name; });
}

TEST(TouchAnswer, EveryThingInViewNotUsableYetWigglesAndSaysNotYet) {
    struct Case {
        const char* why;
        const char* recipe;
        int scene;
        std::function<bool(stage::Stage&)> ready;
        const char* touched;
        const char* glance;  // the step the hand glances at; empty: none
    };
    auto soon = [](double s) { return [s](stage::Stage& st) { return st.time() >= s; }; };
    const auto door_shut_and_on = [](stage::Stage& st) { return st.find("Oven_Door_Close").button().enabled; };
    const Case cases[] = {
        {"the cake's fridge in its locked seconds", "cake", 2, soon(0), "Refrigerator_Door_Close", ""},
        {"the egg before the milk", "cake", 3, [](stage::Stage& st) { return offered(st, "Milk"); },
         "Egg", "Milk"},
        {"the yoghurt, which has no collider", "cake", 3, [](stage::Stage& st) { return offered(st, "Milk"); },
         "Yogurt", "Milk"},
        {"the mould before the oven door is open", "cake", 4, door_shut_and_on, "Shape", "Oven_Door_Close"},
        {"the cone's fridge in its locked seconds", "cone", 7, soon(0), "Refrigerator_Door_Close", ""},
        {"the sugar before the milk", "cone", 8, [](stage::Stage& st) { return offered(st, "Milk"); },
         "Sugar", "Milk"},
        {"the knife before a fruit is on the board", "cone", 9, [](stage::Stage& st) { return offered(st, "Apple"); },
         "Knife", "Raspberry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Brought b(c.recipe, c.scene, c.ready);
        platform::HeadlessGame& game = *b.g.game;
        stage::Stage& st = game.stage();
        stage::StageObject& thing = st.find(c.touched);
        const float turn = thing.local_rotation().z;
        const std::size_t sounds = game.audio().played.size();
        game.press_at(thing.renderer_bounds().center());
        game.step_frames(3);
        EXPECT_GT(std::abs(thing.local_rotation().z - turn), 1.0f) << "no wiggle";
        game.release();
        EXPECT_EQ(plays(game, "Not_Yet_Sound", sounds), 1);
        EXPECT_EQ(plays(game, "Winning_Sound", sounds), 0);
        const game::HintHand& hand = *st.find_component<game::HintHand>();
        if (*c.glance) {
            ASSERT_TRUE(hand.drawn()) << "no glance of the hand";
            EXPECT_EQ(hand.gesture()->object->name(), c.glance);
        } else {
            EXPECT_FALSE(hand.drawn()) << "a glance where nothing comes first";
        }
        game.wait(1);
        EXPECT_NEAR(thing.local_rotation().z, turn, 1e-3) << "the wiggle left it turned";
    }
}

// The milk when it is its turn is taken up (its own sound); a press on the pause menu's veil
// reaches nothing under it, not even to wiggle.
TEST(TouchAnswer, WhatIsUsableAndWhatLiesUnderTheVeilSayNothing) {
    Brought b("cake", 3, [](stage::Stage& st) { return offered(st, "Milk"); });
    platform::HeadlessGame& game = *b.g.game;
    stage::Stage& st = game.stage();
    std::size_t sounds = game.audio().played.size();
    game.press_at(st.find("Milk").collider_bounds().center());
    game.release();
    EXPECT_EQ(plays(game, "Not_Yet_Sound", sounds), 0) << "the milk is usable";
    EXPECT_GT(plays(game, "Pick_Sound", sounds), 0);
    game.wait(0.5);

    st.find_component<game::Pause_Menu_New>()->pause();
    game.wait(0.5);
    stage::StageObject& egg = st.find("Egg");
    const float turn = egg.local_rotation().z;
    sounds = game.audio().played.size();
    game.press_at(egg.renderer_bounds().center());
    game.step_frames(3);
    game.release();
    EXPECT_EQ(plays(game, "Not_Yet_Sound", sounds), 0) << "the egg under the veil answered";
    EXPECT_EQ(egg.local_rotation().z, turn);
}

}  // namespace
