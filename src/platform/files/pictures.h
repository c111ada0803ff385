#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads an environment variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;
// The process's own environment.
Environment process_environment();

// The pictures folder that a user-dirs.dirs text names in its XDG_PICTURES_DIR line: a quoted
// "$HOME/..." (relative to `home`) or an absolute path, as the desktop's own tools write it.
// Nothing when no line says, or the last one that says holds anything else (a relative or
// unquoted path, another variable): the desktop's rules ignore such a value.
std::optional<std::filesystem::path> pictures_dir_in_user_dirs(std::string_view text, const std::filesystem::path& home);

// Where the player's pictures go: $XDG_PICTURES_DIR when the environment sets it to an absolute
// path, else XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs
// when XDG_CONFIG_HOME is unset or not absolute), else ~/Pictures. Empty without either to go by.
std::filesystem::path pictures_folder(const Environment& environment);

// An RGB picture, three bytes a pixel, rows from the top.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

struct KeptPicture {
    std::filesystem::path file;  // the new file
    std::string fault;           // why there is none; empty when there is
};

// Keeps `picture` as a PNG in `folder` (made when missing), named `name` and the local date and
// time of `when` ("Sprinkle Kitchen 2026-12-24 15-04-05.png"). An existing file is never
// replaced: a second picture of the same second gets " (2)", and so on. The picture is written
// and flushed under a temporary name first and only then takes its own, so a kill mid-write
// leaves no torn picture named like a photo; the temporary file it leaves goes at the next photo.
// Never throws.
KeptPicture keep_new_png(const std::filesystem::path& folder, const std::string& name,
                         std::chrono::system_clock::time_point when, const RgbPicture& picture);

}  // namespace platform
