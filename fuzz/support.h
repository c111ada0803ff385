#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "app/content.h"
#include "platform/headless/headless_game.h"

namespace fuzzing {

// The fuzz input as text.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own under the system's temporary folder, made on first use and
// removed when the process ends; the readers under test read their files from here.
const std::filesystem::path& scratch();
// Writes text to the file, replacing it; the folder is made when missing.
void write_file(const std::filesystem::path& file, std::string_view text);

// The shipped product settings, read once.
const game::Settings& shipped_settings();

// An error a component or routine threw is caught by the stage and logged: for the game it is
// as bad as a crash, so each one the game logged is a finding (printed, then the run aborts),
// except going on to another scene, which a one-scene folder refuses as it should, and the
// errors whose message begins with one of the expected texts.
void fail_on_logged_errors(const platform::HeadlessGame& game, std::initializer_list<std::string_view> expected = {});

// A scene folder that holds one scene text beside the game's own fragments; every other place
// of the list is to come, under the load name the game's scene of that index has, so that
// whatever the text names of the rest of the game is there to be named.
class OneSceneFolder {
public:
    explicit OneSceneFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }
    // Puts the text in as the folder's scene; returns the index it claims (0 when it claims none
    // that the list can hold), the one a game over the folder starts on.
    int put(std::string_view scene_text) const;

private:
    std::filesystem::path folder_;
    std::string every_place_;  // the to-come list of every place, as JSON
};

// A headless game over the folder's scene with the rest of the content real: the baked sprites
// and sounds, every component of the game and a product of its own with the shipped settings,
// an advertising network that fills its requests and no data folder. Throws ContentError as
// the game does when the scene cannot be used.
class OneSceneGame {
public:
    OneSceneGame(const OneSceneFolder& folder, int first_scene);
    ~OneSceneGame();
    platform::HeadlessGame& operator*() { return *game_; }
    platform::HeadlessGame* operator->() { return game_.get(); }

private:
    std::unique_ptr<app::Product> product_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

}  // namespace fuzzing
