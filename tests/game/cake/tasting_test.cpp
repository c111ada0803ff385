/*
 * Plays the tasting of a decorated cake and checks where a tap counts as a bite, what a bite
 * leaves on the dish and what the menu afterwards does. Each test builds its own Tasting, which
 * puts the mould's name in the shared GameManager and starts scene 6. Taps then go through the
 * dish's collider to the bite rule, and the tests read the outcome from the bite count, the masks,
 * the sounds and the log. One test calls the rule directly, and another compares drawn pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/cake/tasting.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/button_look.h"
#include "game/kitchen/real_scene.h"
#include "game/kitchen/tasting_game.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"

using game::GameManager;
using scene_testing::MenuButton;
using scene_testing::TastingGame;
using scene_testing::stand_in;
using stage::Vec2;

namespace {

const std::vector<MenuButton>& end_menu = scene_testing::cake_end_menu;

// The cake tasting scene as the decorating scene leaves it: the dish came along, the chosen
// mould in shape_name.
class Tasting : public TastingGame {
public:
    explicit Tasting(const std::string& shape = "Shape1", bool with_dish = true)
        : TastingGame("06-cake_tasting.json", 5, with_dish ? scene_testing::cake_decorated : stand_in(5)) {
        // GameManager is shared by all tests, so each one sets its own mould here. It has to
        // happen before start(6), because the scene takes its bite area from this name while it
        // starts.
        GameManager::Instance().shape_name = shape;
        start(6);
    }

    game::LastScene& controller() { return *stage().find_component<game::LastScene>(); }
    // Taps go from left to right at x = -1.0, -0.6, -0.2 and so on. For Shape1, whose right edge
    // is 1.7, seven of them land (the last at 1.4); an eighth at 1.8 would miss.
    void bite(int times) {
        for (int i = 0; i < times; ++i) tap_at({-1.0f + 0.4f * static_cast<float>(i), -1.2f});
    }
};

}  // namespace

TEST(CakeTasting, StartCountsFromNoBiteAndFliesThePromptIn) {
    Tasting g;
    EXPECT_EQ(g.eat(), 0);
    // Read before any wait, while the prompt is still at its starting height; the flight is over
    // by 1.05 seconds.
    EXPECT_FLOAT_EQ(g.find("Text").position().y, 10) << "the prompt waits above every view";
    g->wait(1.05);
    EXPECT_NEAR(g.find("Text").position().x, 0, 1e-4);
    EXPECT_NEAR(g.find("Text").position().y, 2.87f, 1e-4);
    EXPECT_EQ(g.find("Text").text().text, "Yum! Tap to eat!");
    g.expect_menu_waiting(end_menu);
    EXPECT_EQ(g.stage().current_scene(), 6);
}

TEST(CakeTasting, BiteAreaFollowsTheMouldAndKeepsTheScenesWithoutOne) {
    struct Case {
        const char* shape;
        // posx1 is the left edge and posx2 the right, while posy1 is the top and posy2 the bottom,
        // so posy1 is the larger of the two.
        float posx1, posx2, posy1, posy2;
    };
    const Case cases[] = {
        {"Shape1", -1.7f, 1.7f, -0.1f, -2.55f},   {"Shape2", -1.91f, 1.92f, -0.16f, -2.57f},
        {"Shape3", -1.71f, 1.69f, 0.15f, -2.69f}, {"Shape4", -1.91f, 1.94f, -0.01f, -2.77f},
        {"Shape5", -1.75f, 1.84f, 0.13f, -2.8f},
        // The scene's own values stand for a cake of no known mould: the first mould's.
        {"", -1.7f, 1.7f, -0.1f, -2.55f},         {"Shape6", -1.7f, 1.7f, -0.1f, -2.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Tasting g(c.shape);
        // No time passes before these reads, so the area must be set by the time the scene has
        // started.
        const game::LastScene& s = g.controller();
        EXPECT_FLOAT_EQ(s.posx1, c.posx1);
        EXPECT_FLOAT_EQ(s.posx2, c.posx2);
        EXPECT_FLOAT_EQ(s.posy1, c.posy1);
        EXPECT_FLOAT_EQ(s.posy2, c.posy2);
    }
}

// Each tap in the cake's place goes through the collider that covers the dish.
TEST(CakeTasting, ATapBitesOnlyStrictlyInsideTheMouldsArea) {
    struct Case {
        const char* shape;
        Vec2 at;
        bool bites;
        const char* why;
    };
    // The points lie close to an edge, so a wrong mould's area shows up. At y = 0.1 Shape3 bites,
    // its top being 0.15, and at y = 0 Shape1 does not, its top being -0.1.
    const Case cases[] = {
        {"Shape3", {0, 0.1f}, true, "just under the tall mould's top"},
        {"Shape3", {0, 0.2f}, false, "above the tall mould's top"},
        {"Shape1", {0, 0}, false, "above the first mould's top, which is lower"},
        {"Shape1", {0, -0.12f}, true, "just under the first mould's top"},
        {"Shape5", {1.8f, -2.75f}, true, "near the widest mould's bottom right corner"},
        {"Shape1", {1.8f, -1.0f}, false, "right of the first mould, on the collider still"},
        {"Shape4", {-1.9f, -2.76f}, true, "near the widest mould's bottom left corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + ", " + c.why);
        Tasting g(c.shape);
        g.tap_at(c.at);
        // This line is logged for a miss as well, which tells a tap refused by the bite rule from
        // one that never reached the dish.
        EXPECT_EQ(g.log_count("Rect End"), 1) << "every tap on the dish is looked at";
        EXPECT_EQ(g.eat(), c.bites ? 1 : 0);
        EXPECT_EQ(g.masks().size(), c.bites ? 1u : 0u);
        EXPECT_EQ(g.plays("Eat_Sound"), c.bites ? 1 : 0);
        EXPECT_EQ(g.log_count("In To The Rect Start"), c.bites ? 1 : 0);
    }
}

// The rule itself, at points a pointer cannot hit exactly.
TEST(CakeTasting, AnEdgeOfTheBiteAreaIsNoBite) {
    struct Case {
        float x, y;
        bool bites;
        const char* why;
    };
    const Case cases[] = {
        {-1.7f, -1.0f, false, "on the left edge"},      {1.7f, -1.0f, false, "on the right edge"},
        {0, -0.1f, false, "on the top edge"},           {0, -2.55f, false, "on the bottom edge"},
        {-1.6999f, -1.0f, true, "just inside the left"}, {0, -2.5499f, true, "just inside the bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Tasting g("Shape1");
        // World coordinates go straight in, so -1.7 is exactly the left edge. The FinalScene is a
        // temporary with nothing set on it, so the area and the count cannot come from its own
        // fields.
        game::FinalScene().AddMask(g.stage(), c.x, c.y);
        EXPECT_EQ(g.eat(), c.bites ? 1 : 0);
    }
}

// A part of the area outside the collider could never be bitten, since taps reach the rule only
// through it.
TEST(CakeTasting, TheBiteColliderCoversTheWholeBiteAreaOfEveryMould) {
    for (const char* shape : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"}) {
        SCOPED_TRACE(shape);
        Tasting g(shape);
        g->wait(1.1);
        g.expect_bite_collider_covers(g.controller());
    }
}

TEST(CakeTasting, ABiteLeavesAMaskAndCrumbsWhereItLiesAndCounts) {
    Tasting g;
    const Vec2 at{-0.8f, -1.4f};
    g.tap_at(at);
    ASSERT_EQ(g.masks().size(), 1u);
    const stage::StageObject& mask = *g.masks().front();
    EXPECT_NEAR(mask.position().x, at.x, 1e-3);
    EXPECT_NEAR(mask.position().y, at.y, 1e-3);
    EXPECT_EQ(mask.parent(), nullptr) << "at the top of the scene, under no parent";
    ASSERT_TRUE(mask.has_mask());
    EXPECT_TRUE(mask.mask().enabled);
    EXPECT_EQ(mask.mask().sprite, "Bite_Mask");

    int bursts = 0;
    // The template and its copies share a name, so position tells them apart: the template is
    // parked at x = -20 or further left, and only bursts in view are counted.
    for (stage::StageObject* o : g.stage().objects())
        if (o->name() == "EatParticle" && o->position().x > -20) {
            ++bursts;
            EXPECT_NEAR(o->position().x, at.x, 1e-3);
            EXPECT_NEAR(o->position().y, at.y, 1e-3);
            EXPECT_FALSE(o->particles().particles.empty()) << "crumbs fly";
        }
    EXPECT_EQ(bursts, 1);
    EXPECT_TRUE(g.find("EatParticle").particles().particles.empty()) << "the template itself stays still";
    EXPECT_EQ(g.plays("Eat_Sound"), 1);
    EXPECT_EQ(g.eat(), 1);

    g.tap_at(at);
    EXPECT_EQ(g.masks().size(), 2u) << "a second bite in the same place is a second mask";
    EXPECT_EQ(g.eat(), 2);
}

TEST(CakeTasting, EveryTapOnTheCakeShowsThePointerAndTellsTheListeners) {
    Tasting g;
    int downs = 0;
    const auto listener = game::DragEvent::listener([&] { ++downs; });
    g.find("Eat_Area").get_component<game::EatScript>()->ActionDownEvent.add(listener);
    // Hidden first, so that the check below proves the tap made it visible.
    g.stage().input().cursor_visible = false;
    g.tap_at({0, -1.0f});
    EXPECT_TRUE(g.stage().input().cursor_visible);
    // x = 1.9 is beyond Shape1's right edge of 1.7 but still on the collider, so the listener
    // hears it and the count stays at 1.
    g.tap_at({1.9f, -1.0f});
    EXPECT_EQ(downs, 2) << "a bite and a tap beside the bite area alike";
    EXPECT_EQ(g.eat(), 1);
}

TEST(CakeTasting, TheHandShowsWhereToTapUntilTheFirstBite) {
    Tasting g;
    g->wait(1.1);
    EXPECT_TRUE(g.find("Eat_Hint").sprite().visible);
    g.tap_at({0, 1.0f});
    EXPECT_TRUE(g.find("Eat_Hint").sprite().visible) << "a tap beside the cake is no bite";
    g.bite(1);
    EXPECT_FALSE(g.find("Eat_Hint").sprite().visible);
}

// What the child sees: where a bite lies the dish is gone and what is behind it shows; the rest
// of the dish, and the place of the dab that came along with it, stay as they were.
TEST(CakeTastingLook, ABiteHidesTheDishWhereItLiesAndNowhereElse) {
    using platform::sdl::Rgba;
    // Declared before the canvas, so it is destroyed after it.
    platform::sdl::SdlRuntime sdl(false);
    Tasting g;
    g->wait(1.1);
    // The first bite hides the hand, so it is taken out of the first picture too; otherwise its
    // going could pass for a change in the dish.
    g.find("Eat_Hint").sprite().visible = false;
    platform::sdl::OffscreenCanvas canvas(g.stage().sprites(), 270, 480, platform::sdl::find_game_font());
    const Vec2 bite{0.5f, -1.6f}, elsewhere{-0.9f, -0.6f}, dab{-0.6f, -1.6f}, cream{0.7f, -0.6f};
    // Colours come back in the order of the points: 0 is the bite, 1 elsewhere, 2 the dab, 3 the
    // cream.
    auto picture = [&] { return g.pixels(canvas, {bite, elsewhere, dab, cream}); };
    const std::vector<Rgba> whole = picture();
    g.find("Cake_Plate").set_active(false);
    const std::vector<Rgba> behind = picture();
    g.any("Cake_Plate").set_active(true);
    // Without this difference, a later match with the background would not prove that the dish is
    // gone there.
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_NE(whole[i], behind[i]) << "the dish covers point " << i;
    EXPECT_EQ(whole[3], (Rgba{255, 255, 255, 255})) << "the cream cover shows whole, not only where a mask lies";

    g.tap_at(bite);
    g->wait(1.2);  // the crumbs have fallen
    const std::vector<Rgba> bitten = picture();
    EXPECT_EQ(bitten[0], behind[0]) << "the bite shows what is behind the dish";
    EXPECT_EQ(bitten[1], whole[1]) << "the rest of the cake stays";
    EXPECT_EQ(bitten[2], whole[2]) << "the rubbing's dab cuts nothing here";
    EXPECT_EQ(bitten[3], whole[3]);
}

TEST(CakeTasting, RateAsksForTheStoreReviewPromptAndStays) {
    Tasting g;
    // Five bites, at x from -1.0 to 0.6, come first because the menu waits out of reach when the
    // scene starts.
    g.bite(5);
    g->wait(1.1);
    g.tap("Rate-Us");
    g->wait(0.25);
    // The prompt is asked for with a delay: not yet at 0.25 seconds after the tap, but done by
    // 0.35.
    EXPECT_EQ(g->services().reviews, 0);
    g->wait(0.1);
    EXPECT_EQ(g->services().reviews, 1);
    EXPECT_EQ(g.stage().current_scene(), 6);
    EXPECT_NEAR(g.find("Rate-Us").position().x, -0.13f, 1e-3);
    EXPECT_EQ(g.interstitials(), 0);
}
