// What each scene needs on hand before it starts, as the browser build splits the content by
// it: the bot plays both recipes and every picture on the screen must come from a page that
// has arrived by then; a scene entered before its files have come shows the loading veil.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/content.h"
#include "game/cake/moulds.h"
#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/game_content.h"
#include "stage/overlay.h"
#include "stage/scene_content.h"
#include "stage/scene_data.h"
#include "stage/stage.h"

namespace {

using testing_support::ShippedGame;

const stage::StageObject& root_of(const stage::StageObject& o) {
    const stage::StageObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

// The pages that have come when a scene starts, as the split of the content makes them: the
// first frame's (the menu's own, those drawn over every scene and those no scene names), the
// scene's own, and those of the scenes before it on its recipe's way.
class PagesOnHand {
public:
    explicit PagesOnHand(ShippedGame& g) {
        stage::Stage& st = g.game->stage();
        const stage::GameContent content = app::game_content(app::default_content_paths(), *g.product);
        needs_ = app::content_needs(content, st.scenes(), st.sprites());
        for (const stage::SceneData& s : st.scenes()) recipe_[s.index] = s.recipe;
    }

    const std::set<std::string>& every_scene() const { return needs_.every_scene; }

    // A page no scene names goes with the first part too, but a scene that draws it must name it:
    // it would otherwise weigh on the first frame, so it is not counted as here.
    bool here(int scene, const std::string& page) const {
        if (needs_.every_scene.contains(page)) return true;
        for (const auto& [index, files] : needs_.scenes) {
            const bool before_on_way = !recipe_.at(scene).empty() && recipe_.at(index) == recipe_.at(scene) && index < scene;
            if ((index == 0 || index == scene || before_on_way) && files.contains(page)) return true;
        }
        return false;
    }

private:
    app::ContentNeeds needs_;
    std::map<int, std::string> recipe_;
};

}  // namespace

TEST(ContentNeeds, EveryPictureTheBotSeesInARecipeHasComeBeforeItsSceneStarts) {
    ShippedGame g(true);
    const PagesOnHand on_hand(g);
    stage::Stage& st = g.game->stage();
    std::set<std::string> early;
    g.game->on_frame([&](double) {
        for (const stage::StageObject* o : st.objects()) {
            if (!o->active()) continue;
            const bool over = stage::overlay::is_root(root_of(*o));
            for (const std::string* sprite : {o->has_sprite() ? &o->sprite().sprite : nullptr,
                                              o->has_mask() ? &o->mask().sprite : nullptr}) {
                if (!sprite || sprite->empty()) continue;
                const std::string page = app::page_file(st.sprites(), *sprite);
                if (page.empty()) continue;
                if (over ? !on_hand.every_scene().contains(page) : !on_hand.here(st.current_scene(), page))
                    early.insert("scene " + std::to_string(st.current_scene()) + ": " + o->name() + " shows \"" +
                                 *sprite + "\" of " + page + (over ? " over the scene" : ""));
            }
        }
    });
    platform::Autoplay bot(*g.game, {g.seams(), {}, {}}, 1);
    for (const platform::RecipePath& recipe : platform::recipe_paths(st.scenes())) {
        SCOPED_TRACE(recipe.name);
        const platform::AutoplayResult played = bot.play(recipe);
        ASSERT_TRUE(played.finished) << played.failure;
        ASSERT_TRUE(bot.go_home(recipe).finished);
    }
    EXPECT_TRUE(early.empty()) << "pictures a browser would not have yet:\n" << [&] {
        std::string all;
        for (const std::string& line : early) all += "  " + line + "\n";
        return all;
    }();
}

namespace {

// The menu's files are here; every other scene's come when the test says.
class Arriving final : public stage::SceneContent {
public:
    bool scene_here(int index) override { return index == 0 || arrived; }
    bool coming(const std::filesystem::path&) const override { return false; }
    bool arrived = false;
};

}  // namespace

TEST(ContentNeeds, ASceneEnteredBeforeItsFilesWaitsBehindTheLoadingVeilThenStarts) {
    ShippedGame g(false);
    Arriving content;
    stage::Stage& st = g.game->stage();
    st.set_scene_content(content);
    g.game->step_frames(2);
    st.load_scene(1);
    g.game->step_frames(1);
    ASSERT_TRUE(g.product->loading_veil.showing());
    for (const char* part : {"Loading_Wallpaper", "Loading_Cone", "Loading_Sparkle_1", "Loading_Sparkle_3"})
        EXPECT_NE(st.try_find(part), nullptr) << part;
    // Its sparkles twinkle in turn: the first has swollen by the time the second does.
    g.game->wait(0.2);
    const float first = st.find("Loading_Sparkle_1").scale().x, second = st.find("Loading_Sparkle_2").scale().x;
    EXPECT_GT(first, second);
    const stage::Camera& cam = st.camera();
    const stage::StageObject& dim = st.find("Loading_Dim");
    EXPECT_GE(dim.scale().x, 2 * cam.half_width()) << "the veil leaves part of the screen bare";
    EXPECT_GE(dim.scale().y, 2 * cam.half_height()) << "the veil leaves part of the screen bare";

    content.arrived = true;
    g.game->step_frames(2);
    EXPECT_FALSE(g.product->loading_veil.showing());
    EXPECT_EQ(st.try_find("Loading_Wallpaper"), nullptr);
    EXPECT_EQ(st.current_scene(), 1);
    EXPECT_NE(st.try_find("Ice_Cream_Cake"), nullptr) << "the recipe choice did not start";
    EXPECT_TRUE(g.game->logged("loading: scene 1 waits for its pictures and sounds"));
}

// The cake's cover in the chosen cream is named after the cream's button, not in the scene file:
// the decorating scene names every mould's covers and dabs, so that their pages come with it and
// not with the main menu's first frame.
TEST(ContentNeeds, TheCreamCoversOfEveryMouldComeWithTheDecoratingScene) {
    ShippedGame g(false);
    stage::Stage& st = g.game->stage();
    const stage::GameContent content = app::game_content(app::default_content_paths(), *g.product);
    const app::ContentNeeds needs = app::content_needs(content, st.scenes(), st.sprites());
    const std::set<std::string>& decorating = needs.scenes.at(5);
    const std::set<std::string>& menu = needs.scenes.at(0);
    for (std::size_t i = 0; i < game::moulds.size(); ++i)
        for (const char* flavour : {"Strawberry", "Chocolate", "Vanilla", "Mint"}) {
            const std::string button = flavour + std::to_string(i + 1);
            for (const std::string& sprite : {game::moulds[i].cream_cover(button), "DPM_" + std::string(flavour)}) {
                SCOPED_TRACE(sprite);
                const std::string page = app::page_file(st.sprites(), sprite);
                ASSERT_FALSE(page.empty()) << "no such sprite";
                EXPECT_TRUE(decorating.contains(page)) << page << " does not come with the decorating scene";
                EXPECT_FALSE(needs.every_scene.contains(page) || menu.contains(page))
                    << page << " comes with the first frame";
            }
        }
}

// The browser may bring the menu's music after its first frame (the mixer starts a loop once its
// file has come): that is the loops' sounds only, never an effect a tap must answer at once.
TEST(ContentNeeds, WhatAScenesMayStartWithoutIsTheSoundOfItsLoopsOnly) {
    ShippedGame g(true);
    stage::Stage& st = g.game->stage();
    const stage::GameContent content = app::game_content(app::default_content_paths(), *g.product);
    const app::ContentNeeds needs = app::content_needs(content, st.scenes(), st.sprites());
    const auto file = [&](const char* clip) { return stage::clip_file(content.clips, clip).string(); };
    EXPECT_EQ(needs.may_follow.at(0), (std::set<std::string>{file("BGSound1"), file("BGSound2")}));
    EXPECT_TRUE(needs.scenes.at(0).contains(file("Not_Yet_Sound")));
    for (const auto& [index, later] : needs.may_follow) {
        SCOPED_TRACE(index);
        for (const std::string& f : later) EXPECT_TRUE(needs.scenes.at(index).contains(f)) << f << " is not the scene's";
    }
    EXPECT_TRUE(needs.may_follow.at(1).empty()) << "the recipe choice plays no loop";
}
