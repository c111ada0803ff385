#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "app/content.h"
#include "game/cake/decorating_scene.h"
#include "game/cake/tasting.h"
#include "game/cone/cone_decorating_scene.h"
#include "game/cone/tasting.h"
#include "game/kitchen/button_look.h"
#include "game/kitchen/tasting_game.h"
#include "platform/sdl/font_file.h"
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
                         [](const testing::TestParamInfo<const Dish*>& dish) { return std::string(dish.param->recipe); });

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

// ---- eaten to the end: nothing of the dish is left that no bite could take -------------------

namespace {

std::string real_scene_text(const char* file) {
    std::ifstream in(app::default_content_paths().assets / "scenes" / file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Bites close together over the whole bite area, just inside its edges, then time for the
// crumbs to settle.
void bite_at(scene_testing::RealScene& g, stage::Vec2 at) {
    g->press_at(at);
    g->release();
}

// The end menu, which comes in over the top of the cone's bite area, takes no taps meanwhile.
void eat_to_the_end(scene_testing::RealScene& g, const game::BiteHost& s) {
    for (const char* button : {"Eat_Again", "Home", "Rate-Us", "Replay", "Photo"}) g.find(button).collider().enabled = false;
    const float in = 0.02f, step = 0.2f;
    for (float x = s.posx1 + in; x < s.posx2; x += step)
        for (float y = s.posy2 + in; y < s.posy1; y += step) bite_at(g, {std::min(x, s.posx2 - in), std::min(y, s.posy1 - in)});
    for (float x = s.posx1 + in; x < s.posx2; x += step) bite_at(g, {x, s.posy1 - in});
    for (float y = s.posy2 + in; y < s.posy1; y += step) bite_at(g, {s.posx2 - in, y});
    bite_at(g, {s.posx2 - in, s.posy1 - in});
    g->wait(1.2);
}

// As a child eats: bites close together over the dish's body (the cake, the cone and its scoop),
// wherever a bite can go, and none beside it: what stands on the body must go with it.
void eat_the_body(scene_testing::RealScene& g, const game::BiteHost& s, std::initializer_list<const char*> body) {
    for (const char* button : {"Eat_Again", "Home", "Rate-Us", "Replay", "Photo"}) g.find(button).collider().enabled = false;
    const float in = 0.02f, step = 0.2f;
    std::vector<stage::Bounds> boxes;
    for (const char* part : body) boxes.push_back(g.find(part).renderer_bounds());
    for (const stage::Bounds& b : boxes) {
        const stage::Bounds at{{std::max(b.min.x, s.posx1 + in), std::max(b.min.y, s.posy2 + in)},
                               {std::min(b.max.x, s.posx2 - in), std::min(b.max.y, s.posy1 - in)}};
        for (float x = at.min.x;; x += step) {
            for (float y = at.min.y;; y += step) {
                bite_at(g, {std::min(x, at.max.x), std::min(y, at.max.y)});
                if (y >= at.max.y) break;
            }
            if (x >= at.max.x) break;
        }
    }
    g->wait(1.2);
}

// The screen as it is, and as it is with the food of the dish gone: what differs is food still
// showing. `food` is what is taken away for the second picture.
int food_left_showing(scene_testing::RealScene& g, const std::vector<stage::StageObject*>& food) {
    platform::sdl::OffscreenCanvas canvas(g.stage().sprites(), 135, 240, platform::sdl::find_game_font());
    canvas.draw(g.stage());
    const std::vector<Uint8> eaten = canvas.rgb({0, 0, 135, 240});
    for (stage::StageObject* o : food) o->set_active(false);
    canvas.draw(g.stage());
    const std::vector<Uint8> gone = canvas.rgb({0, 0, 135, 240});
    for (stage::StageObject* o : food) o->set_active(true);
    int differing = 0;
    for (std::size_t i = 0; i + 2 < eaten.size(); i += 3)
        differing += std::abs(eaten[i] - gone[i]) + std::abs(eaten[i + 1] - gone[i + 1]) + std::abs(eaten[i + 2] - gone[i + 2]) > 24;
    return differing;
}

// A first bite in the middle of the dish takes a bite and perhaps a topping it touches, no
// more: the dish's body, bigger than where a tap bites, is left to the bites.
void expect_one_bite_takes_only_a_bite(scene_testing::RealScene& g, const game::BiteHost& s) {
    bite_at(g, {(s.posx1 + s.posx2) / 2, (s.posy1 + s.posy2) / 2});
    for (const stage::StageObject* o : g.stage().objects())
        if (o->name() == "Beyond_Bite") {
            EXPECT_LT(o->scale().x, s.posx2 - s.posx1);
            EXPECT_LT(o->scale().y, s.posy1 - s.posy2);
        }
}

// A finger slides the open panel's list until the item shows in its window.
void slide_into_view(scene_testing::RealScene& g, std::string_view item) {
    stage::StageObject& o = g.find(item);
    stage::StageObject* view = o.parent();
    while (!view->has_scroll()) view = view->parent();
    stage::ScrollView& list = view->scroll();
    list.offset = std::clamp(o.collider_bounds().center().x - view->position().x, 0.0f,
                             std::max(0.0f, list.content_width - list.viewport.x));
}

struct CakeToppings {
    const char* candle;
    const char* candy;
    const char* fruit;
    const char* sprinkles;
};

// Each candle, candy, fruit and sprinkle, the last three put where they stick out furthest.
const CakeToppings cake_toppings[] = {
    {"Candle_Pink", "Candy_Heart", "Fruit_Strawberry", "Sprinkle_Rainbow"},
    {"Candle_Sky", "Candy_Star", "Fruit_Cherry", "Sprinkle_Choco"},
    {"Candle_Mint", "Candy_Lolly", "Fruit_Kiwi", "Sprinkle_Stars"},
    {"Candle_Lemon", "Candy_Drop", "Fruit_Orange", "Sprinkle_Hearts"},
    {"Candle_Lavender", "Candy_Button", "Fruit_Blueberry", "Sprinkle_Dots"},
};

}  // namespace

TEST(TastingEatenToTheEnd, NothingOfTheCakeIsLeft) {
    platform::sdl::SdlRuntime sdl(false);
    // How far from the middle of the drop area, in its widths, a topping put at the side still
    // lands on each cake: the star takes toppings only between its side points.
    const std::pair<const char*, float> moulds[] = {{"Shape1", 0.4f}, {"Shape2", 0.4f}, {"Shape3", 0.29f}, {"Shape4", 0.4f}, {"Shape5", 0.4f}};
    for (const auto& [mould, side] : moulds)
        for (const CakeToppings& t : cake_toppings) {
            SCOPED_TRACE(std::string(mould) + ", " + t.candle);
            scene_testing::Decorating g(mould, real_scene_text("06-cake_tasting.json"));
            g.to_toppings();
            g.open("Candle_Icon");
            slide_into_view(g, t.candle);
            g.tap(t.candle);
            std::size_t placed = g.toppings();
            const stage::Bounds drop = g.find("Panel_Object").collider_bounds();
            for (const auto& [icon, item] : {std::pair{"Candy_Icon", t.candy}, {"Fruit_Icon", t.fruit}, {"Sprinkle_Icon", t.sprinkles}}) {
                g.open(icon);
                slide_into_view(g, item);
                g.tap(item);
                g.tap_at({drop.center().x + drop.size().x * side, drop.center().y + drop.size().y * 0.2f});
                g.tap_at({drop.center().x - drop.size().x * side, drop.center().y + drop.size().y * 0.2f});
                EXPECT_GT(g.toppings(), placed) << item << " is on";
                placed = g.toppings();
            }
            g->wait(1.2);
            g.tap("Next_Button1");
            g->wait(1.5);
            ASSERT_EQ(g.stage().current_scene(), 6);
            ASSERT_EQ(g.find("Candle_Holder").child_count(), 1u);
            const game::BiteHost& s = *g.stage().find_component<game::LastScene>();

            expect_one_bite_takes_only_a_bite(g, s);
            eat_to_the_end(g, s);
            std::vector<stage::StageObject*> food;
            for (stage::StageObject* c : g.find("Cake_Plate").children()) food.push_back(c);
            EXPECT_EQ(food_left_showing(g, food), 0);
        }
}

namespace {

struct ConeToppings {
    const char* ear;
    const char* piece_icon;
    const char* piece;
    int item;  // the item of each jar, from 1
};

// Each ear, tail and unicorn piece, and each item of every jar, the jars' put at the sides.
const ConeToppings cone_toppings[] = {
    {"Ear-1", "Tail-Icon", "Tail-1", 1},         {"Ear-2", "Tail-Icon", "Tail-2", 2},
    {"Ear-3", "Tail-Icon", "Tail-3", 3},         {"Ear-4", "Tail-Icon", "Tail-4", 4},
    {"Ear-5", "Unicorn-icon", "Unicorn-1", 5},   {"Ear-6", "Unicorn-icon", "Unicorn-2", 1},
    {"Ear-7", "Unicorn-icon", "Unicorn-3", 2},   {"Ear-8", "Unicorn-icon", "Unicorn-4", 3},
    {"Ear-9", "Tail-Icon", "Tail-2", 4},         {"Ear-10", "Unicorn-icon", "Unicorn-3", 5},
};

const char* const candies[] = {"Candy_Heart", "Candy_Star", "Candy_Lolly", "Candy_Drop", "Candy_Button"};
const char* const jar_fruits[] = {"Fruit_Strawberry", "Fruit_Cherry", "Fruit_Kiwi", "Fruit_Orange", "Fruit_Blueberry"};
const char* const sprinkles[] = {"Sprinkle_Rainbow", "Sprinkle_Choco", "Sprinkle_Stars", "Sprinkle_Hearts", "Sprinkle_Dots"};
const char* const syrups[] = {"Syrup_Chocolate", "Syrup_Strawberry", "Syrup_Caramel", "Syrup_Blueberry"};

}  // namespace

TEST(TastingEatenToTheEnd, NothingOfTheConeIsLeft) {
    platform::sdl::SdlRuntime sdl(false);
    for (const char* cone : {"cone-1", "cone-4", "cone-7"})
        for (const ConeToppings& t : cone_toppings) {
            // Eaten all over the bite area, or only where the cone and its scoop are.
            const bool body_only = (&t - cone_toppings) % 2 == 1;
            SCOPED_TRACE(std::string(cone) + ", " + t.ear + ", " + t.piece + ", " + std::to_string(t.item) +
                         (body_only ? ", the body eaten" : ", eaten all over"));
            scene_testing::ConeDecorating g(cone, "flavour-2", real_scene_text("12-cone_tasting.json"));
            g.icons_in();
            g.open("Ear-Icon");
            g.choose(t.ear);
            g.open(t.piece_icon);
            g.choose(t.piece);
            g->wait(1.1);
            g.tap("Next_Button");
            g->wait(3.2);
            const std::size_t i = static_cast<std::size_t>(t.item - 1);
            g.open("Ice_Cream_Candy");
            g.choose("Ice_Cream-" + std::to_string(t.item));
            for (const auto& [jar, item] : {std::pair{"Candy_Jar", candies[i]}, {"Fruit_Jar", jar_fruits[i]},
                                            {"Sprinkle_Jar", sprinkles[i]}, {"Syrup_Jar", syrups[i % 4]}}) {
                g.open(jar);
                g.tap(item);
                g.tap_at({1.5f, -0.6f});
                g.tap_at({-1.35f, -0.3f});
            }
            g->wait(1.2);
            g.tap("Next_Button1");
            g->wait(0.8);
            ASSERT_EQ(g.stage().current_scene(), 12);
            const game::BiteHost& s = *g.stage().find_component<game::LastScene1>();

            expect_one_bite_takes_only_a_bite(g, s);
            if (body_only) eat_the_body(g, s, {"Cone", "Cone_Back", "Ice_Cream"});
            else eat_to_the_end(g, s);
            EXPECT_EQ(food_left_showing(g, {&g.find("Cone")}), 0);
            if (&t != &cone_toppings[1]) continue;
            // Eat again brings the cone back as it came, every part of it.
            g.find("Eat_Again").collider().enabled = true;
            g.tap("Eat_Again");
            g->wait(0.5);
            std::vector<std::string> gone;
            const auto cut_away = [&gone](const stage::StageObject& o, const auto& self) -> void {
                if (o.has_sprite() && o.sprite().cut_away) gone.push_back(o.name());
                for (const stage::StageObject* child : o.children()) self(*child, self);
            };
            cut_away(g.find("Cone"), cut_away);
            EXPECT_TRUE(gone.empty()) << (gone.empty() ? "" : gone.front());
        }
}

