#pragma once

#include <filesystem>

namespace platform::sdl {

// The game's lettering: Andika, made for children learning to read (Debian: fonts-sil-andika).
// Found through fontconfig, then in the places Debian puts it. Throws ContentError naming the
// font and the package when it is nowhere.
std::filesystem::path find_game_font();

}  // namespace platform::sdl
