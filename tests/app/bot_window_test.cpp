// The autoplay bot in the game's own window: what the window does to the bot's play.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/content.h"
#include "app/front_end.h"
#include "game/settings.h"
#include "platform/headless/autoplay.h"
#include "support/fixture.h"

namespace {

// The shipped game in the bot's window, on SDL's offscreen driver (no display needed), its
// product attached and its log kept.
struct BotInWindow {
    BotInWindow() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const auto paths = app::default_content_paths();
        product = std::make_unique<app::Product>(game::load_settings(paths.assets / "settings.json", ads::studio_game_ids()),
                                                 ads::NetworkOptions{}, data.path());
        app::WindowRun run;
        run.fast = true;
        run.size = app::PictureSize{90, 160};
        window = std::make_unique<app::BotWindow>(
            app::game_content(paths, *product), run, [this](std::string_view line) { log.emplace_back(line); },
            [this](stage::Stage& stage, const app::AddFrameHook& add) { product->attach(stage, add); });
    }

    testing_support::TempDir data;
    std::unique_ptr<app::Product> product;
    std::vector<std::string> log;
    std::unique_ptr<app::BotWindow> window;
};

}  // namespace

// A watcher who closes the window ends the bot's play there: it does not play on unseen, and
// what it played is not taken for a recipe played to its end.
TEST(BotWindow, ClosingTheWindowStopsTheBot) {
    BotInWindow w;
    const auto recipes = platform::recipe_paths(w.window->stage().scenes());
    ASSERT_FALSE(recipes.empty());
    platform::Autoplay bot(*w.window, {app::product_seams(*w.window, *w.product), {}, {}}, 3);
    w.window->wait(1);
    const auto played = w.window->stage().frame_count();
    EXPECT_EQ(played, 60u) << "a second of play is sixty fixed frames";
    EXPECT_FALSE(w.log.empty()) << "the game's log reaches the run";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(bot.play(recipes.front()), app::WindowClosed);
    EXPECT_LE(w.window->stage().frame_count(), played + 2) << "no play after the window went";
}
