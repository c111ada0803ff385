#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/kitchen/button_look.h"
#include "game/kitchen/tasting_game.h"
#include "platform/sdl/sdl_runtime.h"

using scene_testing::stand_in;
using scene_testing::TastingGame;

namespace {

// Each recipe's tasting scene and the decorating scene before it.
struct Recipe {
    const char* file;
    int decorating, index;
};
const Recipe recipes[] = {{"06-cake_tasting.json", 5, 6}, {"12-cone_tasting.json", 11, 12}};

// Reached without its decorating scene (a scene picked to look at): no dish came along.
class Undecorated : public TastingGame {
public:
    explicit Undecorated(const Recipe& r) : TastingGame(r.file, r.decorating, stand_in(r.decorating)) { start(r.index); }
    void bite(int times) {
        for (int i = 0; i < times; ++i) tap("Eat_Area");
    }
};

}  // namespace

// There is no dish to take away, and the way home must still work.
TEST(TastingScene, HomeAndReplayLeaveAlsoWithoutADish) {
    for (const Recipe& r : recipes)
        for (const char* button : {"Home", "Replay"}) {
            SCOPED_TRACE(std::string(r.file) + ", " + button);
            Undecorated g(r);
            g.bite(5);
            g->wait(1.1);
            g.tap(button);
            g->wait(0.35);
            EXPECT_NE(g.stage().current_scene(), r.index);
            EXPECT_EQ(g.log_count("error"), 0);
        }
}

TEST(TastingScene, TheBackKeyDoesNothing) {
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.file);
        Undecorated g(r);
        g->back(30);
        g->wait(0.5);
        EXPECT_EQ(g.stage().current_scene(), r.index);
        EXPECT_EQ(g.interstitials(), 0);
    }
}

// ---- what both dishes share, each dish as its decorating scene leaves it ---------------------

using scene_testing::Dish;
using scene_testing::DishTasting;
using scene_testing::MenuButton;

class TastingDish : public testing::TestWithParam<const Dish*> {};

INSTANTIATE_TEST_SUITE_P(BothDishes, TastingDish, testing::Values(&scene_testing::dishes[0], &scene_testing::dishes[1]),
                         [](const testing::TestParamInfo<const Dish*>& info) { return std::string(info.param->recipe); });

TEST_P(TastingDish, TheFifthBiteBringsTheEndMenuOnceAndASixthMovesNothing) {
    DishTasting g(*GetParam());
    const std::vector<MenuButton>& end_menu = g.dish().end_menu;
    EXPECT_EQ(g.eat(), 0);
    g->wait(1.05);
    EXPECT_NEAR(g.find("Text").position().y, 2.87f, 1e-4);
    g->wait(0.05);
    g.bite(4);
    g->wait(1.1);
    g.expect_menu_waiting(end_menu);
    EXPECT_NEAR(g.find("Text").position().y, 2.87f, 1e-4);

    g.bite(1);
    EXPECT_EQ(g.eat(), 5);
    g->wait(1.05);
    g.expect_menu_in(end_menu);
    EXPECT_NEAR(g.find("Text").position().x, 0, 1e-4);
    EXPECT_NEAR(g.find("Text").position().y, 10, 1e-4) << "the prompt flew away upwards";

    // Moved aside by hand, a button shows whether the menu is brought in again.
    g.find("Home").set_position({-2.15f, 1.0f, 0});
    g.bite(1);
    g->wait(1.1);
    EXPECT_EQ(g.eat(), 6) << "the sixth still bites";
    EXPECT_EQ(g.masks().size(), 6u);
    EXPECT_NEAR(g.find("Home").position().y, 1.0f, 1e-4) << "the menu came in once";
}

TEST_P(TastingDish, EatAgainShowsTheSameDishWholeWithNoBites) {
    DishTasting g(*GetParam());
    const Dish& d = g.dish();
    g->wait(1.1);
    const std::uint64_t dish = g.find(d.dish).serial();
    g.bite(5);
    g->wait(1.1);
    g.tap("Eat_Again");
    g->wait(0.25);
    EXPECT_EQ(g.masks().size(), 5u) << "nothing happens for 0.3 s";
    g->wait(0.1);

    EXPECT_EQ(g.stage().current_scene(), d.index);
    EXPECT_EQ(g.find(d.dish).serial(), dish) << "the same dish";
    EXPECT_EQ(g.find(d.dish).children().size(), d.parts) << "with all that is on it";
    EXPECT_EQ(g.find(d.part).parent(), &g.find(d.dish));
    EXPECT_TRUE(g.masks().empty()) << "and no bite";
    EXPECT_EQ(g.eat(), 0);
    EXPECT_TRUE(g.find("Eat_Hint").sprite().visible);
    g.expect_menu_waiting(d.end_menu);
    g->wait(1.05);
    EXPECT_NEAR(g.find("Text").position().y, 2.87f, 1e-4) << "the prompt flies in again";
    EXPECT_EQ(g.interstitials(), 0);

    g.bite(5);
    g->wait(1.05);
    EXPECT_NEAR(g.find("Home").position().x, -2.15f, 1e-3) << "and the menu comes once more";
}

TEST_P(TastingDish, HomeAndReplayTakeTheDishAwayAndLeaveWithAnAdvert) {
    struct Case {
        const char* button;
        int scene;
    };
    for (const Case& c : {Case{"Home", 0}, Case{"Replay", 1}}) {
        SCOPED_TRACE(c.button);
        DishTasting g(*GetParam());
        const Dish& d = g.dish();
        const std::uint64_t old_dish = g.find(d.dish).serial();
        g.bite(5);
        g->wait(1.1);
        g.tap(c.button);
        g->wait(0.25);
        EXPECT_EQ(g.stage().current_scene(), d.index);
        EXPECT_NE(g.stage().find_any(d.dish), nullptr) << "nothing happens for 0.3 s";
        g->wait(0.1);
        EXPECT_EQ(g.stage().current_scene(), c.scene);
        for (const char* part : d.whole_dish) EXPECT_EQ(g.stage().find_any(part), nullptr) << part << " is gone with the dish";
        EXPECT_EQ(g.interstitials(), 1);

        // The next visit of the chain builds a new dish, and only that one comes along.
        g.stage().load_scene(d.decorating);
        g->wait(0.1);
        g.stage().load_scene(d.index);
        g->wait(0.1);
        EXPECT_NE(g.find(d.dish).serial(), old_dish);
        int dishes = 0;
        for (stage::StageObject* o : g.stage().objects()) dishes += o->name() == d.dish;
        EXPECT_EQ(dishes, 1);
    }
}

// Everything the dish carries is cut where a bite lies; the cake's plate stays whole, and the
// dabs that rubbed the cream on have done their work.
TEST_P(TastingDish, TheDishIsCutByBites) {
    DishTasting g(*GetParam());
    using stage::MaskInteraction;
    for (const char* food : g.dish().food) EXPECT_EQ(g.find(food).sprite().mask, MaskInteraction::VisibleOutsideMask) << food;
    if (std::string_view(g.dish().recipe) != "cake") return;
    EXPECT_EQ(g.find("Cake_Plate").sprite().mask, MaskInteraction::None) << "the plate stays whole";
    EXPECT_FALSE(g.find("Dab").mask().enabled) << "only bites cut here";
}

// A child who cannot read picks an end-menu button by its colour and its picture: no two of
// them, the camera with them, share either.
TEST_P(TastingDish, TheEndMenuButtonsDifferInColourAndPicture) {
    platform::sdl::SdlRuntime sdl(false);
    DishTasting g(*GetParam());
    g.bite(5);
    g->wait(1.1);
    std::vector<std::string> buttons{"Photo"};
    for (const MenuButton& b : g.dish().end_menu) buttons.emplace_back(b.name);
    scene_testing::expect_told_apart(g.stage(), buttons);
}
