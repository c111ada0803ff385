#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cake/baking_scene.h"
#include "game/kitchen/mixing_game.h"
#include "game/cake/decorating_scene.h"
#include "game/cone/machine_game.h"
#include "game/cone/cone_decorating_scene.h"
#include "game/kitchen/real_scene.h"
#include "game/interaction/eating.h"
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

// Wholly beyond the view's sides, to the left or the right.
bool beyond_the_sides(const stage::Bounds& b, float half_width) {
    return std::abs(b.center().x) - b.size().x / 2 > half_width;
}

// One moment of a scene in which something waits for a finger: how the scene comes to it from
// the moment before, what it is, and a button that must then show whole on the narrowest screen.
template <class Game>
struct Moment {
    std::string when;
    std::function<void(Game&)> reach;
    const char* whole = nullptr;
};

template <class Game>
using Moments = std::vector<Moment<Game>>;

// The commonest ways to the next moment: a wait, or a tap and a wait.
template <class Game>
std::function<void(Game&)> waiting(double seconds) {
    return [seconds](Game& g) { g->wait(seconds); };
}
template <class Game>
std::function<void(Game&)> tapping(std::string object, double then_wait) {
    return [object, then_wait](Game& g) {
        g.tap(object);
        g->wait(then_wait);
    };
}

void expect_pause_menu_within_reach(RealScene& g) {
    g.stage().find_component<game::Pause_Menu_New>()->pause();
    g->wait(0.6);
    expect_reachable(g, "pause menu open");
}

// With the advertising service there, the scene is played from moment to moment and each is
// checked in its turn; last the pause menu is opened over the last one.
template <class Game>
void expect_every_moment_within_reach(Game& g, const Moments<Game>& moments) {
    g.add_ad_service();
    for (const Moment<Game>& m : moments) {
        if (m.reach) m.reach(g);
        expect_reachable(g, m.when);
        if (m.whole) expect_whole_on_narrowest(g, m.whole);
    }
    expect_pause_menu_within_reach(g);
}

// The next button put where it comes to rest, as if it had come in.
void next_button_in(RealScene& g) { g.find("Next_Button").set_position({2.56f, 4.16f, 0}); }

// Selection panels, each opened by its opener: slid in, then with its list back at its left end.
template <class Game>
void add_panels(Moments<Game>& moments, std::initializer_list<std::pair<const char*, const char*>> openers_and_lists) {
    for (const std::pair<const char*, const char*>& panel : openers_and_lists) {
        const char* opener = panel.first;  // plain names: clang 14 lambdas capture no structured binding
        const char* list = panel.second;
        moments.push_back({std::string(opener) + "'s panel slid", [opener](Game& g) { g.open(opener); }});
        moments.push_back({std::string(opener) + "'s panel at its left end",
                           [list](Game& g) { g.find(list).scroll().offset = 0; }});
    }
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

// Until the fifth bite the end menu waits beyond the widest view, and the rate button and the
// prompt above the tallest: no window of any shape shows them.
TEST(Layout, TheWaitingEndMenuAndPromptAreOutOfEveryView) {
    for (const Window& w : windows)
        for (const Case& c : tastings) {
            SCOPED_TRACE(std::string(w.what) + ", " + c.file);
            RealScene g(c.file, c.index, {stand_in(0), stand_in(1, "Scene1")});
            g.stage().camera().set_viewport(w.width, w.height);
            const stage::Camera& camera = g.stage().camera();
            for (const char* face : {"Eat_Again_Face", "Home", "Replay", "Photo"}) {
                const stage::Bounds b = g.find(face).renderer_bounds();
                EXPECT_TRUE(b.min.x > camera.half_width() || b.max.x < -camera.half_width()) << face;
            }
            EXPECT_GT(g.find("Rate-Us").renderer_bounds().min.y, camera.half_height());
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
        RealScene fridge(c.file, c.index, {stand_in(0), stand_in(1, "Scene1"), stand_in(c.index + 1)});
        expect_every_moment_within_reach<RealScene>(fridge, {
            {"door closed", waiting<RealScene>(3.1)},
            {"fridge open, next button parked", [](RealScene& g) {
                 g->press_at(g.find("Refrigerator_Door_Close").collider_bounds().center());
                 g->release();
                 g->wait(0.3);
                 next_button_in(g);
             }},
        });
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
    Baking baking;
    Moments<Baking> moments{{"choosing, Shape1 in view", waiting<Baking>(0.6)}};
    for (std::size_t i = 1; i < scene_testing::moulds.size(); ++i)
        moments.push_back({std::string("choosing, ") + scene_testing::moulds[i] + " in view",
                           [](Baking& g) { g.slide("Arrow_Right"); }});
    moments.insert(moments.end(), {
        {"the bowl draggable", [](Baking& g) {
             g.slide("Arrow_Right");
             g.tap("Shape5");
             g->wait(2.1);
         }},
        {"the oven door tappable", [](Baking& g) {
             g.carry_onto("Bowl", "Bowl_Indication");
             g->release();
             g->wait(5.1);
         }},
        {"the mould draggable", tapping<Baking>("Oven_Door_Close", 1.1)},
        {"the oven button tappable", [](Baking& g) {
             g.carry_onto("Shape", "Shape_Indication");
             g->release();
             g->wait(1.1);
         }},
        {"the cake baked, the next button in", tapping<Baking>("Oven_Button", 7)},
    });
    expect_every_moment_within_reach(baking, moments);
}

// The blender stage both mixing scenes end with, from the blender icon on.
template <class Game>
void add_blender_stage(Moments<Game>& moments, double comes_in) {
    moments.insert(moments.end(), {
        {"the choice of blenders, the icon gone", tapping<Game>("Blender_Icon", 0.7)},
        {"the blender over the bowl", [comes_in](Game& g) {
             g.tap("Blender_Mint");
             g->wait(comes_in);
         }},
        {"next button in", [](Game& g) { next_button_in(g); }},
    });
}

// Every moment of the batter scene in which something waits for a finger.
TEST(Layout, BatterSceneObjectsButtonsAndChoicesAreBigAndWithinReach) {
    using scene_testing::BatterGame;
    BatterGame batter;
    Moments<BatterGame> moments{
        {"the milk", [](BatterGame& g) { g.opened(); }},
        {"the spoon", [](BatterGame& g) { g.milk_poured(); }},
        {"the spoon at its tin", [](BatterGame& g) { g.spoon_filled("Spoon", "Spoon_Indication1"); }},
        {"the second spoon at its cup", [](BatterGame& g) {
             g.spoon_emptied("Spoon", "Spoon_Indication2");
             g.spoon_filled("Spoon2", "Spoon2_Indication1");
         }},
        {"the flour spoon", [](BatterGame& g) { g.spoon_emptied("Spoon2", "Spoon2_Indication2"); }},
        {"the egg in its cup", [](BatterGame& g) { g.flour_poured(); }},
        {"the egg over the bowl", tapping<BatterGame>("Egg", 1.3)},
        {"the blender icon", tapping<BatterGame>("Egg_Anim", 3.4)},
    };
    add_blender_stage(moments, 2.1);
    expect_every_moment_within_reach(batter, moments);
}

TEST(Layout, IceCreamMixObjectsButtonsAndChoicesAreBigAndWithinReach) {
    using scene_testing::MixGame;
    MixGame mix;
    Moments<MixGame> moments{
        {"the milk", [](MixGame& g) { g.opened(); }},
        {"the spoon", [](MixGame& g) { g.milk_poured(); }},
        {"the spoon at the yoghurt", [](MixGame& g) { g.spoon_filled(); }},
        {"the sugar", [](MixGame& g) { g.spoon_emptied(); }},
        {"the ice cream powder", [](MixGame& g) { g.sugar_poured(); }},
        {"the egg", [](MixGame& g) { g.powder_poured(); }},
        {"the blender icon", [](MixGame& g) { g.egg_cracked(); }},
    };
    add_blender_stage(moments, 2.4);
    expect_every_moment_within_reach(mix, moments);
}

// What a mixing scene brings in later waits beyond the widest view, and a tap there does nothing.
template <class Game>
void expect_parked_buttons_out_of_every_view(int index) {
    Game g;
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
    EXPECT_EQ(g.stage().current_scene(), index);
    EXPECT_FALSE(g.any("Blender_Choice").active_self());
}

TEST(Layout, TheMixingScenesParkedButtonsAreOutOfEveryView) {
    {
        SCOPED_TRACE("the batter scene");
        expect_parked_buttons_out_of_every_view<scene_testing::BatterGame>(3);
    }
    {
        SCOPED_TRACE("the ice cream mix");
        expect_parked_buttons_out_of_every_view<scene_testing::MixGame>(8);
    }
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
            EXPECT_TRUE(beyond_the_sides(g.find(parked).renderer_bounds(), half)) << parked;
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

// Every step of the decorating scene for every mould: the cream panel, the rubbing, the plate
// panel, the icons and each topping panel, the final next button and the pause menu.
TEST(Layout, DecoratingSceneStepsAreBigAndWithinReach) {
    using scene_testing::Decorating;
    for (const char* mould : scene_testing::cake_moulds) {
        SCOPED_TRACE(mould);
        Decorating decorating(mould);
        Moments<Decorating> moments{
            {"the cream panel slid", waiting<Decorating>(2.1)},
            {"rubbing", [](Decorating& g) {
                 g.tap("Chocolate" + g.number());
                 g->wait(0.6);
             }},
            {"the plate panel slid", [](Decorating& g) {
                 g.rub_targets(31);
                 g->release();
                 g->wait(2.1);
             }},
            {"the next button in", tapping<Decorating>("Plate_Lemon", 1.1), "Next_Button"},
        };
        moments.push_back({"the icons in", tapping<Decorating>("Next_Button", 3.2)});
        add_panels(moments, {{"Candle_Icon", "Candle_Scroll"}, {"Candy_Icon", "Candy_Scroll"},
                             {"Fruit_Icon", "Fruit_Scroll"}, {"Sprinkle_Icon", "Sprinkle_Scroll"}});
        moments.push_back({"the final next button in", [](Decorating& g) {
                               g.tap("Sprinkle_Stars");
                               g.tap_at({0, -1.0f});
                               g.open("Candle_Icon");
                               g.tap("Candle_Mint");
                               g->wait(1.1);
                           }, "Next_Button1"});
        expect_every_moment_within_reach(decorating, moments);
    }
}

// Every step of the cone decorating scene for a tall cone and the cup: the icons and each
// unicorn panel (slid, and back at its left end), the first next button, the jars and each
// topping panel, the second next button and the pause menu.
TEST(Layout, ConeDecoratingStepsAreBigAndWithinReach) {
    using scene_testing::ConeDecorating;
    for (const char* cone : {"cone-3", "cone-7"}) {
        SCOPED_TRACE(cone);
        ConeDecorating decorating(cone);
        Moments<ConeDecorating> moments{{"the icons in", [](ConeDecorating& g) { g.icons_in(); }}};
        add_panels(moments, {{"Ear-Icon", "Ear_Scroll"}, {"Tail-Icon", "Tail_Scroll"}, {"Unicorn-icon", "Unicorn_Scroll"}});
        moments.push_back({"the first next button in", [](ConeDecorating& g) {
                               g.choose("Unicorn-3");
                               g.open("Ear-Icon");
                               g.choose("Ear-2");
                               g->wait(1.1);
                           }, "Next_Button"});
        moments.push_back({"the jars in", tapping<ConeDecorating>("Next_Button", 3.2)});
        add_panels(moments, {{"Fruit_Jar", "Fruit_Scroll"}, {"Ice_Cream_Candy", "Ice_Cream_Item_Scroll"},
                             {"Candy_Jar", "Candy_Scroll"}, {"Sprinkle_Jar", "Sprinkle_Scroll"}, {"Syrup_Jar", "Syrup_Scroll"}});
        moments.push_back({"the second next button in", [](ConeDecorating& g) {
                               g.tap("Syrup_Chocolate");
                               g.tap_at({0, -0.8f});
                               g->wait(1.1);
                           }, "Next_Button1"});
        expect_every_moment_within_reach(decorating, moments);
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

// In a window of every shape, the scene made anew waits beyond the view's sides with these
// objects, `at` seconds in.
template <class Make>
void expect_waiting_beyond_every_view(Make make, double at, std::initializer_list<const char*> parked) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        auto g = make();
        g->stage().camera().set_viewport(w.width, w.height);
        const float half = g->stage().camera().half_width();
        (*g)->wait(at);
        for (const char* name : parked) EXPECT_TRUE(beyond_the_sides(g->find(name).renderer_bounds(), half)) << name;
    }
}

std::unique_ptr<RealScene> fruit_cutting() {
    return std::make_unique<RealScene>("09-fruit_cutting.json", 9,
                                       std::vector<std::string>{stand_in(1, "Scene1"), stand_in(8, "Scene7"), stand_in(10)});
}

// Every moment of the fruit cutting scene in which something waits for a finger; the knife and
// the next button wait beyond every window's view until they come in.
TEST(Layout, FruitCuttingFruitsKnifeAndNextButtonAreBigAndWithinReach) {
    expect_waiting_beyond_every_view(fruit_cutting, 0.5, {"Knife", "Next_Arrow"});
    const std::unique_ptr<RealScene> cutting = fruit_cutting();
    expect_every_moment_within_reach<RealScene>(*cutting, {
        {"the fruits to choose from", waiting<RealScene>(0.5)},
        {"the knife ready", [](RealScene& g) {
             g->press_at(g.find("Pineapple").collider_bounds().center());
             g->release();
             g->wait(2.7);
         }},
        {"next button in", next_button_in},
    });
}

// Every moment of the ice cream machine scene in which something waits for a finger: the bowl,
// the board, each cone of the row in its window, the flavours, the machine's button and handle,
// the next button; the bowl, the board and the next button wait beyond every window's view.
TEST(Layout, IceCreamMachineStepsAreBigAndWithinReach) {
    using scene_testing::MachineGame;
    expect_waiting_beyond_every_view([] { return std::make_unique<MachineGame>(); }, 0.1, {"Bowl", "Board", "Next_Arrow"});
    MachineGame machine;
    Moments<MachineGame> moments{
        {"the bowl on the table", [](MachineGame& g) { g.bowl_ready(); }},
        {"the board on the table", [](MachineGame& g) { g.poured(); }},
    };
    const auto next_cone = tapping<MachineGame>("Cone_Right", 0.4);
    for (std::size_t i = 0; i < game::cone_row_stops.size(); ++i)
        moments.push_back({"cone " + std::to_string(i + 1) + " in the row's window",
                           i == 0 ? std::function<void(MachineGame&)>([](MachineGame& g) { g.fruit_in(); }) : next_cone});
    moments.insert(moments.end(), {
        {"the flavour button live", [next_cone](MachineGame& g) {
             next_cone(g);
             g.tap("cone-7");
             g->wait(0.35);
         }},
        {"the flavours", [](MachineGame& g) { g.flavours_open(); }},
        {"the machine's button live", [](MachineGame& g) { g.flavour_chosen(3); }},
        {"the handle live", [](MachineGame& g) { g.machine_on(); }},
        {"next button in", [](MachineGame& g) { g.handle_pulled(); }},
    });
    expect_every_moment_within_reach(machine, moments);
}

// No control of any scene comes to rest on or too near another, nor passes over one on its way
// in: every frame of each scene's first seconds, while the pause menu opens, while a tasting
// scene's end menu comes in, and while the full-screen advert its home button brings shows, in
// a portrait and a landscape window. No two enabled tap buttons (those in view, an item of a list
// only inside its list's window), the places where a scene takes presses (the bite area), the
// advert's buttons and the banner strip (its play button takes a child's tap on a phone) come
// nearer each other than a finger's edge. A tap in that moment would reach the wrong one.
TEST(Layout, NoControlRestsOnOrPassesOverAnother) {
    constexpr float apart = 0;  // world units
    const auto paths = app::default_content_paths();
    std::vector<int> indices;
    for (const auto& entry : std::filesystem::directory_iterator(paths.assets / "scenes")) {
        const auto& p = entry.path();
        if (p.extension() != ".json" || p.filename() == "scene.schema.json" || p.filename() == stage::to_come_file) continue;
        indices.push_back(nlohmann::json::parse(std::ifstream(p)).at("index").get<int>());
    }
    std::sort(indices.begin(), indices.end());
    for (const Window& w : {windows[0], windows[3]})
        for (const int index : indices) {
            SCOPED_TRACE(std::string(w.what) + ", scene " + std::to_string(index));
            testing_support::TestContext context;
            platform::HeadlessGame game(app::game_content(paths, context.context, 0));
            context.attach(game);
            game.stage().camera().set_viewport(w.width, w.height);
            for (int f = 0; f < 300 && !context.ads.consent_dialog_showing(); ++f) game.step_frames(1);
            game.press_at(*context.ads.consent_button(false));
            game.release();
            if (index != 0) game.stage().load_scene(index);
            const auto tap_areas = [&game, &context] {
                std::vector<std::pair<std::string, stage::Bounds>> out;
                // A full-screen advert's veil covers every control of the scene.
                const bool advert = context.ads.advert_showing();
                const stage::Camera& camera = game.stage().camera();
                const auto in_view = [&camera](const stage::Bounds& b) {
                    return b.size().x > 0 && b.size().y > 0 && b.min.x < camera.half_width() && b.max.x > -camera.half_width() &&
                           b.min.y < camera.half_height() && b.max.y > -camera.half_height();
                };
                for (stage::StageObject* o : game.stage().objects()) {
                    if (!o->active() || !o->has_collider() || !o->collider().enabled) continue;
                    const bool advert_button = o->name() == "Ad_Close" || o->name() == "Ad_Play";
                    if (!advert_button && (advert || !o->has_button() || !o->button().enabled || o->name().starts_with("Ad_"))) continue;
                    const stage::Stage::ScrollFrame frame = stage::Stage::scroll_frame(*o);
                    stage::Bounds b = o->collider_bounds();
                    b.min.x -= frame.shift;
                    b.max.x -= frame.shift;
                    if (frame.clip && !frame.clip->contains(b.center())) continue;
                    if (in_view(b)) out.emplace_back(o->name(), b);
                }
                const stage::Offers offers = game.stage().offers();
                for (const stage::Offer& offer : offers.all())
                    if (!advert && offer.kind == stage::Offer::Kind::Press && offer.object->get_component<game::EatMechanism>() &&
                        in_view(offer.area))
                        out.emplace_back("the bite area", offer.area);
                // The banner's play button, at its right end, a square of the strip's height.
                if (const stage::StageObject* banner = game.stage().try_find("Ad_Banner"); banner && banner->active()) {
                    const stage::Bounds strip = banner->renderer_bounds();
                    out.emplace_back("the banner's play button", stage::Bounds{{strip.max.x - strip.size().y, strip.min.y}, strip.max});
                }
                return out;
            };
            std::set<std::string> seen;
            const auto expect_apart = [&](const char* when) {
                const auto areas = tap_areas();
                for (std::size_t i = 0; i < areas.size(); ++i)
                    for (std::size_t k = i + 1; k < areas.size(); ++k) {
                        const stage::Bounds& a = areas[i].second;
                        const stage::Bounds& b = areas[k].second;
                        if (!(a.min.x < b.max.x + apart && b.min.x < a.max.x + apart && a.min.y < b.max.y + apart &&
                              b.min.y < a.max.y + apart))
                            continue;
                        const std::string pair = areas[i].first + " and " + areas[k].first;
                        if (seen.insert(pair).second) ADD_FAILURE() << when << ": " << pair << " overlap or nearly touch";
                    }
            };
            const auto watch = [&](const char* when, double seconds) {
                for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
                    game.step_frames(1);
                    expect_apart(when);
                }
            };
            watch("coming in", 4);
            if (auto* tasting = game.stage().find_component<game::BiteHost>()) {
                const stage::Vec2 middle{(tasting->posx1 + tasting->posx2) / 2, (tasting->posy1 + tasting->posy2) / 2};
                for (int bite = 0; bite < 5; ++bite) {
                    game.press_at(middle);
                    game.release();
                }
                watch("the end menu coming in", 1.5);
                game.press_at(game.stage().find("Home").collider_bounds().center());
                game.release();
                watch("the advert after home", 1);
                ASSERT_TRUE(context.ads.advert_showing()) << "home brings an advert";
                continue;
            }
            if (auto* menu = game.stage().find_component<game::Pause_Menu_New>()) {
                menu->pause();
                watch("the pause menu opening", 1);
            }
        }
}
