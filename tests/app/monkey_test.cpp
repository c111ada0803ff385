// A monkey over every scene of the game: seeded random taps, drags and back presses. Whatever
// a child does, the game must neither crash nor hit a script error.
#include <gtest/gtest.h>

#include <random>

#include "app/content.h"
#include "game/settings.h"
#include "stage/camera.h"
#include "stage/scene_data.h"
#include "support/fixture.h"

namespace {

struct Monkey {
    explicit Monkey(int scene, unsigned seed) : rng(seed) {
        const auto paths = app::default_content_paths();
        product = std::make_unique<app::Product>(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()),
                                                 ads::NetworkOptions{}, data.path());
        game = std::make_unique<platform::HeadlessGame>(app::game_content(paths, *product));
        product->attach(*game);
        // Every run starts in the main menu, whose advertising service then lives on; from
        // there the monkey is dropped into its scene.
        game->step_frames(1);
        if (scene != 0) game->stage().load_scene(scene);
    }

    // One second of a child's play: mostly taps and short drags, now and then the back key.
    void play_a_second() {
        std::uniform_real_distribution<float> x(-stage::Camera::design_half_height * stage::Camera::design_aspect,
                                                stage::Camera::design_half_height * stage::Camera::design_aspect);
        std::uniform_real_distribution<float> y(-stage::Camera::design_half_height, stage::Camera::design_half_height);
        std::uniform_int_distribution<int> what(0, 9), frames(1, 20);
        for (int spent = 0; spent < 60;) {
            // A grown-up answers the consent dialog and closes adverts; the child plays on.
            if (product->ads.consent_dialog_showing()) tap(product->ads.consent_button(what(rng) < 5));
            if (product->ads.advert_showing() && what(rng) < 3) tap(product->ads.close_button());
            const int kind = what(rng);
            if (kind < 5) {  // a tap
                game->press_at({x(rng), y(rng)});
                game->release();
                spent += 2;
            } else if (kind < 9) {  // a drag somewhere
                const int n = frames(rng);
                game->press_at({x(rng), y(rng)});
                game->move_to({x(rng), y(rng)}, n);
                game->release();
                spent += n + 2;
            } else {  // the back key, held a moment
                const int n = frames(rng) / 4 + 1;
                game->back(n);
                spent += n;
            }
            const int rest = frames(rng);
            game->step_frames(rest);
            spent += rest;
        }
    }

    void tap(std::optional<stage::Vec2> at) {
        if (!at) return;
        game->press_at(*at);
        game->release();
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : game->services().lines)
            if (line.find("error:") != std::string::npos) out.push_back(line);
        return out;
    }

    testing_support::TempDir data;
    std::mt19937 rng;
    std::unique_ptr<app::Product> product;
    std::unique_ptr<platform::HeadlessGame> game;
};

std::vector<int> scene_indices() {
    std::vector<int> out;
    const auto paths = app::default_content_paths();
    testing_support::TempDir data;
    app::Product product(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()), ads::NetworkOptions{}, data.path());
    platform::HeadlessGame probe(app::game_content(paths, product));
    for (const auto& s : probe.stage().scenes()) out.push_back(s.index);
    return out;
}

}  // namespace

class SceneMonkey : public ::testing::TestWithParam<int> {};

TEST_P(SceneMonkey, RandomPlayNeverHitsAScriptError) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Monkey m(GetParam(), seed);
        for (int second = 0; second < 40; ++second) m.play_a_second();
        const auto errors = m.errors();
        EXPECT_GT(m.game->stage().time(), 20.0) << "the game mostly ran, not paused under an advert";
        EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneMonkey, ::testing::ValuesIn(scene_indices()),
                         [](const auto& scene) { return "scene_" + std::to_string(scene.param); });

TEST(Product, ASecondGameOnTheSameProductDrawsItsAdvertsOnItsOwnStage) {
    const auto paths = app::default_content_paths();
    testing_support::TempDir data;
    app::Product product(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()), ads::NetworkOptions{}, data.path());
    {
        platform::HeadlessGame first(app::game_content(paths, product));
        product.attach(first);
        first.wait(3);
        ASSERT_NE(first.stage().try_find("Ad_Banner"), nullptr);
    }
    // The first stage is gone; the second one's main menu asks for a banner as it starts.
    platform::HeadlessGame second(app::game_content(paths, product));
    product.attach(second);
    second.wait(3);
    EXPECT_NE(second.stage().try_find("Ad_Banner"), nullptr);
}
