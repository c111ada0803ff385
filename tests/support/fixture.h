#pragma once

#include <filesystem>
#include <memory>
#include <string>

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

// The fixtures folder of tests/stage.
std::filesystem::path fixture_dir();

// A headless game over scene files in a folder, with the test components (and, with
// with_game, every component of the game) and the fixture sprite manifest.
struct FixtureGame {
    explicit FixtureGame(const std::filesystem::path& scenes, bool with_game = false);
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
