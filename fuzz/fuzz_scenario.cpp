// A scenario script, parsed and played line by line against the game's main menu, headless.
#include <fstream>
#include <iterator>

#include "app/content.h"
#include "fuzz/support.h"
#include "game/frame/game_manager.h"
#include "platform/headless/scenario.h"

namespace {

// Game time a script may use: a script of long waits says nothing more about the parser and
// would only make each run slow.
constexpr int frame_budget = 300;

struct OutOfFrames {};

std::string main_menu() {
    std::ifstream in(app::default_content_paths().assets / "scenes" / "00-main_menu.json");
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::OneSceneFolder folder(fuzzing::scratch() / "scenes");
    static const int menu = folder.put(main_menu());
    fuzzing::OneSceneGame game(folder, menu);
    int frames = 0;
    game->on_frame([&frames](double) {
        if (++frames > frame_budget) throw OutOfFrames{};
    });
    platform::ScenarioSeams seams;
    seams.state = [](const std::string& field) { return game::state_field(field); };
    platform::ScenarioRunner runner(*game, seams);
    try {
        runner.run_text(std::string(fuzzing::as_text(data, size)));
    } catch (const OutOfFrames&) {
    }
    fuzzing::fail_on_logged_errors(*game);
    return 0;
}
