#pragma once

#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace stage {
class Stage;
}

namespace platform::sdl {

// The game's lettering: Andika, made for children learning to read (Debian: fonts-sil-andika).
// Found in the places Debian puts it, else through fontconfig. Throws ContentError naming the
// font and the package when it is nowhere.
std::filesystem::path find_game_font();

// The fonts a text is drawn in, tried in this order for each letter: a language's own font
// first where it has one, the children's font last for everything else. One file alone (the
// children's font) is a set too.
struct FontFiles {
    FontFiles(std::filesystem::path only) : files{std::move(only)} {}  // NOLINT: one font is a set
    FontFiles(std::vector<std::filesystem::path> in_order) : files(std::move(in_order)) {}
    std::vector<std::filesystem::path> files;
};

// The fonts for a language (a catalogue's code: "de", "pt_BR", "zh_CN"): Arabic, Japanese and
// Chinese letters come from Noto fonts the build cuts to the letters their catalogues use, kept
// in the baked content's fonts/ folder; Andika covers the rest. Throws ContentError naming a
// cut font that is missing.
FontFiles game_fonts(std::string_view language, const std::filesystem::path& baked);

// The fonts of the language a stage speaks, from the baked content its sprites come from.
FontFiles fonts_for(const stage::Stage& stage);

// The cut font a language is drawn in before Andika, relative to the baked content; empty
// for languages Andika covers.
std::filesystem::path own_font_of(std::string_view language);

}  // namespace platform::sdl
