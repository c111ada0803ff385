#pragma once

#include <gtest/gtest.h>

#include <cmath>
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

    // The end menu waits beyond every view, or has come to rest.
    void expect_menu_waiting(const std::vector<MenuButton>& menu) {
        for (const MenuButton& b : menu) EXPECT_GE(std::abs(find(b.name).position().x), 14) << b.name << " waits";
    }
    void expect_menu_in(const std::vector<MenuButton>& menu) {
        for (const MenuButton& b : menu) {
            SCOPED_TRACE(b.name);
            EXPECT_NEAR(find(b.name).position().x, b.at.x, 1e-3);
            EXPECT_NEAR(find(b.name).position().y, b.at.y, 1e-3);
        }
    }
};

}  // namespace scene_testing
