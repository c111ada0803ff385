#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stage {

// A text marked for the template only: a table of texts (the digits' words, the studio's games)
// holds the English, which a lookup with the same context translates where it is shown.
struct MarkedText {
    std::string_view context;  // empty: none
    std::string_view text;
};
constexpr std::string_view tr_mark(std::string_view text) { return text; }
constexpr MarkedText tr_mark_ctx(std::string_view context, std::string_view text) { return {context, text}; }

// The texts of one language, read from a compiled gettext catalogue (a .mo file, as msgfmt
// writes it), or English: every text the game shows goes through tr(), tr_ctx() or tr_n(), and
// a text the catalogue lacks is shown in English. The desktop and the browser read the same
// files through the same reader.
//
// A catalogue is read whole and checked before it is used: a short or damaged file, another
// file's magic number, offsets past the end, a translation that is not UTF-8, an unreadable
// plural rule, or a translation whose format asks for an argument its English does not give is
// refused, whole, with the reason; the game then speaks English.
class Catalogue {
public:
    // English: no translations.
    Catalogue() = default;

    struct Read;
    // The catalogue in the bytes of a .mo file, or why not. Never throws.
    static Read parse(std::string_view bytes, std::string language);
    // The same from a file, through the game's reader of regular files.
    static Read read(const std::filesystem::path& file, std::string language);

    // The code of the language, "en" for English.
    const std::string& language() const { return language_; }
    bool english() const { return entries_.empty(); }

    // The translation of `text`, or `text` itself.
    std::string_view tr(std::string_view text) const;
    std::string_view tr_ctx(std::string_view context, std::string_view text) const;
    std::string_view tr(MarkedText marked) const { return tr_ctx(marked.context, marked.text); }
    // The form of a text with a number that goes with `n`, by the language's plural rule
    // (English: `one` for 1, else `many`).
    std::string_view tr_n(std::string_view one, std::string_view many, unsigned long n) const;
    std::string_view tr_n_ctx(std::string_view context, std::string_view one, std::string_view many, unsigned long n) const;

    // How many texts it translates.
    std::size_t size() const { return entries_.size(); }

    // The plural rule of a catalogue's header ("nplurals=2; plural=n != 1;"), compiled.
    class PluralRule;

private:
    const std::vector<std::string>* find(std::string_view key) const;

    std::string language_ = "en";
    // Key: the English, after its context and a \x04 when it has one; value: the translation,
    // or its plural forms in order.
    std::unordered_map<std::string, std::vector<std::string>> entries_;
    std::shared_ptr<const PluralRule> plural_;
    unsigned long plurals_ = 2;
};

struct Catalogue::Read {
    Catalogue catalogue;  // English when refused
    std::string fault;    // empty when read; else why it was refused ("is 12 bytes long, ...")
    bool read() const { return fault.empty(); }
};

// Fills a translated text's places: %s and %d take the next argument, %1$s (or %1$d) the first
// and so on, %% is a percent sign; anything else after a % is kept as it is. An argument the
// call lacks is left out (a catalogue that asks for one is refused when it is read, so this is
// only for the game's own mistakes).
std::string format_text(std::string_view pattern, std::initializer_list<std::string_view> args);

// The arguments a text's places ask for, 1-based, in order of first use (for the catalogue's check
// and the tests).
std::vector<int> format_arguments(std::string_view pattern);

}  // namespace stage
