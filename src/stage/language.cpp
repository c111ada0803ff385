/*
 * Settles which language the game speaks and reads its texts. The system's settings become a list
 * of wanted codes, the locale folder gives the codes that have a catalogue, choose_language()
 * matches the two, and load_language() reads the catalogue chosen. Codes are compared as plain
 * strings, so both lists must hold the form language_code() makes, such as "pt_BR". When no
 * language matches or the catalogue is refused, the result is English with a note for the log, not
 * an error.
 */
#include "stage/language.h"

#include <algorithm>
#include <cctype>

#include "stage/printable_text.h"

namespace stage {
namespace {

bool all_of(std::string_view s, int (*is)(int)) {
    // An empty text fails, though all_of alone would pass it. The cast matters because the
    // character tests are undefined for a negative char.
    return !s.empty() && std::all_of(s.begin(), s.end(), [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
}

std::string cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "pt_BR" gives "pt"; a code without an underscore comes back whole, as substr then runs to the
// end.
std::string language_of(const std::string& code) { return code.substr(0, code.find('_')); }

}  // namespace

std::filesystem::path catalogue_file(const std::filesystem::path& locale_dir, std::string_view code) {
    return locale_dir / std::string(code) / "LC_MESSAGES" / (std::string(text_domain) + ".mo");
}

std::vector<std::string> languages_in(const std::filesystem::path& locale_dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(locale_dir, ec)) {
        const std::string code = entry.path().filename().string();
        // A folder counts only if its name is already in normal form: "pt-br" would become
        // "pt_BR", differs from its own name and is passed over.
        if (language_code(code) == code && std::filesystem::exists(catalogue_file(locale_dir, code), ec)) out.push_back(code);
    }
    // Directory order is unspecified; sorting makes the list the same on every system.
    std::sort(out.begin(), out.end());
    return out;
}

// Brings a locale name to a lower-case language with an optional upper-case region, or to an empty
// string if it cannot be read: "pt-br.UTF-8" gives "pt_BR", "zh_Hans_CN" gives "zh_CN", "english"
// gives nothing.
std::string language_code(std::string_view locale) {
    // The encoding and modifier go first, so that "C.UTF-8" is still recognised as "C" below.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return "en";
    std::vector<std::string_view> parts;
    // At least one part is always stored, even for an empty name, so front() below is valid; the
    // length test then turns the empty part away.
    for (std::size_t from = 0;;) {
        const std::size_t sep = locale.find_first_of("_-", from);
        parts.push_back(locale.substr(from, sep == std::string_view::npos ? std::string_view::npos : sep - from));
        if (sep == std::string_view::npos) break;
        from = sep + 1;
    }
    const std::string_view language = parts.front();
    if (language.size() < 2 || language.size() > 3 || !all_of(language, std::isalpha)) return {};
    std::string code = cased(language, false);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // A script ("Hans") is passed over; the region is two letters or three digits.
        if (p.size() == 4 && all_of(p, std::isalpha)) continue;
        if ((p.size() == 2 && all_of(p, std::isalpha)) || (p.size() == 3 && all_of(p, std::isdigit))) {
            code += "_" + cased(p, true);
            // Whatever follows the region is not looked at: "ca-ES-valencia" gives "ca_ES".
            break;
        }
        // An unknown part rejects the whole name instead of falling back to the language alone.
        return {};
    }
    return code;
}

std::vector<std::string> wanted_languages(const std::function<const char*(const char*)>& environment) {
    std::vector<std::string> out;
    // A code already listed keeps its first, more preferred place.
    auto add = [&out](std::string_view locale) {
        std::string code = language_code(locale);
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(std::move(code));
    };
    if (const char* list = environment("LANGUAGE")) {
        std::string_view l(list);
        for (std::size_t from = 0; from <= l.size();) {
            // The last entry has no colon, so its end is the text's length; the next start then
            // lies one past that and ends the loop. Empty entries, as in "de::fr", are skipped.
            const std::size_t colon = std::min(l.find(':', from), l.size());
            if (colon > from) add(l.substr(from, colon - from));
            from = colon + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = environment(name);
        if (v && *v) {
            add(v);
            // The first variable that is set and not empty decides, even if its value gives no
            // code; the later ones are then not read.
            break;
        }
    }
    return out;
}

namespace {

// The catalogue a code finds among those there are, "en" for English, or empty.
std::string resolve(const std::string& code, const std::vector<std::string>& available) {
    auto has = [&available](const std::string& c) { return std::find(available.begin(), available.end(), c) != available.end(); };
    if (has(code)) return code;
    const std::string language = language_of(code);
    // English needs no catalogue, so "en_GB" is met by "en" unless it has a catalogue of its own,
    // which the exact match above finds first.
    if (language == "en") return "en";
    if (has(language)) return language;
    std::string only;
    for (const std::string& c : available)
        if (language_of(c) == language) {
            // Another region stands in only when there is no choice to make: "de_AT" takes a lone
            // "de_DE", but "pt" with both "pt_BR" and "pt_PT" finds nothing.
            if (!only.empty()) return {};
            only = c;
        }
    return only;
}

}  // namespace

LanguageChoice choose_language(const std::optional<std::string>& forced, const std::vector<std::string>& wanted,
                               const std::vector<std::string>& available) {
    // A forced language that finds no catalogue ends in English; the system's wishes are not tried
    // after it.
    if (forced) {
        const std::string code = language_code(*forced);
        const std::string found = code.empty() ? std::string() : resolve(code, available);
        if (!found.empty()) return {found, {}};
        return {"en", "language: there are no texts in \"" + printable_text(*forced) + "\"; the game speaks English"};
    }
    // The order of wishes decides, and English always resolves: with only "fr" available, "nl",
    // "en", "fr" gives "en".
    for (const std::string& code : wanted)
        if (std::string found = resolve(code, available); !found.empty()) return {found, {}};
    if (wanted.empty()) return {"en", {}};
    std::string asked;
    for (const std::string& code : wanted) asked += (asked.empty() ? "" : ", ") + code;
    return {"en", "language: there are no texts in " + asked + " (as the system asks); the game speaks English"};
}

GameLanguage load_language(const LanguageChoice& choice, const std::filesystem::path& locale_dir) {
    GameLanguage out;
    if (!choice.note.empty()) out.notes.push_back(choice.note);
    // English returns before any file is touched, leaving the texts as they were constructed.
    if (choice.code == "en") return out;
    const std::filesystem::path file = catalogue_file(locale_dir, choice.code);
    Catalogue::Read read = Catalogue::read(file, choice.code);
    if (!read.read()) {
        // The fault is worded to follow the file's name, as in "is 12 bytes long", so the pieces
        // join into one sentence.
        out.notes.push_back("warning: the texts in " + choice.code + " (" + file.string() + ") " + read.fault +
                            "; the game speaks English");
        return out;
    }
    out.texts = std::move(read.catalogue);
    return out;
}

}  // namespace stage
