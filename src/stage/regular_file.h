#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

// How big a file of each kind the game reads may be: far above what the game ships or writes,
// far below what would take the machine's memory.
namespace file_limits {
constexpr std::uintmax_t small_text = 64u << 10;   // settings, user-dirs.dirs, the scenes to come
constexpr std::uintmax_t manifest = 16u << 20;     // a sprite manifest
constexpr std::uintmax_t script = 16u << 20;       // a scenario script
constexpr std::uintmax_t picture = 128u << 20;     // an atlas page
constexpr std::uintmax_t sound = 64u << 20;        // a rendered sound or music clip
constexpr std::uintmax_t font = 32u << 20;         // the game's font
constexpr std::uintmax_t catalogue = 4u << 20;     // one language's compiled texts
}  // namespace file_limits

// A file read whole, or why it was not. Every file the game reads comes through here: only a
// regular file is read, so a folder, a pipe with no writer, a device (/dev/zero behind a link)
// or a loop of symbolic links is a short fault at once instead of a hang, a raw library error or
// all of the machine's memory; and a file over its kind's size is refused before it is read.
struct RegularFile {
    enum class Fault { None, Missing, Folder, NotAFile, Unreadable, TooBig };
    std::string text;  // the whole file, when it was read
    Fault fault = Fault::None;
    std::uintmax_t size = 0;  // with TooBig: how big it is
    // With a fault: a few words that follow the file's name ("is a folder, not a file",
    // "holds 5000 bytes, more than the 1 KiB it may hold").
    std::string why;
    bool read() const { return fault == Fault::None; }
};

// Never throws. Opens without waiting (a pipe or a device never blocks it) and looks at what
// was opened, not at the name, so nothing can be swapped in between.
RegularFile read_regular_file(const std::filesystem::path& file, std::uintmax_t max_bytes);

// The same for content the game cannot go on without: a fault, a missing file too, throws
// ContentError "FILE: WHY" (the player sees it, and the game exits 2).
std::string read_content_file(const std::filesystem::path& file, std::uintmax_t max_bytes);

// "64 KiB", "4 MiB", or bytes: a size limit as messages say it.
std::string size_limit_text(std::uintmax_t bytes);

// Where a JSON text holds a NUL byte. JSON has no place for one, and the parser stops reading at
// it, so a file with one would be taken as its text up to there; a reader refuses it instead.
std::optional<std::size_t> first_nul(std::string_view text);
// "holds a NUL byte at byte N": what a reader that refuses such a text says.
std::string nul_fault(std::size_t at);

}  // namespace stage
