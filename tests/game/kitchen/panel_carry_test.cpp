// Every topping of both decorating scenes goes on by a carry out of its panel as it does by the
// taps: the same things under the dish, with the same pictures, in the same places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/cake/decorating_scene.h"
#include "game/cone/cone_decorating_scene.h"

using scene_testing::ConeDecorating;
using scene_testing::Decorating;
using stage::Vec2;

namespace {

// What a dish holds, one line an object, children below their parent: name, picture, draw
// order, shown or not, and where it stands in its parent.
void describe(const stage::StageObject& o, int depth, std::vector<std::string>& out) {
    std::ostringstream line;
    line << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name() << (o.active_self() ? "" : " (off)");
    if (o.has_sprite())
        line << " sprite " << o.sprite().sprite << " order " << o.sprite().order << (o.sprite().visible ? "" : " hidden");
    const auto at = [](float v) { return std::round(v * 1000) / 1000 + 0.0f; };
    line << " at " << at(o.local_position().x) << "," << at(o.local_position().y) << " scale "
         << at(o.scale().x) << "," << at(o.scale().y);
    out.push_back(line.str());
    for (const stage::StageObject* c : o.children()) describe(*c, depth + 1, out);
}

std::vector<std::string> dish(stage::StageObject& root) {
    std::vector<std::string> out;
    describe(root, 0, out);
    return out;
}

// The item's list slid, as a finger would, so that the item shows in its window.
template <class Scene>
void bring_into_view(Scene& g, std::string_view item) {
    stage::StageObject& o = g.find(item);
    stage::StageObject* view = o.parent();
    while (!view->has_scroll()) view = view->parent();
    stage::ScrollView& list = view->scroll();
    const float left = view->position().x - list.viewport.x / 2;
    list.offset = std::clamp(o.collider_bounds().center().x - left - 0.6f, 0.0f,
                             std::max(0.0f, list.content_width - list.viewport.x));
}

// Pressed on the item where it shows, carried in a dozen steps to the point and let go there.
template <class Scene>
void carry(Scene& g, std::string_view item, Vec2 to) {
    bring_into_view(g, item);
    g->press_at(g.shown_at(item));
    g->move_to(to, 12);
    g->release();
}

struct Topping {
    const char* opens;  // the icon or jar whose panel offers it
    const char* item;
    bool picks;         // a tap only picks it: a tap on the dish then puts it on
};

// Inside the round cake's tap area, off its middle, and inside the cone's decorating surface.
constexpr Vec2 on_the_cake{0.35f, -1.0f};
constexpr Vec2 on_the_cone{0.4f, -0.6f};

// The dish once the topping went on, by taps or carried: the scene brought up to its panel.
template <class Scene>
std::vector<std::string> played(const Topping& t, bool carried, const char* dish_name, Vec2 at,
                                const std::function<void(Scene&)>& up_to_the_panels) {
    Scene g;
    up_to_the_panels(g);
    g.open(t.opens);
    const std::vector<std::string> before = dish(g.find(dish_name));
    if (carried) {
        carry(g, t.item, at);
    } else {
        bring_into_view(g, t.item);
        g.tap(t.item);
        if (t.picks) g.tap_at(at);
    }
    g->wait(2);
    EXPECT_NE(dish(g.find(dish_name)), before) << "something went on";
    EXPECT_EQ(g.stage().find_any(std::string(t.item) + "_Carried"), nullptr) << "the carried look is gone";
    EXPECT_EQ(g.log_count("error"), 0);
    return dish(g.find(dish_name));
}

}  // namespace

TEST(PanelCarry, EveryCakeToppingCarriedLandsAsTappedOnes) {
    const Topping toppings[] = {
        {"Candle_Icon", "Candle_Pink", false},     {"Candle_Icon", "Candle_Sky", false},
        {"Candle_Icon", "Candle_Mint", false},     {"Candle_Icon", "Candle_Lemon", false},
        {"Candle_Icon", "Candle_Lavender", false}, {"Candy_Icon", "Candy_Heart", true},
        {"Candy_Icon", "Candy_Star", true},        {"Candy_Icon", "Candy_Lolly", true},
        {"Candy_Icon", "Candy_Drop", true},        {"Candy_Icon", "Candy_Button", true},
        {"Fruit_Icon", "Fruit_Strawberry", true},  {"Fruit_Icon", "Fruit_Cherry", true},
        {"Fruit_Icon", "Fruit_Kiwi", true},        {"Fruit_Icon", "Fruit_Orange", true},
        {"Fruit_Icon", "Fruit_Blueberry", true},   {"Sprinkle_Icon", "Sprinkle_Rainbow", true},
        {"Sprinkle_Icon", "Sprinkle_Choco", true}, {"Sprinkle_Icon", "Sprinkle_Stars", true},
        {"Sprinkle_Icon", "Sprinkle_Hearts", true}, {"Sprinkle_Icon", "Sprinkle_Dots", true},
    };
    for (const Topping& t : toppings) {
        SCOPED_TRACE(t.item);
        const auto up = [](Decorating& g) { g.to_toppings(); };
        EXPECT_EQ(played<Decorating>(t, true, "Cake_Plate", on_the_cake, up),
                  played<Decorating>(t, false, "Cake_Plate", on_the_cake, up));
    }
}

TEST(PanelCarry, EveryConeToppingCarriedLandsAsTappedOnes) {
    // The unicorn stage's pieces, then the jars' toppings.
    const Topping pieces[] = {
        {"Ear-Icon", "Ear-1", false},       {"Ear-Icon", "Ear-2", false},       {"Ear-Icon", "Ear-3", false},
        {"Ear-Icon", "Ear-4", false},       {"Ear-Icon", "Ear-5", false},       {"Ear-Icon", "Ear-6", false},
        {"Ear-Icon", "Ear-7", false},       {"Ear-Icon", "Ear-8", false},       {"Ear-Icon", "Ear-9", false},
        {"Ear-Icon", "Ear-10", false},      {"Tail-Icon", "Tail-1", false},     {"Tail-Icon", "Tail-2", false},
        {"Tail-Icon", "Tail-3", false},     {"Tail-Icon", "Tail-4", false},     {"Unicorn-icon", "Unicorn-1", false},
        {"Unicorn-icon", "Unicorn-2", false}, {"Unicorn-icon", "Unicorn-3", false}, {"Unicorn-icon", "Unicorn-4", false},
    };
    const Topping toppings[] = {
        {"Candy_Jar", "Candy_Heart", true},          {"Candy_Jar", "Candy_Star", true},
        {"Candy_Jar", "Candy_Lolly", true},          {"Candy_Jar", "Candy_Drop", true},
        {"Candy_Jar", "Candy_Button", true},         {"Fruit_Jar", "Fruit_Strawberry", true},
        {"Fruit_Jar", "Fruit_Cherry", true},         {"Fruit_Jar", "Fruit_Kiwi", true},
        {"Fruit_Jar", "Fruit_Orange", true},         {"Fruit_Jar", "Fruit_Blueberry", true},
        {"Ice_Cream_Candy", "Ice_Cream-1", false},   {"Ice_Cream_Candy", "Ice_Cream-2", false},
        {"Ice_Cream_Candy", "Ice_Cream-3", false},   {"Ice_Cream_Candy", "Ice_Cream-4", false},
        {"Ice_Cream_Candy", "Ice_Cream-5", false},   {"Sprinkle_Jar", "Sprinkle_Rainbow", true},
        {"Sprinkle_Jar", "Sprinkle_Choco", true},    {"Sprinkle_Jar", "Sprinkle_Stars", true},
        {"Sprinkle_Jar", "Sprinkle_Hearts", true},   {"Sprinkle_Jar", "Sprinkle_Dots", true},
        {"Syrup_Jar", "Syrup_Chocolate", true},      {"Syrup_Jar", "Syrup_Strawberry", true},
        {"Syrup_Jar", "Syrup_Caramel", true},        {"Syrup_Jar", "Syrup_Blueberry", true},
    };
    auto check = [](const Topping& t, const std::function<void(ConeDecorating&)>& up) {
        SCOPED_TRACE(t.item);
        EXPECT_EQ(played<ConeDecorating>(t, true, "Cone", on_the_cone, up),
                  played<ConeDecorating>(t, false, "Cone", on_the_cone, up));
    };
    for (const Topping& t : pieces) check(t, [](ConeDecorating& g) { g.icons_in(); });
    for (const Topping& t : toppings) check(t, [](ConeDecorating& g) { g.to_toppings(); });
}

// Let go off the dish, nothing goes on and nothing is chosen: the look flies back into its slot
// with the sound of a return, and a tap on the dish afterwards still places nothing new.
TEST(PanelCarry, LetGoOffTheDishPutsNothingOn) {
    struct Case {
        const char* opens;
        const char* item;
        Vec2 to;
        const char* why;
    };
    const Case cake_cases[] = {
        {"Candy_Icon", "Candy_Star", {-2.4f, -4.5f}, "a candy on the table, beside the plate"},
        {"Candle_Icon", "Candle_Mint", {2.3f, -0.2f}, "a candle beside the cake"},
        {"Fruit_Icon", "Fruit_Kiwi", {0.0f, 0.5f}, "fruit just above the cake's tap area"},
    };
    for (const Case& c : cake_cases) {
        SCOPED_TRACE(c.why);
        Decorating g;
        g.to_toppings();
        g.open(c.opens);
        const std::vector<std::string> before = dish(g.find("Cake_Plate"));
        const int leaves = g.plays("Leave_Sound");
        carry(g, c.item, c.to);
        EXPECT_NE(g.stage().find_any(std::string(c.item) + "_Carried"), nullptr) << "it flies back";
        g->wait(0.5);
        EXPECT_EQ(g.stage().find_any(std::string(c.item) + "_Carried"), nullptr) << "and is gone in its slot";
        EXPECT_EQ(g.plays("Leave_Sound"), leaves + 1);
        EXPECT_FALSE(g.scene().candy_helper) << "nothing was picked";
        g.tap_at(on_the_cake);
        g->wait(2);
        EXPECT_EQ(dish(g.find("Cake_Plate")), before);
    }
    ConeDecorating g;
    g.to_toppings();
    g.open("Syrup_Jar");
    const std::vector<std::string> before = dish(g.find("Cone"));
    carry(g, "Syrup_Caramel", {-2.5f, 0.0f});
    g->wait(0.5);
    g.tap_at(on_the_cone);
    g->wait(2);
    EXPECT_EQ(dish(g.find("Cone")), before) << "syrup let go beside the cone";
    EXPECT_FALSE(g.scene().object_helper);
}

// Sideways inside its panel the finger slides the list as before and lifts nothing; up or down
// out of the panel's band it lifts the item, with the sound of a pick, and the list stays where
// the finger found it.
TEST(PanelCarry, SidewaysSlidesTheListOutOfTheBandLifts) {
    Decorating g;
    g.to_toppings();
    g.open("Candy_Icon");
    stage::ScrollView& list = g.find("Candy_Scroll").scroll();
    const int picks = g.plays("Pick_Sound");

    bring_into_view(g, "Candy_Drop");
    const float slid = list.offset;
    g->press_at(g.shown_at("Candy_Drop"));
    g->move_to(g->pointer() + Vec2{1.0f, 0.2f}, 6);
    EXPECT_LT(list.offset, slid) << "the list follows the finger";
    EXPECT_EQ(g.stage().find_any("Candy_Drop_Carried"), nullptr);
    g->release();
    EXPECT_EQ(g.plays("Pick_Sound"), picks);
    EXPECT_FALSE(g.scene().candy_helper) << "a slide is no tap";

    const float rested = list.offset;
    g->press_at(g.shown_at("Candy_Drop"));
    g->move_to(g->pointer() + Vec2{0.5f, -1.2f}, 6);
    ASSERT_NE(g.stage().find_any("Candy_Drop_Carried"), nullptr);
    EXPECT_EQ(list.offset, rested) << "a carry slides no list";
    EXPECT_EQ(g.plays("Pick_Sound"), picks + 1);
    const stage::Bounds look = g.stage().find_any("Candy_Drop_Carried")->renderer_bounds();
    EXPECT_TRUE(look.contains(g->pointer())) << "the look is under the finger";
    g->release();
}

// Each mould's cake takes a carried topping over its own tap area, as taps place it there, and
// not beyond it.
TEST(PanelCarry, TheDropAreaIsTheMouldsTapArea) {
    struct Case {
        const char* mould;
        Vec2 inside, outside;
    };
    // Tap areas: the round (2.41 x 1.67 about (0, -1.25)), the heart (3.01 x 1.38 about (0, -1.25)),
    // the star (1.79 x 2.41 about (0, -1.22)), the flower (3.24 x 2.1 about (0, -1.07)), the
    // square (2.38 x 2.52 about (0, -1.24)).
    const Case cases[] = {
        {"Shape1", {1.1f, -1.25f}, {1.3f, -1.25f}},
        {"Shape2", {1.45f, -1.25f}, {1.6f, -1.25f}},
        {"Shape3", {0.0f, -0.1f}, {0.0f, 0.1f}},
        {"Shape4", {-1.55f, -1.07f}, {-1.7f, -1.07f}},
        {"Shape5", {0.0f, -2.4f}, {0.0f, -2.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mould);
        for (bool in : {true, false}) {
            Decorating g(c.mould);
            g.to_toppings();
            g.open("Candy_Icon");
            carry(g, "Candy_Heart", in ? c.inside : c.outside);
            g->wait(0.5);
            EXPECT_EQ(g.toppings(), in ? 1u : 0u) << (in ? "inside" : "outside");
        }
    }
}
