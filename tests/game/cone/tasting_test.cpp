#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/cone/tasting.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/button_look.h"
#include "game/kitchen/real_scene.h"
#include "game/kitchen/tasting_game.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"

using game::GameManager;
using scene_testing::TastingGame;
using scene_testing::stand_in;
using stage::Vec2;

namespace {

// The cone tasting scene as the decorating scene leaves it: the cone came along, the chosen cone
// and flavour in GameManager.
class ConeTasting : public TastingGame {
public:
    explicit ConeTasting(bool with_cone = true, int cone = 1, int flavour = 1, Vec2 at = {0, -1.57f})
        : TastingGame("12-cone_tasting.json", 11, with_cone ? scene_testing::cone_decorated(cone, flavour, at) : stand_in(11)) {
        GameManager::Instance().cone = "cone-" + std::to_string(cone);
        GameManager::Instance().flavour = "flavour-" + std::to_string(flavour);
        start(12);
    }

    game::LastScene1& controller() { return *stage().find_component<game::LastScene1>(); }
    void bite(int times) {
        for (int i = 0; i < times; ++i) tap_at({-0.8f + 0.3f * static_cast<float>(i), -1.0f});
    }
    int bites_lying() { return static_cast<int>(masks().size()); }
};

}  // namespace

TEST(ConeTasting, ATapBitesOnlyStrictlyInsideTheFixedArea) {
    struct Case {
        Vec2 at;
        bool bites;
        const char* why;
    };
    const Case cases[] = {
        {{0, 1.84f}, true, "just under the top edge"},
        {{1.4f, 0}, false, "on the right edge"},
        {{1.39f, 0}, true, "just inside the right edge"},
        {{-2.16f, 0}, false, "on the left edge"},
        {{-2.15f, -4.31f}, true, "just inside the bottom left corner"},
        {{0, -4.32f}, false, "on the bottom edge"},
        {{0, 1.85f}, false, "on the top edge"},
        {{-0.4f, -1.0f}, true, "in the middle of the cone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ConeTasting g;
        g.tap_at(c.at);
        EXPECT_EQ(g.log_count("Rect End"), 1) << "every tap on the cone's collider is looked at";
        EXPECT_EQ(g.eat(), c.bites ? 1 : 0);
        EXPECT_EQ(g.bites_lying(), c.bites ? 1 : 0);
        EXPECT_EQ(g.plays("Eat_Sound"), c.bites ? 1 : 0);
    }
}

// The cake's mould left behind in shape_name must not change it either.
TEST(ConeTasting, TheBiteAreaIsTheSameForEveryConeAndFlavour) {
    struct Case {
        int cone, flavour;
        const char* shape;
    };
    const Case cases[] = {{1, 1, ""}, {7, 1, ""}, {3, 4, "Shape3"}, {5, 5, "Shape1"}, {2, 9, "Shape5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cone " + std::to_string(c.cone) + ", flavour " + std::to_string(c.flavour) + ", " + c.shape);
        GameManager::Instance().shape_name = c.shape;
        ConeTasting g(true, c.cone > 7 ? 1 : c.cone, c.flavour > 5 ? 1 : c.flavour);
        GameManager::Instance().cone = "cone-" + std::to_string(c.cone);
        GameManager::Instance().flavour = "flavour-" + std::to_string(c.flavour);
        g.stage().load_scene(12);
        g->wait(0.1);
        const game::LastScene1& s = g.controller();
        EXPECT_FLOAT_EQ(s.posx1, -2.16f);
        EXPECT_FLOAT_EQ(s.posx2, 1.4f);
        EXPECT_FLOAT_EQ(s.posy1, 1.85f);
        EXPECT_FLOAT_EQ(s.posy2, -4.32f);
    }
    GameManager::Instance().shape_name.clear();
}

// The cone's rule is its own: it reads LastScene1, not the cake's controller.
TEST(ConeTasting, TheConesBiteRuleReadsTheConesArea) {
    ConeTasting g;
    g.controller().posx2 = 0.5f;
    game::FinalScene1().AddMask(g.stage(), 0.6f, 0);
    EXPECT_EQ(g.eat(), 0);
    game::FinalScene1().AddMask(g.stage(), 0.4f, 0);
    EXPECT_EQ(g.eat(), 1);
}

TEST(ConeTasting, TheBiteColliderCoversTheWholeBiteAreaAndNothingLiesOverIt) {
    ConeTasting g;
    g->wait(1.1);
    g.expect_bite_collider_covers(g.controller());
}

TEST(ConeTasting, RateOpensTheGamesStorePageAndTheSceneStays) {
    ConeTasting g;
    g.bite(5);
    g->wait(1.1);
    g.tap("Rate-Us");
    g->wait(0.25);
    EXPECT_TRUE(g->services().urls.empty()) << "nothing for 0.3 s";
    g->wait(0.1);
    ASSERT_EQ(g->services().urls.size(), 1u);
    EXPECT_EQ(g->services().urls[0], g.settings().store_page);
    EXPECT_NE(g->services().urls[0].find(g.settings().store_id), std::string::npos) << "this game's page";
    EXPECT_EQ(g->services().reviews, 0) << "the store page, not the review prompt";
    EXPECT_EQ(g.stage().current_scene(), 12);
    EXPECT_NEAR(g.find("Rate-Us").position().x, -0.13f, 1e-3);
    EXPECT_NE(g.stage().find_any("Cone"), nullptr);
    EXPECT_EQ(g.interstitials(), 0);
}

TEST(ConeTasting, RateOpensTheStorePageOnlyOnceAGrownUpHasSolvedTheGate) {
    struct Case {
        bool right;
        std::size_t opened;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.right ? "solved" : "a wrong answer");
        ConeTasting g;
        g.gate().set_on(true);
        g.bite(5);
        g->wait(1.1);
        g.tap("Rate-Us");
        g->wait(0.35);
        ASSERT_TRUE(g.gate().showing());
        EXPECT_TRUE(g->services().urls.empty());
        for (const Vec2 key : g.gate().keys_for(c.right)) g.tap_at(key);
        g->wait(0.1);
        EXPECT_EQ(g->services().urls.size(), c.opened);
        EXPECT_EQ(g.stage().current_scene(), 12);
        EXPECT_EQ(g.eat(), 5) << "the taps on the gate bit nothing";
    }
}

// What the child sees: where a bite lies the cone is gone and the room behind it shows, the
// cone's wafer and its ice cream alike; elsewhere the cone stays as it was.
TEST(ConeTastingLook, ABiteHidesTheConeWhereItLiesAndNowhereElse) {
    using platform::sdl::Rgba;
    platform::sdl::SdlRuntime sdl(false);
    ConeTasting g;
    g->wait(1.1);
    g.find("Eat_Hint").sprite().visible = false;
    platform::sdl::OffscreenCanvas canvas(g.stage().sprites(), 270, 480, platform::sdl::find_game_font());
    const Vec2 wafer{0, -2.0f}, ice_cream{0, -0.7f}, elsewhere{0.3f, -1.3f};
    auto picture = [&] { return g.pixels(canvas, {wafer, ice_cream, elsewhere}); };
    const std::vector<Rgba> whole = picture();
    g.find("Cone").set_active(false);
    const std::vector<Rgba> behind = picture();
    g.any("Cone").set_active(true);
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_NE(whole[i], behind[i]) << "the cone covers point " << i;

    g.tap_at(wafer);
    g.tap_at(ice_cream);
    g->wait(1.2);  // the crumbs have fallen
    const std::vector<Rgba> bitten = picture();
    EXPECT_EQ(bitten[0], behind[0]) << "the wafer is bitten";
    EXPECT_EQ(bitten[1], behind[1]) << "the ice cream is bitten";
    EXPECT_EQ(bitten[2], whole[2]) << "the rest of the cone stays";
}

// Eat again shows what is eaten again: the cone's button has a picture of its own, not the
// cake's slice, in the same colour, so that eat again reads alike in both recipes.
TEST(ConeTastingLook, EatAgainShowsAConeNotTheCakesSlice) {
    platform::sdl::SdlRuntime sdl(false);
    const auto eat_again_look = [](TastingGame& g) {
        for (int i = 0; i < 5; ++i) g.tap("Eat_Area");
        g->wait(1.1);
        platform::sdl::OffscreenCanvas canvas(g.stage().sprites(), 540, 960, platform::sdl::find_game_font());
        canvas.draw(g.stage());
        return scene_testing::look_of(canvas, g.stage().camera(), g.find("Eat_Again").collider_bounds());
    };
    scene_testing::ButtonLook cones, cakes;
    {
        ConeTasting cone;
        cones = eat_again_look(cone);
    }
    {
        // One game at a time: the advertising service is one for the whole process.
        TastingGame cake("06-cake_tasting.json", 5, stand_in(5));
        cake.start(6);
        cake->wait(0.1);
        cakes = eat_again_look(cake);
    }
    EXPECT_LT(scene_testing::icon_overlap(cones, cakes), 0.5);
    EXPECT_LT(scene_testing::colour_distance(cones.face, cakes.face), 60) << "both sky";
}

// The hand that shows where to bite points at the ice cream itself, wherever the decorating
// scene stood the cone of each kind: a child who taps where it points bites the ice cream, not
// the wall beside it.
TEST(ConeTastingLook, TheHintPointsAtTheIceCreamOfEveryCone) {
    using platform::sdl::Rgba;
    platform::sdl::SdlRuntime sdl(false);
    struct Case {
        int cone, flavour;
        Vec2 at;
    };
    const Case cases[] = {{1, 1, {0, -1.57f}},         {2, 2, {-0.009f, -1.65f}}, {3, 4, {-0.011f, -2.161f}},
                          {4, 5, {-0.03f, -1.26f}},    {5, 3, {0.005f, -1.658f}}, {6, 1, {-0.002f, -1.413f}},
                          {7, 2, {0, -2.314f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cone " + std::to_string(c.cone));
        ConeTasting g(true, c.cone, c.flavour, c.at);
        g->wait(1.1);
        const Vec2 pointed = g.find("Eat_Hint").position().xy();
        g.find("Eat_Hint").sprite().visible = false;
        platform::sdl::OffscreenCanvas canvas(g.stage().sprites(), 270, 480, platform::sdl::find_game_font());
        const Rgba with_ice_cream = g.pixels(canvas, {pointed})[0];
        g.find("Ice_Cream").sprite().visible = false;
        EXPECT_NE(g.pixels(canvas, {pointed})[0], with_ice_cream) << "the ice cream covers the point";
    }
}
