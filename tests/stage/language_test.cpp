/*
 * Follows the choice of the game's language from locale names to a loaded catalogue. language_code
 * reduces one name to a code, wanted_languages turns environment variables into an ordered list of
 * codes, choose_language sets that list and an optional forced code against the catalogues there
 * are, and load_language reads the chosen one. What cannot be satisfied ends in English, with a
 * note for the log, instead of an error. The tests supply the environment and the folders
 * themselves, so the machine's own locale plays no part.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stage/language.h"
#include "support/fixture.h"
#include "support/mo_file.h"

using stage::choose_language;
using stage::language_code;
using stage::wanted_languages;

TEST(Language, ALocalesNameBecomesACataloguesCode) {
    // Encoding, modifier, script and variant are dropped, and the region is written in capitals
    // after an underscore: zh-Hans-CN becomes zh_CN. C and POSIX mean English. A name that is not
    // shaped like a locale gives an empty code, which matters because the code later becomes a
    // folder name.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr_FR"}, {"de_DE@euro", "de_DE"}, {"pt-br", "pt_BR"},     {"pt_BR", "pt_BR"},
        {"zh-Hans-CN", "zh_CN"},  {"zh-Hant", "zh"},       {"es-419", "es_419"},   {"ja", "ja"},
        {"sr@latin", "sr"},       {"C", "en"},             {"POSIX", "en"},        {"C.UTF-8", "en"},
        {"", ""},                 {"x", ""},               {"../../etc", ""},      {"de-DE-1996", "de_DE"},
        {"sr-Latn-RS", "sr_RS"}, {"de_x/y", ""},
        {"en_XA", "en_XA"},
    };
    for (const auto& [locale, code] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(language_code(locale), code);
    }
}

TEST(Language, TheEnvironmentAsksInGettextsOrder) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::vector<std::string> wanted;
        const char* why;
    };
    // The locale comes from the first non-empty one of LC_ALL, LC_MESSAGES and LANG, and
    // LANGUAGE's entries go before it. In ":pt-BR::" the empty entries drop out, the empty LC_ALL
    // is passed over, and LANG adds tr_TR.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "LANG alone"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR"}, "LC_MESSAGES over LANG"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, {"it_IT"}, "LC_ALL over both"},
        {{{"LANGUAGE", "pl:ja"}, {"LANG", "de_DE"}}, {"pl", "ja", "de_DE"}, "LANGUAGE's list first, then the locale"},
        {{{"LANGUAGE", ":pt-BR::"}, {"LC_ALL", ""}, {"LANG", "tr_TR"}}, {"pt_BR", "tr_TR"}, "empty entries and an empty LC_ALL pass"},
        {{{"LANGUAGE", "de:de"}, {"LANG", "de"}}, {"de"}, "each language once"},
        {{}, {}, "nothing set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Behaves like getenv: null for a variable that is not set, an empty text for one set to
        // nothing. The pointer belongs to the case's map, which stays alive through the call.
        const auto env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(wanted_languages(env), c.wanted);
    }
}

TEST(Language, TheChoiceFallsBackToTheLanguageThenToEnglish) {
    const std::vector<std::string> available{"ar", "de", "en_XA", "fr", "pt_BR", "zh_CN", "zz_AA", "zz_BB"};
    struct Case {
        std::optional<std::string> forced;
        std::vector<std::string> wanted;
        const char* code;
        bool note;  // a line for the log
        const char* why;
    };
    // Traced for pt_PT: there is no pt_PT and no pt, but pt_BR is the single catalogue of that
    // language and is taken. For zz there are two, zz_AA and zz_BB, so neither is, and the
    // fallback to English is noted.
    const Case cases[] = {
        {{}, {"de_DE"}, "de", false, "the language without its region"},
        {{}, {"de"}, "de", false, "the language as it is"},
        {{}, {"pt"}, "pt_BR", false, "the one catalogue of the language"},
        {{}, {"pt_PT"}, "pt_BR", false, "the one catalogue of the language, for another region"},
        {{}, {"zz"}, "en", true, "two catalogues of the language: neither is picked for it"},
        {{}, {"sv_SE", "fr_CA"}, "fr", false, "the first the system asks for that there is"},
        {{}, {"en_GB", "de"}, "en", false, "English of any region is English"},
        {{}, {"sv_SE"}, "en", true, "none there: English, said once"},
        {{}, {}, "en", false, "nothing asked: English, nothing to say"},
        {std::string("fr"), {"de"}, "fr", false, "--lang over the system"},
        {std::string("ar-EG"), {"de"}, "ar", false, "--lang falls back the same way"},
        {std::string("en_XA"), {"de"}, "en_XA", false, "the pseudo-language by its code"},
        {std::string("xx"), {"de"}, "en", true, "an unknown --lang is English, not the system's"},
        {std::string("../fr"), {}, "en", true, "a code that is no code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const stage::LanguageChoice choice = choose_language(c.forced, c.wanted, available);
        EXPECT_EQ(choice.code, c.code);
        EXPECT_EQ(!choice.note.empty(), c.note) << choice.note;
        if (c.note) {
            EXPECT_NE(choice.note.find("English"), std::string::npos) << choice.note;
        }
    }
}

// The chosen language's catalogue from its folder; a broken one is English with one line that
// names the file and says what is wrong with it.
TEST(Language, TheChosenCatalogueIsReadFromItsFolderOrRefusedWithOneLine) {
    testing_support::TempDir dir;
    const auto locale = dir.path();
    std::filesystem::create_directories(locale / "fr" / "LC_MESSAGES");
    std::filesystem::create_directories(locale / "de" / "LC_MESSAGES");
    // A language folder without a catalogue file in it, which languages_in must leave out of its
    // list.
    std::filesystem::create_directories(locale / "empty" / "LC_MESSAGES");
    dir.write("fr/LC_MESSAGES/sprinkle-kitchen.mo",
              testing_support::mo_file({testing_support::mo_header(), {"Yum! Tap to eat!", "Miam !"}}));
    // Longer than the 28 bytes of a header, so it gets past the length check and is refused for
    // its magic number. languages_in still lists de, because it does not read the files.
    dir.write("de/LC_MESSAGES/sprinkle-kitchen.mo", "not a catalogue at all, but long enough for a header");
    EXPECT_EQ(stage::languages_in(locale), (std::vector<std::string>{"de", "fr"}));

    const stage::GameLanguage fr = stage::load_language({"fr", {}}, locale);
    EXPECT_EQ(fr.texts.tr("Yum! Tap to eat!"), "Miam !");
    EXPECT_TRUE(fr.notes.empty());

    const stage::GameLanguage de = stage::load_language({"de", {}}, locale);
    EXPECT_TRUE(de.texts.english());
    ASSERT_EQ(de.notes.size(), 1u);
    EXPECT_NE(de.notes[0].find("de/LC_MESSAGES/sprinkle-kitchen.mo"), std::string::npos) << de.notes[0];
    EXPECT_NE(de.notes[0].find("magic number"), std::string::npos) << de.notes[0];
    EXPECT_NE(de.notes[0].find("English"), std::string::npos) << de.notes[0];

    // No en folder exists, and that is no fault: English needs no file. The note made when the
    // language was chosen is carried over into the notes.
    const stage::GameLanguage en = stage::load_language({"en", "language: a note"}, locale);
    EXPECT_TRUE(en.texts.english());
    EXPECT_EQ(en.notes, std::vector<std::string>{"language: a note"});
}
