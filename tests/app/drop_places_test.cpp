// Every drag of both recipes, met as the bot plays them: the thing a child carries, laid with its
// picture centred on its mark's picture, is taken; and so it is a little off, in any direction.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "app/content.h"
#include "game/settings.h"
#include "platform/headless/autoplay.h"
#include "stage/stage.h"
#include "support/fixture.h"

namespace {

using stage::Bounds;
using stage::StageObject;
using stage::Vec2;

// How far off its mark a child's hand may lay a thing and still have it taken.
constexpr float hand_slack = 0.2f;

struct Game {
    Game() {
        const auto paths = app::default_content_paths();
        // No advert fills: nothing covers the scene while its drags are tried.
        product = std::make_unique<app::Product>(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()),
                                                 ads::NetworkOptions{.fill = false}, data.path());
        game = std::make_unique<platform::HeadlessGame>(app::game_content(paths, *product));
        product->attach(*game);
    }
    testing_support::TempDir data;
    std::unique_ptr<app::Product> product;
    std::unique_ptr<platform::HeadlessGame> game;
};

bool strictly_inside(const Bounds& b, Vec2 p) { return b.min.x < p.x && p.x < b.max.x && b.min.y < p.y && p.y < b.max.y; }

bool offered(stage::Stage& st, const StageObject* object, const StageObject* target) {
    const stage::Offers offers = st.offers();
    for (const stage::Offer& o : offers.all())
        if (o.kind == stage::Offer::Kind::Drag && o.object == object)
            for (const StageObject* t : o.targets)
                if (t == target) return true;
    return false;
}

// The first drag offered now whose mark is in view and that has not been tried yet.
struct Drag {
    StageObject* object = nullptr;
    StageObject* target = nullptr;
};
Drag untried(stage::Stage& st, const std::set<std::tuple<int, std::string, std::string, std::string>>& tried) {
    const stage::Offers offers = st.offers();
    const stage::Camera& camera = st.camera();
    for (const stage::Offer& o : offers.all()) {
        if (o.kind != stage::Offer::Kind::Drag || !o.object->active() || !o.object->has_collider() || !o.object->collider().enabled)
            continue;
        for (StageObject* t : o.targets) {
            const Vec2 c = t->renderer_bounds().center();
            if (std::abs(c.x) > camera.half_width() || std::abs(c.y) > camera.half_height()) continue;
            if (!tried.contains({st.current_scene(), o.object->name(), o.object->sprite().sprite, t->name()})) return {o.object, t};
        }
    }
    return {};
}

}  // namespace

TEST(DropPlaces, EveryThingCarriedIsTakenLaidOnItsMarkOrALittleOff) {
    const std::vector<platform::RecipePath> recipes = platform::recipe_paths(Game().game->stage().scenes());
    ASSERT_FALSE(recipes.empty());
    for (const platform::RecipePath& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        Game g;
        stage::Stage& st = g.game->stage();
        platform::Autoplay bot(*g.game, {app::product_seams(*g.game, *g.product), {}}, 1);
        std::set<std::tuple<int, std::string, std::string, std::string>> tried;
        std::set<int> scenes_with_drags;
        for (int moves = 0; moves < 4000 && !bot.at_end(recipe); ++moves) {
            const Drag d = untried(st, tried);
            if (!d.object) {
                bot.move(recipe);
                continue;
            }
            tried.insert({st.current_scene(), d.object->name(), d.object->sprite().sprite, d.target->name()});
            scenes_with_drags.insert(st.current_scene());
            const std::string what = "scene " + std::to_string(st.current_scene()) + ": " + d.object->name() + " (" +
                                     d.object->sprite().sprite + ") onto " + d.target->name();
            SCOPED_TRACE(what);
            // Held, as a child holds it a moment on the way (a pulse stops at the press, its size
            // easing back within the second): where its position is when its picture's middle is
            // on the mark's.
            const Vec2 grip = d.object->collider_bounds().center();
            g.game->press_at(grip);
            g.game->wait(1);
            const Bounds mark = d.target->renderer_bounds();
            const Vec2 pivot_from_middle = d.object->position().xy() - d.object->renderer_bounds().center();
            const Vec2 laid = mark.center() + pivot_from_middle;
            for (const Vec2 off : {Vec2{0, 0}, Vec2{hand_slack, 0}, Vec2{-hand_slack, 0}, Vec2{0, hand_slack}, Vec2{0, -hand_slack},
                                   Vec2{hand_slack, hand_slack}, Vec2{-hand_slack, hand_slack}, Vec2{hand_slack, -hand_slack},
                                   Vec2{-hand_slack, -hand_slack}})
                EXPECT_TRUE(strictly_inside(mark, laid + off))
                    << "laid off by (" << off.x << ", " << off.y << "): at (" << laid.x + off.x << ", " << laid.y + off.y
                    << "), the mark spans x " << mark.min.x << ".." << mark.max.x << ", y " << mark.min.y << ".." << mark.max.y;

            // And for real: laid there in one move.
            const Vec2 held_from_finger = d.object->position().xy() - grip;
            g.game->move_to(laid - held_from_finger, 1);
            EXPECT_FALSE(offered(st, d.object, d.target)) << "still offered after it was laid on its mark";
            g.game->release();
        }
        EXPECT_TRUE(bot.at_end(recipe)) << "the recipe played to its end";
        // A run that met no drag would pass for nothing: each recipe carries things in its fridge,
        // its mixing and the scene after.
        EXPECT_GE(scenes_with_drags.size(), 3u);
    }
}
