/*
 * Builds the surroundings tests run in: temporary folders, shell commands, parsed scene files,
 * fixed settings and headless games. SceneGame writes its scene texts to a temporary folder and
 * hands that to FixtureGame, which makes a TestContext, registers the components while the game is
 * being built, and then attaches the context to the finished game. From then on the game's frame
 * callback ticks the gate and the advertising network.
 */
#include "support/fixture.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>

#include "game/register.h"
#include "stage/scene_loader.h"
#include "support/test_components.h"

namespace testing_support {

TempDir::TempDir() {
    // The random number keeps the folders of separate test processes apart, and the atomic counter
    // those made within one process, even from several threads.
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("sprinkle-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error_code a failed removal is ignored; an exception leaving the destructor would
    // end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    // The name may hold folders, as in "parts/a.json", and a file stream does not create them.
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file) << text;
    return file;
}

Ran shell(const std::string& command_line) {
    const std::string command = command_line + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: a command ending with exit 3 gives 3 here,
    // one killed by a signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::filesystem::path fixture_dir() { return SPRINKLE_TEST_FIXTURES; }

std::vector<SceneFile> scene_files(const std::filesystem::path& folder) {
    std::vector<SceneFile> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json" || file.find(".schema.") != std::string::npos ||
            file == stage::to_come_file)
            continue;
        out.push_back({entry.path(), nlohmann::json::parse(std::ifstream(entry.path()))});
    }
    // A directory iterator promises no order, so sorting is what makes the result the same on
    // every machine.
    std::sort(out.begin(), out.end(), [](const SceneFile& a, const SceneFile& b) { return a.path < b.path; });
    return out;
}

void register_test_components(stage::ComponentRegistry& registry) {
    registry.add<Probe>();
    registry.add<Follow>();
    registry.add<TestController>();
    registry.add<Helper>();
    registry.add<Needy>();
    registry.add<Blinker>();
    registry.add<LeavesOnPress>();
}

game::Settings test_settings() {
    game::Settings s;
    s.store_id = "com.example.sprinklekitchen";
    s.store_page = "https://store.example/details?id=com.example.sprinklekitchen";
    for (std::string_view name : game::linked_accounts) {
        const std::string n(name);
        s.accounts[n] = {"https://store.example/dev?id=" + n, "https://example.com/" + n + "/privacy",
                         "https://social.example/" + n};
    }
    s.ads.banner = "0123456789abcdef0123456789abcdef";
    s.ads.interstitial = "fedcba9876543210fedcba9876543210";
    s.ads.rewarded = "00112233445566778899aabbccddeeff";
    return s;
}

// Members are initialised in the order the header declares them, so settings, ads, sound_choice
// and gate exist before context is built from them.
TestContext::TestContext(ads::NetworkOptions options, std::filesystem::path data_dir)
    : settings(test_settings()), ads(options, data_dir), sound_choice(data_dir) {}

void TestContext::attach(platform::HeadlessGame& game) {
    ads.attach(game.stage());
    gate.attach(game.stage());
    // The callback keeps this pointer, so the context must outlive the game's frames. FixtureGame
    // declares context before game, which destroys the game first.
    game.on_frame([this](double seconds) {
        gate.tick();
        ads.tick(seconds);
    });
}

game::GameContext& shared_test_context() {
    // Built at the first call and kept until the program ends, so state left in it carries over to
    // later tests.
    static TestContext context;
    return context.context;
}

FixtureGame::FixtureGame(const std::filesystem::path& scenes, bool with_game, ads::NetworkOptions options,
                         std::filesystem::path data_dir)
    : context(options, std::move(data_dir)),
      game(stage::GameContent{scenes, fixture_dir() / "sprites.json", {},
                                 [this, with_game](stage::ComponentRegistry& r) {
                                     register_test_components(r);
                                     if (with_game) game::register_components(r, context.context);
                                 },
                                 0}) {
    context.attach(game);
}

SceneGame::SceneGame(const std::string& scene_json, const std::string& second_scene_json, bool with_game) {
    dir_.write("00-first.json", scene_json);
    if (!second_scene_json.empty()) dir_.write("01-second.json", second_scene_json);
    // Made only after the files are written, because the constructor already loads the folder;
    // hence a pointer and not a plain member.
    fixture_ = std::make_unique<FixtureGame>(dir_.path(), with_game);
}

}  // namespace testing_support
