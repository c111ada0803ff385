#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/content.h"
#include "game/settings.h"
#include "stage/outside_address.h"
#include "support/fixture.h"

using game::SettingsError;
using nlohmann::json;

namespace {

json shipped() {
    std::ifstream in(app::default_content_paths().assets / "settings.json");
    return json::parse(in);
}

// The message of the error that parsing `doc` throws; empty when it parses.
std::string error_of(const json& doc) {
    try {
        game::parse_settings(doc, "settings.json");
    } catch (const SettingsError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(Settings, TheShippedFileIsValid) {
    const game::Settings s = game::load_settings(app::default_content_paths().assets / "settings.json");
    EXPECT_EQ(s.store_page.find("{store_id}"), std::string::npos);
    EXPECT_NE(s.store_page.find(s.store_id), std::string::npos);
    for (std::string_view name : game::linked_accounts) {
        SCOPED_TRACE(name);
        const game::AccountLinks* links = s.account(name);
        ASSERT_NE(links, nullptr);
        for (const std::string* a : {&links->more, &links->privacy, &links->facebook}) EXPECT_TRUE(stage::openable_address(*a)) << *a;
    }
    EXPECT_EQ(s.account("Mopsy_Parlor"), nullptr);
    for (const std::string* unit : {&s.ads.banner, &s.ads.interstitial, &s.ads.rewarded}) EXPECT_TRUE(game::valid_ad_unit(*unit));
    EXPECT_NE(s.ads.banner, s.ads.interstitial);
}

TEST(Settings, ABadValueIsAnErrorNamingItsKey) {
    struct Case {
        const char* key;  // expected in the message
        std::function<void(json&)> spoil;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        json doc = shipped();
        c.spoil(doc);
        const std::string message = error_of(doc);
        ASSERT_FALSE(message.empty()) << "accepted";
        EXPECT_NE(message.find(std::string("settings.json: ") + c.key + ":"), std::string::npos) << message;
    }
}

TEST(Settings, TheStorePageGetsTheStoreId) {
    json doc = shipped();
    doc["store_id"] = "com.example.other_game";
    doc["store_page"] = "market://details?id={store_id}";
    EXPECT_EQ(game::parse_settings(doc, "s").store_page, "market://details?id=com.example.other_game");
}

TEST(Settings, AFileThatCannotBeReadOrParsedNamesItself) {
    testing_support::TempDir dir;
    struct Case {
        const char* why;
        std::filesystem::path file;
        const char* says;
    };
    const Case cases[] = {
        {"missing", dir.path() / "none.json", "cannot be read"},
        {"not JSON", dir.write("broken.json", "{\"store_id\": "), "not valid JSON"},
        {"not an object", dir.write("list.json", "[1, 2]"), "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            game::load_settings(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.file.string()), std::string::npos) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
        }
    }
}
