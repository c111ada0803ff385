#include "platform/sdl/font_file.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <array>
#include <string>

#include "stage/errors.h"
#include "stage/stage.h"

namespace platform::sdl {
namespace {

constexpr const char* font_file_name = "Andika-Regular.ttf";

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig; the page's packed files hold the font where Debian puts it.
std::filesystem::path ask_fontconfig() { return {}; }
#else
// fontconfig always answers with some font; only a file of the family we asked for counts.
std::filesystem::path ask_fontconfig() {
    std::filesystem::path found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Andika:style=Regular"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            const std::filesystem::path candidate = reinterpret_cast<const char*>(file);
            if (candidate.filename() == font_file_name) found = candidate;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}
#endif

}  // namespace

std::filesystem::path find_game_font() {
    // Where Debian's package and a local install put it first: asking fontconfig means reading
    // all of its configuration and caches, a few milliseconds of every start.
    const std::array<std::filesystem::path, 3> places{
        "/usr/share/fonts/truetype/andika", "/usr/local/share/fonts/truetype/andika", "/usr/local/share/fonts"};
    std::error_code ec;
    for (const auto& dir : places)
        if (std::filesystem::is_regular_file(dir / font_file_name, ec)) return dir / font_file_name;
    if (auto found = ask_fontconfig(); !found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
    throw stage::ContentError(std::string(font_file_name) +
                              ": the game's font is not installed (Debian package fonts-sil-andika)");
}

std::filesystem::path own_font_of(std::string_view language) {
    const std::string_view base = language.substr(0, language.find_first_of("_-.@"));
    if (base == "ar") return "fonts/NotoNaskhArabic-Cut.ttf";
    if (base == "ja") return "fonts/NotoSansCJKjp-Cut.otf";
    if (base == "zh") return "fonts/NotoSansCJKsc-Cut.otf";
    return {};
}

FontFiles game_fonts(std::string_view language, const std::filesystem::path& baked) {
    std::vector<std::filesystem::path> files;
    if (const auto own = own_font_of(language); !own.empty()) {
        if (!std::filesystem::is_regular_file(baked / own))
            throw stage::ContentError((baked / own).string() + ": the font for " + std::string(language) +
                                      " is not there (the build cuts it from the Noto fonts)");
        files.push_back(baked / own);
    }
    files.push_back(find_game_font());
    return files;
}

FontFiles fonts_for(const stage::Stage& stage) {
    return game_fonts(stage.texts().language(), stage.sprites().directory());
}

}  // namespace platform::sdl
