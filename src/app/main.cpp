#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/content.h"
#include "app/front_end.h"
#include "game/frame/game_manager.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scenario.h"
#include "stage/errors.h"

namespace {

struct Options {
    bool headless = false;
    std::string script;
    double seconds = 60;
    std::string screenshot;
    int scene = 0;
    double at = 0;
    std::string size = "1080x1920";
    std::string storyboard;
    app::WindowRun window;
    app::ContentPaths paths = app::default_content_paths();
};

int run_script(const Options& o) {
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "sprinkle: cannot open the script " << o.script << "\n";
        return 2;
    }
    platform::HeadlessGame game(app::game_content(o.paths), [](std::string_view line) { std::cout << line << "\n"; });
    platform::ScenarioSeams seams;
    seams.state = [](const std::string& field) { return game::state_field(field); };
    platform::ScenarioRunner runner(game, seams);
    const auto result = runner.run(in);
    if (!result.passed) {
        std::cout << o.script << ":" << result.line << ": " << result.text << "\n  seen instead: " << result.seen << "\n";
        return 1;
    }
    std::cout << o.script << ": every line held\n";
    return 0;
}

int run_headless(const Options& o) {
    platform::HeadlessGame game(app::game_content(o.paths), [](std::string_view line) { std::cout << line << "\n"; });
    const int frames = static_cast<int>(o.seconds / platform::HeadlessGame::frame_seconds);
    for (int i = 0; i < frames && game.services().quits == 0; ++i) game.step_frames(1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Sprinkle Kitchen: make an ice cream cake or a unicorn ice cream cone"};
    Options o;
    cli.add_flag("--headless", o.headless, "run with no window and no sound, fixed 60 fps steps");
    cli.add_option("--script", o.script, "play a scenario script headless")->check(CLI::ExistingFile);
    cli.add_option("--seconds", o.seconds, "with --headless: game seconds to run")->check(CLI::PositiveNumber);
    cli.add_option("--assets", o.paths.assets, "folder with scenes/ and settings.json");
    cli.add_option("--baked", o.paths.baked, "folder with the baked sprites and sounds");
    cli.add_option("--screenshot", o.screenshot, "render one frame offscreen to this PNG (no display needed)");
    cli.add_option("--scene", o.scene, "with --screenshot: the scene index to load")->check(CLI::NonNegativeNumber);
    cli.add_option("--at", o.at, "with --screenshot: game seconds to play before the picture")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--size", o.size, "with --screenshot: picture size WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("--storyboard", o.storyboard, "write a picture of every scene into this folder");
    cli.add_flag("--fullscreen", o.window.fullscreen, "start the window full screen (F11 switches)");
    cli.add_flag("--software", o.window.software, "draw the window with the software renderer");
    cli.add_option("--frames", o.window.frames, "stop the window after this many frames")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    try {
        if (!o.script.empty()) return run_script(o);
        if (o.headless) return run_headless(o);
        if (!o.screenshot.empty()) {
            app::write_screenshot(app::game_content(o.paths), o.scene, o.at, app::parse_picture_size(o.size),
                                  o.screenshot);
            return 0;
        }
        if (!o.storyboard.empty()) {
            for (const auto& file : app::write_storyboard(app::game_content(o.paths), o.storyboard))
                std::cout << "wrote " << file.string() << "\n";
            return 0;
        }
        return app::run_window(app::game_content(o.paths), o.window);
    } catch (const stage::ContentError& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 2;
    } catch (const std::out_of_range& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 1;
    }
}
