#include "support/fixture.h"

#include <atomic>
#include <fstream>
#include <random>

#include "game/register.h"
#include "support/test_components.h"

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("sprinkle-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

std::filesystem::path fixture_dir() { return SPRINKLE_TEST_FIXTURES; }

void register_test_components(stage::ComponentRegistry& registry) {
    registry.add<Probe>();
    registry.add<Follow>();
    registry.add<TestController>();
}

FixtureGame::FixtureGame(const std::filesystem::path& scenes, bool with_game)
    : game(platform::GameContent{scenes, fixture_dir() / "sprites.json", {},
                                 [with_game](stage::ComponentRegistry& r) {
                                     register_test_components(r);
                                     if (with_game) game::register_components(r);
                                 },
                                 0}) {}

SceneGame::SceneGame(const std::string& scene_json, const std::string& second_scene_json, bool with_game) {
    dir_.write("00-first.json", scene_json);
    if (!second_scene_json.empty()) dir_.write("01-second.json", second_scene_json);
    fixture_ = std::make_unique<FixtureGame>(dir_.path(), with_game);
}

}  // namespace testing_support
