#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/content.h"
#include "game/frame/game_manager.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scenario.h"
#include "stage/errors.h"

namespace {

struct Options {
    bool headless = false;
    std::string script;
    double seconds = 60;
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
    CLI11_PARSE(cli, argc, argv);

    try {
        if (!o.script.empty()) return run_script(o);
        return run_headless(o);
    } catch (const stage::ContentError& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 2;
    }
}
