/*
 * Checks how the game's settings file is read: the defaults of optional settings, the ranges and
 * forms of values, and the errors for bad files. Most tests start from the shipped settings.json,
 * so they follow its contents. Tests about values change a parsed copy and call parse_settings;
 * tests about the file itself change the raw text or make odd files and call load_settings. A
 * failure is expected as a SettingsError whose message names the source and, for a fault inside
 * the document, the key.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/content.h"
#include "game/settings.h"
#include "stage/outside_address.h"
#include "support/fixture.h"

using game::SettingsError;
using nlohmann::json;

namespace {

// Parses the file anew on each call, so a test can spoil its copy without touching another's.
json shipped() {
    std::ifstream in(app::default_content_paths().assets / "settings.json");
    return json::parse(in);
}

// The raw text is needed for faults that a parsed document cannot hold, such as a key given twice,
// a missing comma or a number too big for a double. Binary mode keeps the bytes and the length as
// they are on disk.
std::string shipped_text() {
    std::ifstream in(app::default_content_paths().assets / "settings.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file's text with the first `old` in it replaced by `now`.
std::string shipped_with(std::string_view old, std::string_view now) {
    std::string text = shipped_text();
    const auto at = text.find(old);
    // Returning the text unchanged would make a case test the shipped file instead of its fault,
    // so a pattern that is gone stops the test.
    if (at == std::string::npos) throw std::logic_error("the shipped settings no longer hold " + std::string(old));
    return text.replace(at, old.size(), now);
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The message of the error that loading `file` throws; empty when it loads.
std::string load_error_of(const std::filesystem::path& file) {
    try {
        // Just SettingsError is turned into text. Any other exception, such as one from the JSON
        // library, passes through and fails the test, so load_settings has to translate those
        // itself.
        game::load_settings(file, ads::studio_game_ids());
    } catch (const SettingsError& e) {
        return e.what();
    }
    return {};
}

// The message of the error that parsing `doc` throws; empty when it parses.
std::string error_of(const json& doc) {
    try {
        // The name given here is what messages start with; the document is already in memory.
        game::parse_settings(doc, "settings.json", ads::studio_game_ids());
    } catch (const SettingsError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(Settings, TheShippedFileIsValid) {
    const game::Settings s = game::load_settings(app::default_content_paths().assets / "settings.json", ads::studio_game_ids());
    // The placeholder must have been replaced by the store id, not merely removed, hence the
    // second check.
    EXPECT_EQ(s.store_page.find("{store_id}"), std::string::npos);
    EXPECT_NE(s.store_page.find(s.store_id), std::string::npos);
    for (std::string_view name : game::linked_accounts) {
        SCOPED_TRACE(name);
        const game::AccountLinks* links = s.account(name);
        // Stops the test here, as the next line reads through the pointer.
        ASSERT_NE(links, nullptr);
        for (const std::string* a : {&links->more, &links->privacy, &links->facebook}) EXPECT_TRUE(stage::openable_address(*a)) << *a;
    }
    // An account without links gives null. Adding links for this same name is refused in the next
    // test.
    EXPECT_EQ(s.account("Mopsy_Parlor"), nullptr);
    for (const std::string* unit : {&s.ads.banner, &s.ads.interstitial, &s.ads.rewarded}) EXPECT_TRUE(game::valid_ad_unit(*unit));
    EXPECT_NE(s.ads.banner, s.ads.interstitial);
}

// Each case spoils one part of a fresh copy of the shipped document, and the error must name the
// key at fault. A missing key and a key the game does not know are named in the same way as a bad
// value.
TEST(Settings, ABadValueIsAnErrorNamingItsKey) {
    struct Case {
        const char* key;  // expected in the message
        std::function<void(json&)> spoil;
    };
    // The advert unit cases mark out the accepted form, 32 lower-case hex digits: they try
    // capitals, 31 digits, 32 digits with an x after them, and 32 characters ending in g. The rest
    // try wrong types, absent or unknown keys, numbers out of range, and addresses with a refused
    // scheme, no host or shell characters.
    const Case cases[] = {
        {"ads.banner", [](json& d) { d["ads"]["banner"] = "CF6A670F49774620DAD27AFD8C2337C6"; }},
        {"ads.interstitial", [](json& d) { d["ads"]["interstitial"] = "e79a8fa358a706f72633c89f4d962ab"; }},
        {"ads.rewarded", [](json& d) { d["ads"]["rewarded"] = "8114fe47f7a0c394a75894b3b65f5acdx"; }},
        {"ads.rewarded", [](json& d) { d["ads"]["rewarded"] = "8114fe47f7a0c394a75894b3b65f5acg"; }},
        {"ads.banner", [](json& d) { d["ads"]["banner"] = 12; }},
        {"ads.banner", [](json& d) { d["ads"].erase("banner"); }},
        {"ads.rewarded_keywords", [](json& d) { d["ads"]["rewarded_keywords"] = std::string(300, 'k'); }},
        {"ads.rewarded_location", [](json& d) { d["ads"]["rewarded_location"] = "52.5\n13.4"; }},
        {"ads.reward", [](json& d) { d["ads"]["reward"] = ""; }},
        {"accounts.Lumo_Games.more", [](json& d) { d["accounts"]["Lumo_Games"]["more"] = "http://store.example/dev?id=1"; }},
        {"accounts.Lumo_Games.privacy", [](json& d) { d["accounts"]["Lumo_Games"]["privacy"] = "javascript:alert(1)"; }},
        {"accounts.Lumo_Games.facebook", [](json& d) { d["accounts"]["Lumo_Games"]["facebook"] = "file:///etc/passwd"; }},
        {"accounts.Zany_Play_Barn.more", [](json& d) { d["accounts"]["Zany_Play_Barn"]["more"] = "https://a.example/x; rm -rf ~"; }},
        {"accounts.Zany_Play_Barn.privacy", [](json& d) { d["accounts"]["Zany_Play_Barn"]["privacy"] = "https:///nohost"; }},
        {"accounts.Pebble_Box.facebook", [](json& d) { d["accounts"]["Pebble_Box"].erase("facebook"); }},
        {"accounts.Pebble_Box.site", [](json& d) { d["accounts"]["Pebble_Box"]["site"] = "https://a.example"; }},
        {"accounts.Harbor_Play_Studio", [](json& d) { d["accounts"].erase("Harbor_Play_Studio"); }},
        {"accounts.Harbor_Play_Studio", [](json& d) { d["accounts"]["Harbor_Play_Studio"] = "https://a.example"; }},
        {"accounts.Mopsy_Parlor", [](json& d) { d["accounts"]["Mopsy_Parlor"] = d["accounts"]["Lumo_Games"]; }},
        {"store_id", [](json& d) { d["store_id"] = "com.example/../x"; }},
        {"store_id", [](json& d) { d["store_id"] = "sprinklekitchen"; }},
        {"store_id", [](json& d) { d["store_id"] = "com..example"; }},
        {"store_page", [](json& d) { d["store_page"] = "ftp://store.example/{store_id}"; }},
        {"store_page", [](json& d) { d.erase("store_page"); }},
        {"ads", [](json& d) { d["ads"] = json::array(); }},
        {"colour", [](json& d) { d["colour"] = "pink"; }},
        {"parental_gate", [](json& d) { d["parental_gate"] = "yes"; }},
        {"advert_manners", [](json& d) { d["advert_manners"] = true; }},
        {"advert_manners.interstitial_min_interval_s", [](json& d) { d["advert_manners"]["interstitial_min_interval_s"] = 0; }},
        {"advert_manners.interstitial_min_interval_s", [](json& d) { d["advert_manners"]["interstitial_min_interval_s"] = 1e9; }},
        {"advert_manners.interstitial_min_interval_s", [](json& d) { d["advert_manners"]["interstitial_min_interval_s"] = "120"; }},
        {"advert_manners.back_closes_adverts", [](json& d) { d["advert_manners"]["back_closes_adverts"] = 1; }},
        {"hint_wait_s", [](json& d) { d["hint_wait_s"] = 0; }},
        {"hint_wait_s", [](json& d) { d["hint_wait_s"] = 600; }},
        {"hint_wait_s", [](json& d) { d["hint_wait_s"] = "5"; }},
        {"tap_to_place", [](json& d) { d["tap_to_place"] = "on"; }},
        {"tap_to_place", [](json& d) { d["tap_to_place"] = 1; }},
        {"switch_scanning", [](json& d) { d["switch_scanning"] = "on"; }},
        {"scan_step_s", [](json& d) { d["scan_step_s"] = 0.5; }},
        {"scan_step_s", [](json& d) { d["scan_step_s"] = 4.5; }},
        {"scan_step_s", [](json& d) { d["scan_step_s"] = "1.5"; }},
        {"advert_manners.close_size", [](json& d) { d["advert_manners"]["close_size"] = 0.7; }},
        {"advert_manners.call_to_action_pages.Puddle_Pets", [](json& d) {
             // Once pages are given, each of the games needs one, so the error names the game left
             // out and not the one present. The doubled braces make the JSON library build an
             // object with one key.
             d["advert_manners"]["call_to_action_pages"] = {{"Bubble_Bakery", "https://store.example/details?id=b"}};
         }},
        {"advert_manners.call_to_action_pages.Bubble_Bakery", [](json& d) {
             // Both games have a page here, which leaves the scheme of the first as the one fault.
             d["advert_manners"]["call_to_action_pages"] = {{"Bubble_Bakery", "intent://x"}, {"Puddle_Pets", "https://a.example"}};
         }},
        {"advert_manners.call_to_action_pages.Moon_Cats", [](json& d) {
             // The pages of the studio's own games are missing here too, yet the message must name
             // Moon_Cats, so an unknown game has to be reported ahead of a missing one.
             d["advert_manners"]["call_to_action_pages"] = {{"Moon_Cats", "https://a.example"}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        json doc = shipped();
        c.spoil(doc);
        const std::string message = error_of(doc);
        // An accepted case ends the whole test, so the cases after it do not run.
        ASSERT_FALSE(message.empty()) << "accepted";
        // The colon after the key makes the match whole: an error at ads.banner does not satisfy a
        // case that expects ads.
        EXPECT_NE(message.find(std::string("settings.json: ") + c.key + ":"), std::string::npos) << message;
    }
}

TEST(Settings, TheSettingsForParentsAreOffWhenTheFileDoesNotGiveThem) {
    json doc = shipped();
    doc.erase("parental_gate");
    doc.erase("advert_manners");
    const game::Settings plain = game::parse_settings(doc, "settings.json", ads::studio_game_ids());
    EXPECT_FALSE(plain.parental_gate);
    // Zero is what an absent interval gives. The file may not write it: an explicit 0 is one of
    // the bad values above.
    EXPECT_EQ(plain.advert_manners.interstitial_min_interval_s, 0);
    EXPECT_FALSE(plain.advert_manners.back_closes_adverts);
    EXPECT_TRUE(plain.advert_manners.call_to_action_pages.empty());

    doc["parental_gate"] = true;
    // Replaces the whole group with a single key. Leaving out the pages altogether is allowed,
    // although a list that is given must cover each game.
    doc["advert_manners"] = {{"back_closes_adverts", true}};
    const game::Settings some = game::parse_settings(doc, "settings.json", ads::studio_game_ids());
    EXPECT_TRUE(some.parental_gate);
    EXPECT_TRUE(some.advert_manners.back_closes_adverts);
    EXPECT_EQ(some.advert_manners.interstitial_min_interval_s, 0) << "each manner on its own";
    EXPECT_TRUE(some.advert_manners.call_to_action_pages.empty());
}

TEST(Settings, TheHintWaitIsFiveSecondsUnlessTheFileSaysOtherwise) {
    json doc = shipped();
    doc.erase("hint_wait_s");
    EXPECT_EQ(game::parse_settings(doc, "settings.json", ads::studio_game_ids()).hint_wait_s, 5);
    // 2.5 has an exact binary form, so comparing with EXPECT_EQ is sound.
    doc["hint_wait_s"] = 2.5;
    EXPECT_EQ(game::parse_settings(doc, "settings.json", ads::studio_game_ids()).hint_wait_s, 2.5);
}

TEST(Settings, SwitchScanningIsOffAtASecondAndAHalfUnlessTheFileSaysOtherwise) {
    json doc = shipped();
    const game::Settings shipped_values = game::parse_settings(doc, "settings.json", ads::studio_game_ids());
    EXPECT_FALSE(shipped_values.switch_scanning);
    EXPECT_EQ(shipped_values.scan_step_s, 1.5);
    // Erasing a key that is not there does nothing, so this part holds whether or not the shipped
    // file gives the two settings.
    doc.erase("switch_scanning");
    doc.erase("scan_step_s");
    const game::Settings left_out = game::parse_settings(doc, "settings.json", ads::studio_game_ids());
    EXPECT_FALSE(left_out.switch_scanning);
    EXPECT_EQ(left_out.scan_step_s, 1.5);
    doc["switch_scanning"] = true;
    // Both values are accepted, while 0.5 and 4.5 are refused among the bad values above.
    for (const double step : {1.0, 4.0}) {
        doc["scan_step_s"] = step;
        const game::Settings set = game::parse_settings(doc, "settings.json", ads::studio_game_ids());
        EXPECT_TRUE(set.switch_scanning);
        EXPECT_EQ(set.scan_step_s, step);
    }
}

TEST(Settings, TapToPlaceIsOffUnlessTheFileSwitchesItOn) {
    json doc = shipped();
    // Checked apart from the default below, since the shipped file may state the setting itself.
    EXPECT_FALSE(game::parse_settings(doc, "settings.json", ads::studio_game_ids()).tap_to_place) << "as shipped";
    doc.erase("tap_to_place");
    EXPECT_FALSE(game::parse_settings(doc, "settings.json", ads::studio_game_ids()).tap_to_place);
    doc["tap_to_place"] = true;
    EXPECT_TRUE(game::parse_settings(doc, "settings.json", ads::studio_game_ids()).tap_to_place);
}

TEST(Settings, ThePlayButtonPagesAreThoseOfTheGamesHandedIn) {
    // Moon_Cats is refused when the studio's list is handed in, so its being accepted here shows
    // that the names come from the argument and not from a fixed list.
    const std::string_view two_games[] = {"Moon_Cats", "Puddle_Pets"};
    json doc = shipped();
    doc["advert_manners"]["call_to_action_pages"] = {{"Moon_Cats", "https://a.example/moon"},
                                                     {"Puddle_Pets", "https://a.example/puddle"}};
    const game::Settings s = game::parse_settings(doc, "settings.json", two_games);
    const std::map<std::string, std::string> pages = {{"Moon_Cats", "https://a.example/moon"},
                                                      {"Puddle_Pets", "https://a.example/puddle"}};
    EXPECT_EQ(s.advert_manners.call_to_action_pages, pages);

    doc["advert_manners"]["call_to_action_pages"].erase("Moon_Cats");
    try {
        game::parse_settings(doc, "settings.json", two_games);
        // This records a failure without throwing, so the catch below does not swallow it.
        ADD_FAILURE() << "a game handed in without its page was accepted";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("call_to_action_pages.Moon_Cats"), std::string::npos) << e.what();
    }
}

TEST(Settings, TheStorePageGetsTheStoreId) {
    json doc = shipped();
    doc["store_id"] = "com.example.other_game";
    // The market scheme is accepted for the store page, where the bad values above have ftp
    // refused. The placeholder takes the store id from the same document.
    doc["store_page"] = "market://details?id={store_id}";
    EXPECT_EQ(game::parse_settings(doc, "s", ads::studio_game_ids()).store_page, "market://details?id=com.example.other_game");
}

TEST(Settings, AFileThatCannotBeReadOrParsedNamesItself) {
    testing_support::TempDir dir;
    const auto fifo = dir.path() / "pipe.json", zeros = dir.path() / "zeros.json";
    // Opening a pipe for reading in the plain way waits for a writer, and none comes here, so a
    // loader that did so would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Reading this to its end would not finish. The link also shows that the loader judges what a
    // path leads to: the message must speak of a device.
    std::filesystem::create_symlink("/dev/zero", zeros);
    struct Case {
        const char* why;
        std::filesystem::path file;
        const char* says;
    };
    // The NUL case appends to text that is valid on its own, so a reader that stopped at the NUL
    // would accept it. Its string is built with an explicit length of 2, as the literal would
    // otherwise end at the NUL and add nothing.
    const Case cases[] = {
        {"missing", dir.path() / "none.json", "cannot be read"},
        {"not JSON", dir.write("broken.json", "{\"store_id\": "), "not valid JSON"},
        {"not an object", dir.write("list.json", "[1, 2]"), "must be a JSON object"},
        {"a pipe with no writer", fifo, "is a pipe, not a file"},
        {"endless zeros", zeros, "is a device or a socket, not a file"},
        {"a folder", dir.path(), "is a folder, not a file"},
        {"text after a NUL", dir.write("nul.json", shipped_text() + std::string("\0{", 2)), "holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            game::load_settings(c.file, ads::studio_game_ids());
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            const std::string m = e.what();
            // The full path must appear as well as the reason, so that the message alone tells
            // which file to mend.
            EXPECT_NE(m.find(c.file.string()), std::string::npos) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
        }
    }
}

// These faults are made in the raw text, and each message must be short, printable and placed at
// the right key, however long or odd the input.
TEST(Settings, ABadFileIsAnErrorNamingTheFileAndTheKeyAndShowingTheValueShort) {
    // One character, but three bytes in UTF-8.
    const std::string ellipsis = "\u2026";
    struct Case {
        const char* why;
        // Each text must stay within the 64 KiB the loader reads, or the size error comes first.
        // The deepest nesting takes 60000 bytes of the 65536, which leaves the shipped file
        // roughly 5500.
        std::string text;
        // List positions count from 0, so the third element of extra in ads is ads.extra[2].
        std::string key;   // the JSON path the message names
        std::string says;  // what else it must say, the echoed value as it is shown
    };
    // The numbers 1e400, -1e400 and 1e999 lie beyond the largest double, about 1.8e308, so parsing
    // itself fails on them. An unknown key's name is cut at 60 characters like a value, and a
    // control character in it is shown as an escape such as \x1b. The path of the cut-off nesting
    // stops after 40 steps: extra and 39 times [0].
    const Case cases[] = {
        {"a number too big for a double", shipped_with("\"e79a8fa358a706f72633c89f4d962ab5\"", "1e400"), "ads.interstitial",
         "not valid JSON: number overflow parsing \"1e400\""},
        {"a negative one in a link", shipped_with("\"https://lumogames.example/privacy-policy\"", "-1e400"),
         "accounts.Lumo_Games.privacy", "number overflow"},
        {"one inside a list of a setting the game does not know", shipped_with("\"ads\": {", "\"ads\": {\"extra\": [1, 2, 1e999],"),
         "ads.extra[2]", "number overflow"},
        {"a unit given twice", shipped_with("\"banner\": \"cf6a670f49774620dad27afd8c2337c6\",",
                                            "\"banner\": \"cf6a670f49774620dad27afd8c2337c6\", \"banner\": \"cf6a670f49774620dad27afd8c2337c6\","),
         "ads.banner", "given twice"},
        {"the store id given twice", shipped_with("\"store_page\"", "\"store_id\": \"com.example.other\", \"store_page\""), "store_id",
         "given twice"},
        {"an account given twice", shipped_with("\"Zany_Play_Barn\": {", "\"Lumo_Games\": {}, \"Zany_Play_Barn\": {"),
         "accounts.Lumo_Games", "given twice"},
        {"a link given twice", shipped_with("\"Pebble_Box\": {", "\"Pebble_Box\": {\"more\": \"https://a.example\","),
         "accounts.Pebble_Box.more", "given twice"},
        {"a key given twice deep in a setting the game does not know",
         shipped_with("\"ads\": {", "\"ads\": {\"extra\": [{\"a\": 1}, {\"a\": 1, \"a\": 1}],"), "ads.extra[1].a", "given twice"},
        {"a missing comma", shipped_with("\"8114fe47f7a0c394a75894b3b65f5acd\",", "\"8114fe47f7a0c394a75894b3b65f5acd\""),
         "ads.rewarded", "not valid JSON"},
        {"a raw control character in a text", shipped_with("sprinklekitchen", "sprinkle\x1bkitchen"), "store_id", "control character"},
        {"cut off before any key", "{", "(top)", "not valid JSON"},
        {"a runaway text", "{\"store_id\": \"com." + std::string(60000, 'x'), "store_id",
         "\"\\\"com." + std::string(55, 'x') + ellipsis + "\""},
        {"a long store id", shipped_with("\"com.example.sprinklekitchen\"", "\"com.example/" + std::string(5000, 'a') + "\""), "store_id",
         "\"com.example/" + std::string(48, 'a') + ellipsis + "\" is not an application id"},
        {"a long store page", shipped_with("\"https://store.example/details?id={store_id}\"", "\"ftp://" + std::string(5000, 'p') + "\""),
         "store_page", "\"ftp://" + std::string(54, 'p') + ellipsis + "\" is not an address"},
        {"a long link", shipped_with("\"https://lumogames.example/privacy-policy\"", "\"https://a.example/" + std::string(3000, 'a') + "\""),
         "accounts.Lumo_Games.privacy", "\"https://a.example/" + std::string(42, 'a') + ellipsis + "\" is not an address"},
        {"a long unit", shipped_with("\"cf6a670f49774620dad27afd8c2337c6\"", "\"" + std::string(5000, 'f') + "\""), "ads.banner",
         "\"" + std::string(60, 'f') + ellipsis + "\" is not an advert unit id"},
        {"an unknown key with a terminal escape", shipped_with("\"ads\": {", "\"ads\": {\"\\u001b[2Jcolour\": \"pink\","),
         "ads.\\x1b[2Jcolour", "not a setting of the game"},
        {"nested thousands deep", shipped_with("\"ads\": {", "\"extra\": " + std::string(30000, '[') + std::string(30000, ']') + ", \"ads\": {"),
         "extra", "not a setting of the game"},
        {"nested thousands deep and cut off", "{\"extra\": " + std::string(30000, '['), "extra" + repeated("[0]", 39) + ellipsis,
         "not valid JSON"},
        {"a long unknown account", shipped_with("\"accounts\": {", "\"accounts\": {\"" + std::string(5000, 'Z') + "\": {},"),
         "accounts." + std::string(60, 'Z') + ellipsis, "not a publisher account"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto file = dir.write("settings.json", c.text);
        const std::string message = load_error_of(file);
        ASSERT_FALSE(message.empty()) << "accepted";
        // Anchored at the start, so the order is fixed: file, key, then reason.
        EXPECT_TRUE(message.starts_with(file.string() + ": " + c.key + ": ")) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // The bound holds for inputs of up to some 60000 characters, and it counts the temporary
        // file's path too.
        EXPECT_LT(message.size(), 400u) << message;
        // The cast matters: where char is signed, the bytes of the ellipsis are negative and would
        // count as below 0x20. Line breaks and tabs are refused along with the escape character.
        EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
            << message;
    }
}

TEST(Settings, TheFileIsReadNoFurtherThan64KiB) {
    const std::size_t limit = 64 * 1024;
    const std::string text = shipped_text();
    testing_support::TempDir dir;
    // Spaces after the document are valid JSON, so the size is all that changes. The shipped file
    // must be smaller than the limit, as the subtraction is unsigned and would wrap round to a
    // huge count.
    const auto at_limit = dir.write("at-limit.json", text + std::string(limit - text.size(), ' '));
    EXPECT_EQ(game::load_settings(at_limit, ads::studio_game_ids()).store_id, "com.example.sprinklekitchen");

    // One byte more than the file above, 65537 in all, so the two together fix the limit exactly.
    const auto over = dir.write("over.json", text + std::string(limit + 1 - text.size(), ' '));
    const std::string message = load_error_of(over);
    // The message gives the reason straight after the file, with no key between them, as the fault
    // is in the file as a whole.
    EXPECT_TRUE(message.starts_with(over.string() + ": larger than 64 KiB")) << message;
}
