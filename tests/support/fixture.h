#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/frame/parental_gate.h"
#include "game/register.h"
#include "game/settings.h"
#include "platform/ads/offline_network.h"
#include "platform/files/sound_choice.h"
#include "platform/headless/headless_game.h"

namespace testing_support {

// A folder of its own for one test, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// What a shell command printed (output and errors together) and its exit code (-1 when it did
// not exit by itself).
struct Ran {
    int code;
    std::string output;
};
Ran shell(const std::string& command_line);

// The fixtures folder of tests/stage.
std::filesystem::path fixture_dir();

// The scene files of a scene folder as the game reads them (every *.json but the schema and the
// to-come list; not the fragments below it), in the order of their names, each read as JSON.
struct SceneFile {
    std::filesystem::path path;
    nlohmann::json doc;
};
std::vector<SceneFile> scene_files(const std::filesystem::path& folder);

// Valid product settings with fixed example values.
game::Settings test_settings();

// What the game's components get from outside the scene: test settings, an offline
// advertising network that fills every request, the sound choice (with no data folder nothing
// is stored) and the grown-up gate, off until a test turns it on.
struct TestContext {
    explicit TestContext(ads::NetworkOptions options = {}, std::filesystem::path data_dir = {});
    game::Settings settings;
    ads::OfflineNetwork ads;
    platform::SoundChoiceStore sound_choice;
    game::ParentalGate gate{false, 1};
    game::GameContext context{settings, ads, &sound_choice, &gate};
    // Draws the network's and the gate's overlays on the game's stage and ticks both every frame.
    void attach(platform::HeadlessGame& game);
};
// One context for games whose scenes carry no advertising service (its network is never attached).
game::GameContext& shared_test_context();

// A headless game over scene files in a folder, with the test components (and, with
// with_game, every component of the game) and the fixture sprite manifest. Its advertising
// network draws on its stage and ticks before every frame.
struct FixtureGame {
    explicit FixtureGame(const std::filesystem::path& scenes, bool with_game = false, ads::NetworkOptions options = {},
                         std::filesystem::path data_dir = {});
    TestContext context;
    platform::HeadlessGame game;
};

// A headless game over the given scene texts, written to a temporary folder.
class SceneGame {
public:
    explicit SceneGame(const std::string& scene_json, const std::string& second_scene_json = "", bool with_game = false);
    platform::HeadlessGame& operator*() { return fixture_->game; }
    platform::HeadlessGame* operator->() { return &fixture_->game; }

private:
    TempDir dir_;
    std::unique_ptr<FixtureGame> fixture_;
};

void register_test_components(stage::ComponentRegistry& registry);

}  // namespace testing_support
