#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cake/baking_scene.h"
#include "game/kitchen/mixing_game.h"
#include "game/cake/decorating_scene.h"
#include "game/cone/machine_game.h"
#include "game/cone/cone_decorating_scene.h"
#include "game/kitchen/real_scene.h"
#include "game/menus/pause_menu.h"

using scene_testing::Baking;
using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

// Where a child's finger can rely on reaching: the 9:16 play area less 0.3 units at every edge.
constexpr stage::Bounds reachable{{-2.5125f, -4.7f}, {2.5125f, 4.7f}};
constexpr stage::Bounds play_area{{-2.8125f, -5}, {2.8125f, 5}};
// Below the banner strip the advertising service keeps at the top from the main menu on.
constexpr float banner_bottom = 4.1f;
constexpr float smallest_target = 0.5f;

bool out_of_view(const stage::Bounds& b) {
    return b.min.x >= play_area.max.x || b.max.x <= play_area.min.x || b.min.y >= play_area.max.y ||
           b.max.y <= play_area.min.y;
}

// Every enabled collider in view (a button parked off screen waits for its slide-in; an item of
// a list is where its list has slid it, and not in view outside the list's window): the part of
// it a finger can reach must be big enough to hit, and its middle must be reachable and not
// under the banner.
void expect_reachable(RealScene& g, const std::string& when) {
    for (stage::StageObject* o : g.stage().objects()) {
        if (!o->active() || !o->has_collider() || !o->collider().enabled || o->name().starts_with("Ad_")) continue;
        // The rubbing targets are rubbed over, not tapped: the cake they tile is the target.
        if (o->collider().tag == "bee") continue;
        const stage::Stage::ScrollFrame frame = stage::Stage::scroll_frame(*o);
        stage::Bounds b = o->collider_bounds();
        b.min.x -= frame.shift;
        b.max.x -= frame.shift;
        if (frame.clip && !frame.clip->contains(b.center())) continue;
        if (out_of_view(b)) continue;
        SCOPED_TRACE(when + ": " + o->name());
        const float w = std::min(b.max.x, reachable.max.x) - std::max(b.min.x, reachable.min.x);
        const float h = std::min(b.max.y, std::min(reachable.max.y, banner_bottom)) - std::max(b.min.y, reachable.min.y);
        EXPECT_GE(w, smallest_target);
        EXPECT_GE(h, smallest_target);
        EXPECT_TRUE(reachable.contains(b.center()));
        EXPECT_LT(b.center().y, banner_bottom);
        // A candy button or icon (no wider than the play button; a fruit's picture leaves room round
        // it) shows whole on the narrowest screen, outline and all, even at the top of its pulse
        // (1.1 times its size about its pivot), not only at rest.
        const stage::Bounds face = o->has_sprite() ? o->renderer_bounds() : stage::Bounds{};
        if (o->has_button() && o->button().enabled && o->has_sprite() && o->sprite().visible && !frame.clip &&
            face.size().x <= 1.5f * o->scale().x + 0.01f) {
            const stage::Vec2 at = o->position().xy();
            const float pulse_top = 1.1f / o->scale().x;
            const float left = at.x + (face.min.x - at.x) * pulse_top, right = at.x + (face.max.x - at.x) * pulse_top;
            EXPECT_GE(left, play_area.min.x) << "its left outline is cut";
            EXPECT_LE(right, play_area.max.x) << "its right outline is cut";
        }
    }
}

struct Case {
    const char* file;
    int index;
};

// Five taps on the cake tasting scene's dish: the end menu comes in.
void eat_five_bites(RealScene& g) {
    for (int bite = 0; bite < 5; ++bite) {
        g->press_at(g.find("Eat_Area").collider_bounds().center());
        g->release();
    }
}

// Windows of every shape: a wider one sees more at its sides, up to the widest view; a taller
// one more above and below.
struct Window {
    int width, height;
    const char* what;
};
const Window windows[] = {{1080, 1920, "phone, portrait"}, {1080, 2400, "tall phone"},
                          {1440, 1920, "tablet, 3:4"},     {1920, 1080, "landscape"},
                          {3440, 1440, "ultrawide"},       {5120, 1080, "wider than the widest view"}};

// A button at rest shows whole, tip and outline included, on the narrowest (9:16) screen.
void expect_whole_on_narrowest(RealScene& g, const std::string& name) {
    const float half = stage::Camera::design_half_height * stage::Camera::design_aspect;
    const stage::Bounds b = g.find(name).renderer_bounds();
    EXPECT_LE(b.max.x, half) << name;
    EXPECT_GE(b.min.x, -half) << name;
}

}  // namespace

TEST(Layout, RecipeChoicesAreBigAndWithinReach) {
    RealScene g("01-recipe_choice.json", 1, {stand_in(0), stand_in(7, "Scene6")});
    g->wait(3);
    expect_reachable(g, "at rest");
}

// No two of these buttons share a point, neither where they take taps nor where they show.
void expect_apart(RealScene& g, const std::vector<std::string>& buttons) {
    const auto overlap = [](const stage::Bounds& a, const stage::Bounds& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    const auto face = [&g](const std::string& name) {
        stage::StageObject& o = g.find(name);
        return o.has_sprite() ? o.renderer_bounds() : o.children().front()->renderer_bounds();
    };
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t k = i + 1; k < buttons.size(); ++k) {
            SCOPED_TRACE(buttons[i] + " and " + buttons[k]);
            EXPECT_FALSE(overlap(g.find(buttons[i]).collider_bounds(), g.find(buttons[k]).collider_bounds()));
            EXPECT_FALSE(overlap(face(buttons[i]), face(buttons[k])));
        }
}

// The camera comes in with them.
const std::vector<std::string> end_menu_buttons{"Eat_Again", "Home", "Rate-Us", "Replay", "Photo"};

// The two tasting scenes: the cake's and the cone's.
const Case tastings[] = {{"06-cake_tasting.json", 6}, {"12-cone_tasting.json", 12}};

TEST(Layout, TastingDishAndEndMenuAreBigAndWithinReach) {
    for (const Case& c : tastings) {
        SCOPED_TRACE(c.file);
        RealScene g(c.file, c.index, {stand_in(0), stand_in(1, "Scene1")});
        g.add_ad_service();
        g->wait(1.1);
        expect_reachable(g, "eating");
        eat_five_bites(g);
        g->wait(1.2);
        expect_reachable(g, "end menu in");
        expect_apart(g, end_menu_buttons);
    }
}

// Until the fifth bite the end menu waits beyond the widest view and the prompt above the
// tallest: no window of any shape shows them.
TEST(Layout, TheWaitingEndMenuAndPromptAreOutOfEveryView) {
    for (const Window& w : windows)
        for (const Case& c : tastings) {
            SCOPED_TRACE(std::string(w.what) + ", " + c.file);
            RealScene g(c.file, c.index, {stand_in(0), stand_in(1, "Scene1")});
            g.stage().camera().set_viewport(w.width, w.height);
            const stage::Camera& camera = g.stage().camera();
            for (const char* face : {"Eat_Again_Face", "Home", "Rate-Us", "Replay", "Photo"}) {
                const stage::Bounds b = g.find(face).renderer_bounds();
                EXPECT_TRUE(b.min.x > camera.half_width() || b.max.x < -camera.half_width()) << face;
            }
            EXPECT_GT(g.find("Text_Ribbon").renderer_bounds().min.y, camera.half_height());
            g->wait(2);
            eat_five_bites(g);
            g->wait(1.2);
            EXPECT_GT(g.find("Text_Ribbon").renderer_bounds().min.y, camera.half_height()) << "gone again";
        }
}

TEST(Layout, FridgeButtonsObjectsAndPauseMenuAreBigAndWithinReach) {
    for (const Case& c : {Case{"02-cake_fridge.json", 2}, Case{"07-cone_fridge.json", 7}}) {
        SCOPED_TRACE(c.file);
        RealScene g(c.file, c.index, {stand_in(0), stand_in(1, "Scene1"), stand_in(c.index + 1)});
        g.add_ad_service();
        g->wait(3.1);
        expect_reachable(g, "door closed");

        g->press_at(g.find("Refrigerator_Door_Close").collider_bounds().center());
        g->release();
        g->wait(0.3);
        g.find("Next_Button").set_position({2.56f, 4.16f, 0});
        expect_reachable(g, "fridge open, next button parked");

        g.stage().find_component<game::Pause_Menu_New>()->pause();
        g->wait(0.6);
        expect_reachable(g, "pause menu open");
    }
}

// A window of another shape sees more of the kitchen at its sides, up to the widest view: the
// fridge's next button waits beyond it, and no tap reaches it before it comes in.
TEST(Layout, TheParkedNextButtonIsOutOfEveryViewAndCannotBeTapped) {
    for (const Case& c : {Case{"02-cake_fridge.json", 2}, Case{"07-cone_fridge.json", 7}}) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(c.file) + ", " + w.what);
            RealScene g(c.file, c.index, {stand_in(0), stand_in(1, "Scene1"), stand_in(c.index + 1)});
            g.stage().camera().set_viewport(w.width, w.height);
            const stage::Camera& camera = g.stage().camera();
            g->wait(3.1);
            stage::StageObject& next = g.find("Next_Button");
            EXPECT_GT(g.find("Next_Arrow").renderer_bounds().min.x, camera.half_width()) << "out of sight";
            EXPECT_LE(camera.half_width(), stage::Camera::widest_half_width);

            g->press_at(next.collider_bounds().center());
            g->release();
            g->wait(0.6);
            EXPECT_EQ(g.stage().current_scene(), c.index) << "its tap does nothing yet";
            expect_reachable(g, w.what);
        }
    }
}

// Every step of the baking scene: the moulds and arrows of the selection (each mould in its
// window), the bowl, the oven door, the mould, the oven button, the next button and the pause menu.
TEST(Layout, BakingSceneStepsAreBigAndWithinReach) {
    Baking g;
    g.add_ad_service();
    g->wait(0.6);
    for (int i = 0; i < 5; ++i) {
        expect_reachable(g, std::string("choosing, ") + scene_testing::moulds[static_cast<std::size_t>(i)] + " in view");
        g.slide("Arrow_Right");
    }
    g.tap("Shape5");
    g->wait(2.1);
    expect_reachable(g, "the bowl draggable");
    g.carry_onto("Bowl", "Bowl_Indication");
    g->release();
    g->wait(5.1);
    expect_reachable(g, "the oven door tappable");
    g.tap("Oven_Door_Close");
    g->wait(1.1);
    expect_reachable(g, "the mould draggable");
    g.carry_onto("Shape", "Shape_Indication");
    g->release();
    g->wait(1.1);
    expect_reachable(g, "the oven button tappable");
    g.tap("Oven_Button");
    g->wait(7);
    expect_reachable(g, "the cake baked, the next button in");

    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.6);
    expect_reachable(g, "pause menu open");
}

// Every moment of the batter scene in which something waits for a finger.
TEST(Layout, BatterSceneObjectsButtonsAndChoicesAreBigAndWithinReach) {
    scene_testing::BatterGame g;
    g.add_ad_service();
    g.opened();
    expect_reachable(g, "the milk");
    g.milk_poured();
    expect_reachable(g, "the spoon");
    g.spoon_filled("Spoon", "Spoon_Indication1");
    expect_reachable(g, "the spoon at its tin");
    g.spoon_emptied("Spoon", "Spoon_Indication2");
    g.spoon_filled("Spoon2", "Spoon2_Indication1");
    expect_reachable(g, "the second spoon at its cup");
    g.spoon_emptied("Spoon2", "Spoon2_Indication2");
    expect_reachable(g, "the flour spoon");
    g.flour_poured();
    expect_reachable(g, "the egg in its cup");
    g.tap("Egg");
    g->wait(1.3);
    expect_reachable(g, "the egg over the bowl");
    g.tap("Egg_Anim");
    g->wait(3.4);
    expect_reachable(g, "the blender icon");
    g.tap("Blender_Icon");
    g->wait(0.7);
    expect_reachable(g, "the choice of blenders, the icon gone");
    g.tap("Blender_Mint");
    g->wait(2.1);
    expect_reachable(g, "the blender over the bowl");
    g.find("Next_Button").set_position({2.56f, 4.16f, 0});
    expect_reachable(g, "next button in");

    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.6);
    expect_reachable(g, "pause menu open");
}

TEST(Layout, IceCreamMixObjectsButtonsAndChoicesAreBigAndWithinReach) {
    scene_testing::MixGame g;
    g.add_ad_service();
    g.opened();
    expect_reachable(g, "the milk");
    g.milk_poured();
    expect_reachable(g, "the spoon");
    g.spoon_filled();
    expect_reachable(g, "the spoon at the yoghurt");
    g.spoon_emptied();
    expect_reachable(g, "the sugar");
    g.sugar_poured();
    expect_reachable(g, "the ice cream powder");
    g.powder_poured();
    expect_reachable(g, "the egg");
    g.egg_cracked();
    expect_reachable(g, "the blender icon");
    g.tap("Blender_Icon");
    g->wait(0.7);
    expect_reachable(g, "the choice of blenders, the icon gone");
    g.tap("Blender_Mint");
    g->wait(2.4);
    expect_reachable(g, "the blender over the bowl");
    g.find("Next_Button").set_position({2.56f, 4.16f, 0});
    expect_reachable(g, "next button in");

    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.6);
    expect_reachable(g, "pause menu open");
}

// What the ice cream mix brings in later waits beyond the widest view, and a tap there does nothing.
TEST(Layout, TheIceCreamMixsParkedButtonsAreOutOfEveryView) {
    scene_testing::MixGame g;
    g.stage().camera().set_viewport(5120, 1080);
    const stage::Camera& camera = g.stage().camera();
    g.opened();
    for (const char* parked : {"Next_Arrow", "Blender_Icon", "Blender"}) {
        SCOPED_TRACE(parked);
        EXPECT_GT(g.find(parked).renderer_bounds().min.x, camera.half_width());
    }
    g->press_at(g.find("Next_Button").collider_bounds().center());
    g->release();
    g->press_at(g.find("Blender_Icon").collider_bounds().center());
    g->release();
    g->wait(0.6);
    EXPECT_EQ(g.stage().current_scene(), 8);
    EXPECT_FALSE(g.any("Blender_Choice").active_self());
}

// What the baking scene keeps out of sight (the bowl and the mould before they come in, the
// emptied bowl, the next button before the cake is baked) is beyond every window's view, and
// the moulds not in the selection's window are hidden by it and cannot be tapped.
TEST(Layout, BakingSceneKeepsItsWaitingObjectsOutOfEveryView) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        Baking g;
        g.stage().camera().set_viewport(w.width, w.height);
        const float half = g.stage().camera().half_width();
        g->wait(0.6);
        for (const char* parked : {"Bowl", "Shape", "Next_Arrow"})
            EXPECT_GT(std::abs(g.find(parked).renderer_bounds().center().x) - g.find(parked).renderer_bounds().size().x / 2,
                      half) << parked;
        const auto window = stage::Stage::scroll_frame(g.find("Shape2")).clip;
        ASSERT_TRUE(window.has_value());
        EXPECT_LT(window->max.x, g.find("Shape2").renderer_bounds().min.x) << "the second mould waits outside the window";
        g->press_at(g.find("Shape2").collider_bounds().center());
        g->release();
        g->wait(0.6);
        EXPECT_TRUE(g.any("Shape_Selection").active_self()) << "a mould outside the window cannot be chosen";

        g.tap("Shape1");
        g->wait(2.1);
        g.carry_onto("Bowl", "Bowl_Indication");
        g->release();
        g->wait(5.1);
        EXPECT_GT(g.find("Bowl").renderer_bounds().min.x, half) << "the emptied bowl";
        EXPECT_GT(g.find("Next_Arrow").renderer_bounds().min.x, half);
    }
}

// The banner strip the advertising service keeps on screen from the main menu on covers no
// control of any scene there is, at rest and with the pause menu open (its veil is meant to
// cover everything and is no control).
TEST(Layout, TheBannerCoversNoControlOfAnyScene) {
    const auto paths = app::default_content_paths();
    std::vector<int> indices;
    for (const auto& entry : std::filesystem::directory_iterator(paths.assets / "scenes")) {
        const auto& p = entry.path();
        if (p.extension() != ".json" || p.filename() == "scene.schema.json" || p.filename() == stage::to_come_file) continue;
        indices.push_back(nlohmann::json::parse(std::ifstream(p)).at("index").get<int>());
    }
    std::sort(indices.begin(), indices.end());
    ASSERT_GE(indices.size(), 4u);
    for (const int index : indices) {
        SCOPED_TRACE("scene " + std::to_string(index));
        testing_support::TestContext context;
        platform::HeadlessGame game(app::game_content(paths, context.context, 0));
        context.attach(game);
        for (int f = 0; f < 300 && !context.ads.consent_dialog_showing(); ++f) game.step_frames(1);
        game.press_at(*context.ads.consent_button(false));
        game.release();
        game.wait(2);
        const stage::StageObject* banner = game.stage().try_find("Ad_Banner");
        ASSERT_NE(banner, nullptr);
        const stage::Bounds strip = banner->renderer_bounds();
        game.stage().load_scene(index);
        game.wait(3.1);
        auto expect_clear = [&](const char* when) {
            for (const stage::StageObject* o : game.stage().objects()) {
                if (!o->active() || !o->has_collider() || !o->collider().enabled || o->name().starts_with("Ad_") ||
                    o->name() == "Pause_Veil")
                    continue;
                const stage::Bounds b = o->collider_bounds();
                const bool overlaps = b.min.x < strip.max.x && b.max.x > strip.min.x && b.min.y < strip.max.y && b.max.y > strip.min.y;
                EXPECT_FALSE(overlaps) << when << ": " << o->name() << " reaches y " << b.max.y << " under the banner from y " << strip.min.y;
            }
        };
        expect_clear("at rest");
        if (auto* menu = game.stage().find_component<game::Pause_Menu_New>()) {
            menu->pause();
            game.wait(0.6);
            expect_clear("pause menu open");
        }
    }
}

// What the batter scene brings in later waits beyond the widest view, and a tap there does nothing.
TEST(Layout, TheBatterScenesParkedButtonsAreOutOfEveryView) {
    scene_testing::BatterGame g;
    g.stage().camera().set_viewport(5120, 1080);
    const stage::Camera& camera = g.stage().camera();
    g.opened();
    for (const char* parked : {"Next_Arrow", "Blender_Icon", "Blender"}) {
        SCOPED_TRACE(parked);
        EXPECT_GT(g.find(parked).renderer_bounds().min.x, camera.half_width());
    }
    g->press_at(g.find("Next_Button").collider_bounds().center());
    g->release();
    g->press_at(g.find("Blender_Icon").collider_bounds().center());
    g->release();
    g->wait(0.6);
    EXPECT_EQ(g.stage().current_scene(), 3);
    EXPECT_FALSE(g.any("Blender_Choice").active_self());
}

// Every step of the decorating scene for every mould: the cream panel, the rubbing, the plate
// panel, the icons and each topping panel, the final next button and the pause menu.
TEST(Layout, DecoratingSceneStepsAreBigAndWithinReach) {
    for (const char* mould : scene_testing::cake_moulds) {
        SCOPED_TRACE(mould);
        scene_testing::Decorating g(mould);
        g.add_ad_service();
        g->wait(2.1);
        expect_reachable(g, "the cream panel slid");
        g.tap("Chocolate" + g.number());
        g->wait(0.6);
        expect_reachable(g, "rubbing");
        g.rub_targets(31);
        g->release();
        g->wait(2.1);
        expect_reachable(g, "the plate panel slid");
        g.tap("Plate_Lemon");
        g->wait(1.1);
        expect_reachable(g, "the next button in");
        expect_whole_on_narrowest(g, "Next_Button");
        g.tap("Next_Button");
        g->wait(3.2);
        for (const char* icon : {"Candle_Icon", "Candy_Icon", "Fruit_Icon", "Sprinkle_Icon"}) {
            g.open(icon);
            expect_reachable(g, std::string(icon) + "'s panel slid");
            const std::string topping(icon, std::string_view(icon).find('_'));
            g.find(topping + "_Scroll").scroll().offset = 0;
            expect_reachable(g, std::string(icon) + "'s panel at its left end");
        }
        g.tap("Sprinkle_Stars");
        g.tap_at({0, -1.0f});
        g.open("Candle_Icon");
        g.tap("Candle_Mint");
        g->wait(1.1);
        expect_reachable(g, "the final next button in");
        expect_whole_on_narrowest(g, "Next_Button1");

        g.stage().find_component<game::Pause_Menu_New>()->pause();
        g->wait(0.6);
        expect_reachable(g, "pause menu open");
    }
}

// Every step of the cone decorating scene for a tall cone and the cup: the icons and each
// unicorn panel (slid, and back at its left end), the first next button, the jars and each
// topping panel, the second next button and the pause menu.
TEST(Layout, ConeDecoratingStepsAreBigAndWithinReach) {
    for (const char* cone : {"cone-3", "cone-7"}) {
        SCOPED_TRACE(cone);
        scene_testing::ConeDecorating g(cone);
        g.add_ad_service();
        g.icons_in();
        expect_reachable(g, "the icons in");
        auto each_panel = [&](std::initializer_list<std::pair<const char*, const char*>> panels) {
            for (const auto& [opener, scroll] : panels) {
                g.open(opener);
                expect_reachable(g, std::string(opener) + "'s panel slid");
                g.find(scroll).scroll().offset = 0;
                expect_reachable(g, std::string(opener) + "'s panel at its left end");
            }
        };
        each_panel({{"Ear-Icon", "Ear_Scroll"}, {"Tail-Icon", "Tail_Scroll"}, {"Unicorn-icon", "Unicorn_Scroll"}});
        g.choose("Unicorn-3");
        g.open("Ear-Icon");
        g.choose("Ear-2");
        g->wait(1.1);
        expect_reachable(g, "the first next button in");
        expect_whole_on_narrowest(g, "Next_Button");
        g.tap("Next_Button");
        g->wait(3.2);
        expect_reachable(g, "the jars in");
        each_panel({{"Fruit_Jar", "Fruit_Scroll"}, {"Ice_Cream_Candy", "Ice_Cream_Item_Scroll"},
                    {"Candy_Jar", "Candy_Scroll"}, {"Sprinkle_Jar", "Sprinkle_Scroll"}, {"Syrup_Jar", "Syrup_Scroll"}});
        g.tap("Syrup_Chocolate");
        g.tap_at({0, -0.8f});
        g->wait(1.1);
        expect_reachable(g, "the second next button in");
        expect_whole_on_narrowest(g, "Next_Button1");

        g.stage().find_component<game::Pause_Menu_New>()->pause();
        g->wait(0.6);
        expect_reachable(g, "pause menu open");
    }
}

// What the cone decorating scene brings in later waits out of every window's view, its buttons
// off: the next buttons and the jars beyond the widest view, the icons above the tallest.
TEST(Layout, TheConeDecoratingSceneKeepsItsWaitingButtonsOutOfEveryView) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        scene_testing::ConeDecorating g;
        g.stage().camera().set_viewport(w.width, w.height);
        const stage::Camera& camera = g.stage().camera();
        for (const char* parked : {"Next_Button", "Next_Button1", "Fruit_Jar", "Ice_Cream_Candy", "Candy_Jar",
                                   "Sprinkle_Jar", "Syrup_Jar"}) {
            EXPECT_GT(g.find(parked).renderer_bounds().min.x, camera.half_width()) << parked;
            EXPECT_FALSE(g.find(parked).button().enabled) << parked;
        }
        for (const char* icon : {"Ear-Icon", "Tail-Icon", "Unicorn-icon"})
            EXPECT_GT(g.find(icon).renderer_bounds().min.y, camera.half_height()) << icon;
        g.icons_in();
        g.open("Ear-Icon");
        g.choose("Ear-8");
        g.open("Tail-Icon");
        g.choose("Tail-1");
        g->wait(1.1);
        g.tap("Next_Button");
        g->wait(3.2);
        for (const char* gone : {"Next_Button", "Ear-Icon", "Unicorn-icon"}) {
            const stage::Bounds b = g.find(gone).renderer_bounds();
            EXPECT_TRUE(b.min.x > camera.half_width() || b.max.x < -camera.half_width()) << gone << " has left every view";
        }
    }
}

// Every moment of the fruit cutting scene in which something waits for a finger; the knife and
// the next button wait beyond every window's view until they come in.
TEST(Layout, FruitCuttingFruitsKnifeAndNextButtonAreBigAndWithinReach) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        RealScene g("09-fruit_cutting.json", 9, {stand_in(1, "Scene1"), stand_in(8, "Scene7"), stand_in(10)});
        g.stage().camera().set_viewport(w.width, w.height);
        const float half = g.stage().camera().half_width();
        g->wait(0.5);
        for (const char* parked : {"Knife", "Next_Arrow"})
            EXPECT_GT(std::abs(g.find(parked).renderer_bounds().center().x) - g.find(parked).renderer_bounds().size().x / 2,
                      half) << parked;
    }
    RealScene g("09-fruit_cutting.json", 9, {stand_in(1, "Scene1"), stand_in(8, "Scene7"), stand_in(10)});
    g.add_ad_service();
    g->wait(0.5);
    expect_reachable(g, "the fruits to choose from");
    g->press_at(g.find("Pineapple").collider_bounds().center());
    g->release();
    g->wait(2.7);
    expect_reachable(g, "the knife ready");
    g.find("Next_Button").set_position({2.56f, 4.16f, 0});
    expect_reachable(g, "next button in");

    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.6);
    expect_reachable(g, "pause menu open");
}

// Every moment of the ice cream machine scene in which something waits for a finger: the bowl,
// the board, each cone of the row in its window, the flavours, the machine's button and handle,
// the next button; the bowl, the board and the next button wait beyond every window's view.
TEST(Layout, IceCreamMachineStepsAreBigAndWithinReach) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        scene_testing::MachineGame g;
        g.stage().camera().set_viewport(w.width, w.height);
        const float half = g.stage().camera().half_width();
        g->wait(0.1);
        for (const char* parked : {"Bowl", "Board", "Next_Arrow"})
            EXPECT_GT(std::abs(g.find(parked).renderer_bounds().center().x) - g.find(parked).renderer_bounds().size().x / 2,
                      half) << parked;
    }
    scene_testing::MachineGame g;
    g.add_ad_service();
    g.bowl_ready();
    expect_reachable(g, "the bowl on the table");
    g.poured();
    expect_reachable(g, "the board on the table");
    g.fruit_in();
    for (std::size_t i = 0; i < game::cone_row_stops.size(); ++i) {
        expect_reachable(g, "cone " + std::to_string(i + 1) + " in the row's window");
        g.tap("Cone_Right");
        g->wait(0.4);
    }
    g.tap("cone-7");
    g->wait(0.35);
    expect_reachable(g, "the flavour button live");
    g.flavours_open();
    expect_reachable(g, "the flavours");
    g.flavour_chosen(3);
    expect_reachable(g, "the machine's button live");
    g.machine_on();
    expect_reachable(g, "the handle live");
    g.handle_pulled();
    expect_reachable(g, "next button in");

    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.6);
    expect_reachable(g, "pause menu open");
}
