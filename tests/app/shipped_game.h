#pragma once

#include <memory>
#include <vector>

#include "app/content.h"
#include "game/settings.h"
#include "platform/headless/autoplay.h"
#include "platform/headless/headless_game.h"
#include "support/fixture.h"

namespace testing_support {

// The shipped game on a fresh data folder, its product attached, about to run its main menu's
// first frame.
struct ShippedGame {
    explicit ShippedGame(bool fill = true) {
        const auto paths = app::default_content_paths();
        ads::NetworkOptions options;
        options.fill = fill;
        product = std::make_unique<app::Product>(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()), options, data.path());
        game = std::make_unique<platform::HeadlessGame>(app::game_content(paths, *product));
        product->attach(*game);
    }
    platform::ScenarioSeams seams() { return app::product_seams(*game, *product); }

    TempDir data;
    std::unique_ptr<app::Product> product;
    std::unique_ptr<platform::HeadlessGame> game;
};

// Each recipe's way through the shipped scenes, from the main menu to its end menu.
inline std::vector<platform::RecipePath> shipped_recipes(bool fill = true) {
    ShippedGame probe(fill);
    return platform::recipe_paths(probe.game->stage().scenes());
}

}  // namespace testing_support
