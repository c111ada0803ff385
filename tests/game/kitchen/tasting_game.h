#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "game/frame/game_manager.h"
#include "game/interaction/eating.h"
#include "game/kitchen/real_scene.h"
#include "platform/sdl/offscreen_canvas.h"

namespace scene_testing {

// An end-menu button and where it comes to rest.
struct MenuButton {
    const char* name;
    stage::Vec2 at;
};

// The cake decorating scene's stand-in: it leaves a dish that survives into the tasting scene as
// the real one does. A plate with the cake on it, a cream cover still masked as the rubbing left
// it, one of the rubbing's dabs and a candle on its holder.
inline const std::string cake_decorated = R"({"index": 5, "back": "none", "objects": [
  {"name": "Cake_Plate", "survive": true, "position": [0, -2.6, 0], "sprite": {"name": "Fruit_Plate", "order": 2},
   "children": [
     {"name": "Cake", "position": [0, 1.3, 0], "sprite": {"name": "Ice_Cream_Cake", "order": 3}},
     {"name": "Cream", "position": [0.7, 2.0, 0], "scale": [0.6, 0.6, 1],
      "sprite": {"name": "Mask_Square", "order": 4, "mask": "inside"}},
     {"name": "Dab", "position": [-0.6, 1.0, 0], "mask": "Bite_Mask"},
     {"name": "Candle_Holder", "position": [0, 2.5, 0],
      "children": [{"name": "Candle", "sprite": {"name": "Sparkle", "order": 5}}]}]}]})";

// The cone decorating scene's stand-in: the cone it leaves survives into the tasting scene as the
// real one does, its back rim, ice cream and a topping under it. The cone stands where the
// decorating scene put it for its kind.
inline std::string cone_decorated(int cone = 1, int flavour = 1, stage::Vec2 at = {0, -1.57f}) {
    const std::string k = std::to_string(cone), f = std::to_string(flavour);
    const std::string place = std::to_string(at.x) + ", " + std::to_string(at.y);
    return R"({"index": 11, "back": "none", "objects": [
  {"name": "Cone", "survive": true, "position": [)" + place + R"(, 0], "sprite": {"name": "cone-)" + k + R"( 1", "order": 4},
   "children": [
     {"name": "Cone_Back", "sprite": {"name": "cone-)" + k + R"(-back", "order": 2}},
     {"name": "Ice_Cream", "position": [0, 0.5, 0], "sprite": {"name": "flavour-)" + f + R"(", "order": 3}},
     {"name": "Objects_Container", "children": [
       {"name": "Topping", "position": [0.2, 1.1, 0], "sprite": {"name": "Sparkle", "order": 5}}]}]}]})";
}

// Where each dish's end menu comes to rest.
inline const std::vector<MenuButton> cake_end_menu{
    {"Eat_Again", {-2.31f, 3.78f}}, {"Home", {-2.15f, 2.04f}}, {"Rate-Us", {-0.13f, 2.04f}}, {"Replay", {2.0f, 2.04f}}};
inline const std::vector<MenuButton> cone_end_menu{
    {"Eat_Again", {-2.31f, 3.98f}}, {"Home", {-2.15f, 2.59f}}, {"Rate-Us", {-0.13f, 2.59f}}, {"Replay", {2.0f, 2.59f}}};

// A tasting scene as its decorating scene leaves it: the game starts on the stand-in `decorating`
// (index `from`), whose dish survives, with the advertising service of the main menu; `start`
// then loads the tasting scene, once the test has set what the decorating scene chose.
class TastingGame : public RealScene {
public:
    TastingGame(const std::string& file, int from, const std::string& decorating)
        : RealScene(file, from, {decorating, stand_in(0), stand_in(1, "Scene1")}) {
        add_ad_service();
        game::GameManager::Instance().eat = 3;  // as a visit before may have left it
    }
    void start(int index) { stage().load_scene(index); }

    void tap_at(stage::Vec2 world) {
        (*this)->press_at(world);
        (*this)->release();
    }
    void tap(const char* object) { tap_at(find(object).collider_bounds().center()); }
    // The bites lying on the dish: every copy of the bite template, which waits out of view.
    std::vector<stage::StageObject*> masks() {
        std::vector<stage::StageObject*> out;
        for (stage::StageObject* o : stage().objects())
            if (o->name() == "DepthMask" && o->position().x > -20) out.push_back(o);
        return out;
    }
    int eat() const { return game::GameManager::Instance().eat; }

    // Draws the scene and reads the pixels at these world points.
    std::vector<platform::sdl::Rgba> pixels(platform::sdl::OffscreenCanvas& canvas, const std::vector<stage::Vec2>& points) {
        canvas.draw(stage());
        std::vector<platform::sdl::Rgba> out;
        for (stage::Vec2 w : points) {
            const stage::Vec2 s = stage().camera().world_to_screen(w);
            out.push_back(canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y)));
        }
        return out;
    }

    // The collider that takes the bites covers the whole bite area of this controller, and nothing
    // else takes a tap anywhere over it: its corners, the middles of its edges and between.
    void expect_bite_collider_covers(const game::BiteHost& s) {
        const stage::Bounds area{{s.posx1, s.posy2}, {s.posx2, s.posy1}};
        const stage::Bounds collider = find("Eat_Area").collider_bounds();
        EXPECT_LE(collider.min.x, area.min.x);
        EXPECT_GE(collider.max.x, area.max.x);
        EXPECT_LE(collider.min.y, area.min.y);
        EXPECT_GE(collider.max.y, area.max.y);
        const float in = 0.01f;
        for (float fx : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            for (float fy : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                const stage::Vec2 p{area.min.x + in + fx * (area.size().x - 2 * in),
                                    area.min.y + in + fy * (area.size().y - 2 * in)};
                const stage::StageObject* hit = stage().hit_test(p);
                ASSERT_NE(hit, nullptr) << p.x << ", " << p.y;
                EXPECT_EQ(hit->name(), "Eat_Area") << p.x << ", " << p.y;
            }
    }

    // The end menu waits beyond every view (rate above the tallest, the others beyond the
    // sides), or has come to rest.
    void expect_menu_waiting(const std::vector<MenuButton>& menu) {
        for (const MenuButton& b : menu) {
            const stage::Vec3 at = find(b.name).position();
            EXPECT_TRUE(std::abs(at.x) >= 14 || at.y >= 10) << b.name << " waits";
        }
    }
    void expect_menu_in(const std::vector<MenuButton>& menu) {
        for (const MenuButton& b : menu) {
            SCOPED_TRACE(b.name);
            EXPECT_NEAR(find(b.name).position().x, b.at.x, 1e-3);
            EXPECT_NEAR(find(b.name).position().y, b.at.y, 1e-3);
        }
    }
};

// What tells one dish's tasting from the other's, for the tests both dishes share.
struct Dish {
    const char* recipe;  // "cake", "cone"
    const char* file;
    int decorating, index;
    std::string decorated;  // the decorating scene's stand-in, which leaves the dish
    const char* dish;       // the surviving object: "Cake_Plate", "Cone"
    const char* part;       // one of the dish's parts right under it
    std::size_t parts;      // how many parts lie right under it
    std::vector<const char*> whole_dish;  // the dish and everything it carries
    std::vector<const char*> food;        // what bites cut
    std::vector<MenuButton> end_menu;
    stage::Vec2 first_bite, next_bite;  // bite i lands at first_bite + i * next_bite, on the dish
    void (*choose)();                   // what the decorating scene chose, into GameManager
};

inline const Dish dishes[] = {
    {"cake", "06-cake_tasting.json", 5, 6, cake_decorated, "Cake_Plate", "Cake", 4,
     {"Cake_Plate", "Cake", "Cream", "Dab", "Candle_Holder", "Candle"}, {"Cake", "Cream", "Candle"}, cake_end_menu,
     {-1.0f, -1.2f}, {0.4f, 0}, [] { game::GameManager::Instance().shape_name = "Shape1"; }},
    {"cone", "12-cone_tasting.json", 11, 12, cone_decorated(), "Cone", "Ice_Cream", 3,
     {"Cone", "Cone_Back", "Ice_Cream", "Objects_Container", "Topping"}, {"Cone", "Cone_Back", "Ice_Cream", "Topping"},
     cone_end_menu, {-0.8f, -1.0f}, {0.3f, 0}, [] {
         game::GameManager::Instance().cone = "cone-1";
         game::GameManager::Instance().flavour = "flavour-1";
     }},
};

// Either dish's tasting scene as its decorating scene leaves it.
class DishTasting : public TastingGame {
public:
    explicit DishTasting(const Dish& dish) : TastingGame(dish.file, dish.decorating, dish.decorated), dish_(dish) {
        dish.choose();
        start(dish.index);
    }
    const Dish& dish() const { return dish_; }
    void bite(int times) {
        for (int i = 0; i < times; ++i) tap_at(dish_.first_bite + dish_.next_bite * static_cast<float>(i));
    }

private:
    const Dish& dish_;
};

}  // namespace scene_testing
