#pragma once

#include <filesystem>

#include "platform/headless/headless_game.h"

namespace app {

struct ContentPaths {
    std::filesystem::path assets;  // scenes and settings (the source tree by default)
    std::filesystem::path baked;   // atlases, sprite manifest and sounds the build made
};

ContentPaths default_content_paths();
// The game's content: scenes, sprites, sounds and every component of the game.
platform::GameContent game_content(const ContentPaths& paths, int first_scene = 0);

}  // namespace app
