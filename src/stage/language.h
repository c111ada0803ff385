#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/catalogue.h"

namespace stage {

// The game's texts live in DIR/CODE/LC_MESSAGES/sprinkle-kitchen.mo, one folder a language
// ("de", "pt_BR"), as gettext lays them out.
constexpr std::string_view text_domain = "sprinkle-kitchen";
std::filesystem::path catalogue_file(const std::filesystem::path& locale_dir, std::string_view code);
// The codes of the folders there that hold a catalogue, sorted.
std::vector<std::string> languages_in(const std::filesystem::path& locale_dir);

// A locale's name as the system or a browser writes it ("fr_FR.UTF-8", "pt-br", "zh-Hans-CN",
// "sr@latin") as a catalogue's code: "fr_FR", "pt_BR", "zh_CN", "sr". "C" and "POSIX" are
// English ("en"); what is no language code at all is empty.
std::string language_code(std::string_view locale);

// The languages the environment asks for, most wanted first: each of LANGUAGE's colon-separated
// list, then the first set of LC_ALL, LC_MESSAGES and LANG (as gettext reads them), as codes.
// A browser's page puts navigator.languages into LANGUAGE, so it asks the same way.
std::vector<std::string> wanted_languages(const std::function<const char*(const char*)>& environment);

// The language the game speaks, chosen once at start.
struct LanguageChoice {
    std::string code;  // "en": English, which needs no catalogue
    std::string note;  // a line for the log when what was asked for is not to be had; else empty
};
// `forced` (--lang, the page's lang parameter) wins over `wanted`; an unknown one gives English.
// Each code is tried as it is, then the language without its region ("de" for "de_AT"), then
// the one catalogue of that language there is ("pt_BR" for "pt"); English of any region is
// English.
LanguageChoice choose_language(const std::optional<std::string>& forced, const std::vector<std::string>& wanted,
                               const std::vector<std::string>& available);

// The chosen language's catalogue, or English with a line for the log saying why it could not
// be read.
struct GameLanguage {
    Catalogue texts;
    std::vector<std::string> notes;  // the log lines of the choice, at most one
};
GameLanguage load_language(const LanguageChoice& choice, const std::filesystem::path& locale_dir);

}  // namespace stage
