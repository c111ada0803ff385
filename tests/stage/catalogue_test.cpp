/*
 * Takes gettext catalogues from raw bytes to the sentence shown to the player. Most of them are
 * built in memory by mo_file and its helpers, then parsed into a Catalogue that is asked for plain
 * texts, texts with a context and plural forms; format_text fills the places of what comes back.
 * Parsing yields a Read, which holds the catalogue together with a fault, and a refused one still
 * answers in English. The last tests go through real files: those the build made and the stored
 * fixtures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/catalogue.h"
#include "support/fixture.h"
#include "support/mo_file.h"

using stage::Catalogue;
using testing_support::catalogue_of;
using testing_support::mo_file;
using testing_support::mo_header;
using testing_support::MoEntry;

namespace {

// gettext joins a context and its text with this byte. Kept as a string of its own, the hex escape
// cannot swallow letters that follow it, as it would if the next one were a hex digit.
const std::string ctx = "\x04";
// The count is needed: a string built from the literal "\0" stops at its first NUL and would be
// empty. In a catalogue entry this byte separates the singular from the plural, and one translated
// form from the next.
const std::string nul(1, '\0');

// A small French catalogue: a plain text, the same words in two contexts, a text with places.
std::vector<MoEntry> french() {
    // With n > 1 as the rule, 0 and 1 both take form 0 and larger numbers form 1, unlike English,
    // where 0 takes the plural.
    return {mo_header("nplurals=2; plural=(n > 1);"),
            {"Yum! Tap to eat!", "Miam ! Touche pour manger !"},
            {"digit" + ctx + "one", "un"},
            {"count" + ctx + "one", "une"},
            {"Grown-ups: tap %1$s, %2$s, %3$s", "Adultes : touchez %1$s, %2$s, %3$s"},
            {"one bite" + nul + "%d bites", "une bouchée" + nul + "%d bouchées"}};
}

}  // namespace

TEST(Catalogue, TranslatesWhatItHoldsAndLeavesTheRestInEnglish) {
    const Catalogue fr = catalogue_of(french(), "fr");
    EXPECT_EQ(fr.language(), "fr");
    EXPECT_EQ(fr.tr("Yum! Tap to eat!"), "Miam ! Touche pour manger !");
    EXPECT_EQ(fr.tr("Tap a fruit to cut!"), "Tap a fruit to cut!") << "a text it lacks is said in English";
    EXPECT_EQ(fr.tr_ctx("digit", "one"), "un");
    EXPECT_EQ(fr.tr_ctx("count", "one"), "une") << "the context tells the same English apart";
    EXPECT_EQ(fr.tr("one"), "one") << "without its context the text is another";
    // The marked text carries its context inside it, so plain tr finds the entry that tr("one")
    // just missed. A text can thus be marked in one place and translated later in another.
    EXPECT_EQ(fr.tr(stage::tr_mark_ctx("digit", "one")), "un");

    // A catalogue made without any data is the English one: it hands back the text it is given,
    // and tr_n picks the singular for 1 and the plural for 0.
    const Catalogue english;
    EXPECT_TRUE(english.english());
    EXPECT_EQ(english.language(), "en");
    EXPECT_EQ(english.tr("Yum! Tap to eat!"), "Yum! Tap to eat!");
    EXPECT_EQ(english.tr_n("one bite", "%d bites", 1), "one bite");
    EXPECT_EQ(english.tr_n("one bite", "%d bites", 0), "%d bites");
}

TEST(Catalogue, APluralFormFollowsTheLanguagesRule) {
    // Worked for 12: n%10 is 2, but n%100 is 12, neither below 10 nor at least 20, so form 2. For
    // 22 the last test passes and gives form 1; for 25, n%10 is 5, so form 2 again.
    const std::string polish = "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
    // Six forms chained by nested conditions, the first match winning: 102 leaves n%100 = 2, which
    // is neither 3 to 10 nor 11 and up, so it falls through to form 5.
    const std::string arabic =
        "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;";
    const Catalogue pl = catalogue_of({mo_header(polish), {"a bite" + nul + "bites", "kęs" + nul + "kęsy" + nul + "kęsów"}});
    const Catalogue ar = catalogue_of({mo_header(arabic), {"a bite" + nul + "bites", "0" + nul + "1" + nul + "2" + nul + "3" + nul + "4" + nul + "5"}});
    const Catalogue fr = catalogue_of(french());
    struct Case {
        const Catalogue* c;
        const char* one;
        unsigned long n;
        const char* form;
    };
    const Case cases[] = {
        {&pl, "a bite", 1, "kęs"},    {&pl, "a bite", 2, "kęsy"},   {&pl, "a bite", 4, "kęsy"},
        {&pl, "a bite", 5, "kęsów"},  {&pl, "a bite", 12, "kęsów"}, {&pl, "a bite", 22, "kęsy"},
        {&pl, "a bite", 25, "kęsów"}, {&ar, "a bite", 0, "0"},      {&ar, "a bite", 1, "1"},
        {&ar, "a bite", 2, "2"},      {&ar, "a bite", 7, "3"},      {&ar, "a bite", 11, "4"},
        {&ar, "a bite", 102, "5"},    {&fr, "one bite", 0, "une bouchée"}, {&fr, "one bite", 1, "une bouchée"},
        {&fr, "one bite", 2, "%d bouchées"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.one) + " " + std::to_string(c.n));
        // The plural passed here is not the one in the catalogues, yet the entry is found: the
        // singular alone is the key. A lookup that fails would show up as "many", or as the
        // singular for 1.
        EXPECT_EQ(c.c->tr_n(c.one, "many", c.n), c.form);
    }
    // A rule that names a form the catalogue does not give says the English instead of reading past it.
    const Catalogue short_of_forms = catalogue_of({mo_header(polish), {"a bite" + nul + "bites", "kęs" + nul + "kęsy"}});
    // The Polish rule gives form 2 for 5, while this entry holds only forms 0 and 1.
    EXPECT_EQ(short_of_forms.tr_n("a bite", "bites", 5), "bites");
    // Dividing by zero in a rule picks a form, it does not stop the game.
    const Catalogue odd = catalogue_of({mo_header("nplurals=2; plural=n/0 + n%0;"), {"a" + nul + "b", "x" + nul + "y"}});
    // With n = 7 both divisions by zero must come out so that the sum selects form 0, "x".
    EXPECT_EQ(odd.tr_n("a", "b", 7), "x");
}

TEST(Catalogue, PlacesAreFilledInTheTranslationsOrder) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    };
    // Numbered places may come in any order and plain ones count up from the first argument. A
    // place whose argument is missing becomes nothing, while a percent sign that starts no known
    // place stays as written.
    const Case cases[] = {
        {"tap %1$s, %2$s, %3$s", {"four", "nine", "seven"}, "tap four, nine, seven"},
        {"%3$s ← %2$s ← %1$s", {"a", "b", "c"}, "c ← b ← a"},
        {"%s and %s", {"x", "y"}, "x and y"},
        {"%d%% done", {"40"}, "40% done"},
        {"100% fun", {}, "100% fun"},
        {"ends with %", {}, "ends with %"},
        {"%2$s missing", {"only one"}, " missing"},
        {"%x is no place", {"a"}, "%x is no place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The views borrow from c.args, which lives in the table and outlasts the calls below.
        std::vector<std::string_view> views(c.args.begin(), c.args.end());
        std::string out;
        // The arguments go in as a braced list, whose length is fixed where it is written, so a
        // call is spelled out for each size. The last branch passes three; a case with a fourth
        // argument needs a branch of its own.
        switch (views.size()) {
            case 0: out = stage::format_text(c.pattern, {}); break;
            case 1: out = stage::format_text(c.pattern, {views[0]}); break;
            case 2: out = stage::format_text(c.pattern, {views[0], views[1]}); break;
            default: out = stage::format_text(c.pattern, {views[0], views[1], views[2]}); break;
        }
        EXPECT_EQ(out, c.out);
    }
    // Each argument number is listed once, in the order it first turns up: 2, then 1 from the
    // plain %s. The later %1$d adds nothing new and %% takes no argument.
    EXPECT_EQ(stage::format_arguments("%2$s %s %1$d %%"), (std::vector<int>{2, 1}));
}

// Whatever is wrong with a catalogue, the whole of it is refused with the reason, and the game
// speaks English: never a crash, never a text of another entry or a place with nothing in it.
TEST(Catalogue, ABrokenCatalogueIsRefusedWholeAndTheGameSpeaksEnglish) {
    // Each damaged copy below changes one thing in this sound catalogue, so the fault reported can
    // come from that change alone. The offsets used are those of the little-endian layout with its
    // 28-byte header.
    const std::string good = mo_file(french());
    std::string wrong_magic = good;
    wrong_magic[0] = 'X';
    std::string past_the_end = good;
    // 28 skips the header, 4 the first text's length, and 2 reaches the third byte of its offset,
    // which raises it to at least 0x7f0000, over eight million bytes.
    past_the_end[28 + 4 + 2] = '\x7f';  // the first text's offset, far past the end
    std::string no_nul = good;
    no_nul.back() = 'x';
    std::string revision = good;
    // The revision is the four bytes from 4 on, and its upper half, from byte 6, is the major
    // number; a reader must refuse a major number it does not know.
    revision[6] = 2;
    std::string huge_count = good;
    // The number of texts starts at byte 8. Its two low bytes become 0xffff, so the tables would
    // have to hold 65535 entries instead of six.
    huge_count[8] = '\xff', huge_count[9] = '\xff';
    std::string deep = "n";
    // Valid as an expression, but 200 brackets deep: the limit on nesting has to refuse it, not
    // the grammar.
    for (int i = 0; i < 200; ++i) deep = "(" + deep + ")";
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // The says column is a piece of the fault, enough to show that the intended check refused the
    // bytes and not an earlier one. Cutting at 27 leaves the header one byte short; cutting at 40
    // leaves 12 bytes for a table that needs 6 * 8 = 48.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"cut inside its header", good.substr(0, 27), "too short"},
        {"cut inside its texts", good.substr(0, good.size() - 5), "cut short"},
        {"cut inside its tables", good.substr(0, 40), "runs past its end"},
        {"another file's magic", wrong_magic, "magic number"},
        {"a text's offset past the end", past_the_end, "cut short"},
        {"a text without its NUL", no_nul, "cut short"},
        {"a revision it cannot read", revision, "revision 2"},
        {"more texts than it holds", huge_count, "runs past its end"},
        {"a place for an argument the English lacks",
         mo_file({mo_header(), {"Grown-ups: tap %1$s, %2$s, %3$s", "Tippt %1$s, %2$s, %4$s"}}), "argument 4"},
        {"a second place where the English has one", mo_file({mo_header(), {"Open %s", "%s %s"}}), "argument 2"},
        {"a place in a plain text", mo_file({mo_header(), {"Yum!", "Miam %1$s"}}), "argument 1"},
        {"a plural form asking past both forms", mo_file({mo_header(), {"%d bite" + nul + "%d bites", "%d" + nul + "%2$s"}}), "argument 2"},
        {"not UTF-8", mo_file({mo_header(), {"Yum!", "Miam \xff"}}), "not UTF-8"},
        {"an overlong UTF-8 letter", mo_file({mo_header(), {"Yum!", "\xc0\xaf"}}), "not UTF-8"},
        {"another charset", mo_file({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"Yum!", "Miam"}}), "not UTF-8"},
        {"a plural rule that is no expression", mo_file({mo_header("nplurals=2; plural=n !!= 1;"), {"Yum!", "Miam"}}), "plural rule"},
        {"a plural rule without nplurals", mo_file({mo_header("plural=n != 1;"), {"Yum!", "Miam"}}), "plural rule"},
        {"a plural rule nested past reason", mo_file({mo_header("nplurals=2; plural=" + deep + ";"), {"Yum!", "Miam"}}), "plural rule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Catalogue::Read read = Catalogue::parse(c.bytes, "fr");
        EXPECT_FALSE(read.read());
        EXPECT_NE(read.fault.find(c.says), std::string::npos) << read.fault;
        // The texts asked for here are ones the sound copy translates, so a catalogue that kept
        // the entries read before the fault would give itself away.
        EXPECT_TRUE(read.catalogue.english());
        EXPECT_EQ(read.catalogue.tr("Yum! Tap to eat!"), "Yum! Tap to eat!");
        EXPECT_EQ(read.catalogue.tr("Grown-ups: tap %1$s, %2$s, %3$s"), "Grown-ups: tap %1$s, %2$s, %3$s");
    }
}

TEST(Catalogue, ReadsEitherByteOrderAndOnlyThroughTheGamesFileReader) {
    // The second argument writes the numbers with the high byte first; the reader has to tell the
    // order from the magic number.
    const Catalogue::Read big = Catalogue::parse(mo_file(french(), true), "fr");
    ASSERT_TRUE(big.read()) << big.fault;
    EXPECT_EQ(big.catalogue.tr("Yum! Tap to eat!"), "Miam ! Touche pour manger !");

    testing_support::TempDir dir;
    const auto file = dir.write("fr.mo", mo_file(french()));
    EXPECT_EQ(Catalogue::read(file, "fr").catalogue.tr_ctx("digit", "one"), "un");
    // A folder can be opened like a file on some systems, so it has to be recognised and reported
    // in its own words.
    const Catalogue::Read folder = Catalogue::read(dir.path(), "fr");
    EXPECT_FALSE(folder.read());
    EXPECT_NE(folder.fault.find("folder"), std::string::npos) << folder.fault;
    EXPECT_NE(Catalogue::read(dir.path() / "none.mo", "fr").fault.find("does not exist"), std::string::npos);
}

// The catalogues the build compiled with msgfmt (the pseudo-language always, and every language
// of po/LINGUAS) read whole, each with a translation of every text of the template.
TEST(Catalogue, ReadsEveryCatalogueTheBuildMade) {
    const std::filesystem::path locale = std::filesystem::path(SPRINKLE_BAKED_LOCALE);
    std::ifstream pot(std::filesystem::path(SPRINKLE_SOURCE_PO) / "sprinkle-kitchen.pot");
    std::string line;
    std::size_t texts = 0;
    // Counts the entries of the template. The header's empty msgid is left out, and msgid_plural
    // lines do not match, so a plural entry counts once. A msgid wrapped over several lines also
    // opens with an empty string, so the comparison with size() relies on each text starting on
    // its msgid line.
    while (std::getline(pot, line))
        if (line.starts_with("msgid \"") && line != "msgid \"\"") ++texts;
    // A template that cannot be opened yields no lines, and the count of 0 stops the test here.
    ASSERT_GT(texts, 20u);
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(locale)) {
        const std::string code = entry.path().filename().string();
        SCOPED_TRACE(code);
        const Catalogue::Read c = Catalogue::read(entry.path() / "LC_MESSAGES" / "sprinkle-kitchen.mo", code);
        ASSERT_TRUE(c.read()) << c.fault;
        // Equality means the header entry is not counted by size() either, and that no text of the
        // template was left untranslated.
        EXPECT_EQ(c.catalogue.size(), texts);
        ++read;
    }
    EXPECT_GE(read, 1) << "the pseudo-language is always built";
}

// The catalogue fixtures, which the fuzzing replays too: the one msgfmt made reads, each broken
// copy of it is refused.
TEST(Catalogue, TheFixtureCataloguesReadOrAreRefusedAsTheirNamesSay) {
    const std::filesystem::path dir = testing_support::fixture_dir() / "catalogues";
    const std::pair<const char*, const char*> refused[] = {
        {"cut-short.mo", "cut short"}, {"wrong-magic.mo", "magic number"}, {"missing-argument.mo", "argument 4"}};
    const Catalogue::Read good = Catalogue::read(dir / "good-polish.mo", "pl");
    ASSERT_TRUE(good.read()) << good.fault;
    // 22 takes the second Polish form. The %d stays in the text, since tr_n only chooses the form
    // and filling it is left to format_text.
    EXPECT_EQ(good.catalogue.tr_n("%d bite", "%d bites", 22), "%d kęsy");
    // One translation becomes an argument of another: "four" is looked up under its context, gives
    // "cztery", and fills the first place.
    EXPECT_EQ(stage::format_text(good.catalogue.tr("Grown-ups: tap %1$s, %2$s, %3$s"),
                                 {good.catalogue.tr_ctx("digit said in words", "four"), "a", "b"}),
              "Dorośli: stuknijcie cztery, a, b");
    for (const auto& [file, says] : refused) {
        SCOPED_TRACE(file);
        const Catalogue::Read bad = Catalogue::read(dir / file, "pl");
        EXPECT_FALSE(bad.read());
        EXPECT_NE(bad.fault.find(says), std::string::npos) << bad.fault;
    }
}
