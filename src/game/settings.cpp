#include "game/settings.h"

#include "stage/outside_address.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

constexpr std::size_t max_text_length = 256;

bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_control(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// An Android-style application id: dot-separated words of letters, digits and underscores.
bool valid_store_id(std::string_view id) {
    int words = 0;
    std::size_t start = 0;
    while (start <= id.size()) {
        const auto dot = std::min(id.find('.', start), id.size());
        const std::string_view word = id.substr(start, dot - start);
        if (word.empty() || !is_alpha(word.front()) ||
            !std::all_of(word.begin(), word.end(), [](char c) { return is_alpha(c) || is_digit(c) || c == '_'; }))
            return false;
        ++words;
        start = dot + 1;
    }
    return words >= 2;
}

class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void fail(const std::string& key, const std::string& why) const {
        throw SettingsError(source_ + ": " + key + ": " + why);
    }

    const json& object(const json& parent, const std::string& name, const std::string& key) const {
        const auto it = parent.find(name);
        if (it == parent.end()) fail(key, "missing");
        if (!it->is_object()) fail(key, "must be an object");
        return *it;
    }

    // Every key of an object must be one the game reads: a misspelt key is an error, not a default.
    void only(const json& o, const std::string& key, std::initializer_list<std::string_view> names) const {
        for (const auto& [name, value] : o.items())
            if (std::find(names.begin(), names.end(), name) == names.end())
                fail(join(key, name), "not a setting of the game");
    }

    std::string text(const json& parent, const std::string& name, const std::string& key, bool required = true) const {
        const auto it = parent.find(name);
        if (it == parent.end()) {
            if (required) fail(key, "missing");
            return {};
        }
        if (!it->is_string()) fail(key, "must be a text");
        std::string value = it->get<std::string>();
        if (std::any_of(value.begin(), value.end(), is_control)) fail(key, "must not hold control characters");
        return value;
    }

    std::string address(const json& parent, const std::string& name, const std::string& key) const {
        std::string value = text(parent, name, key);
        if (!stage::openable_address(value))
            fail(key, "\"" + value + "\" is not an address the game may open (https:// or market://, no spaces)");
        return value;
    }

    std::string ad_unit(const json& parent, const std::string& name, const std::string& key) const {
        std::string value = text(parent, name, key);
        if (!valid_ad_unit(value)) fail(key, "\"" + value + "\" is not an advert unit id (32 lowercase hexadecimal digits)");
        return value;
    }

    std::string short_text(const json& parent, const std::string& name, const std::string& key) const {
        std::string value = text(parent, name, key, false);
        if (value.size() > max_text_length) fail(key, "longer than " + std::to_string(max_text_length) + " characters");
        return value;
    }

    static std::string join(const std::string& key, std::string_view name) {
        return key.empty() ? std::string(name) : key + "." + std::string(name);
    }

private:
    std::string source_;
};

AccountLinks read_account(const Reader& r, const json& accounts, const std::string& name) {
    const std::string key = Reader::join("accounts", name);
    const json& o = r.object(accounts, name, key);
    r.only(o, key, {"more", "privacy", "facebook"});
    return {r.address(o, "more", Reader::join(key, "more")), r.address(o, "privacy", Reader::join(key, "privacy")),
            r.address(o, "facebook", Reader::join(key, "facebook"))};
}

}  // namespace

bool valid_ad_unit(std::string_view unit) { return unit.size() == 32 && std::all_of(unit.begin(), unit.end(), is_lower_hex); }

const AccountLinks* Settings::account(std::string_view name) const {
    const auto it = accounts.find(std::string(name));
    return it == accounts.end() ? nullptr : &it->second;
}

Settings parse_settings(const json& doc, const std::string& source) {
    const Reader r(source);
    if (!doc.is_object()) r.fail("(top)", "the settings must be a JSON object");
    r.only(doc, "", {"store_id", "store_page", "accounts", "ads"});

    Settings s;
    s.store_id = r.text(doc, "store_id", "store_id");
    if (!valid_store_id(s.store_id))
        r.fail("store_id", "\"" + s.store_id + "\" is not an application id (words of letters, digits and _ joined by dots)");

    // The page names the store id through {store_id}; the id's own characters cannot break the address.
    std::string page = r.text(doc, "store_page", "store_page");
    for (std::size_t at = page.find("{store_id}"); at != std::string::npos; at = page.find("{store_id}", at + s.store_id.size()))
        page.replace(at, std::string_view("{store_id}").size(), s.store_id);
    if (!stage::openable_address(page)) r.fail("store_page", "\"" + page + "\" is not an address the game may open (https:// or market://)");
    s.store_page = page;

    const json& accounts = r.object(doc, "accounts", "accounts");
    for (const auto& [name, value] : accounts.items())
        if (std::find(std::begin(linked_accounts), std::end(linked_accounts), name) == std::end(linked_accounts))
            r.fail(Reader::join("accounts", name), "not a publisher account with links");
    for (std::string_view name : linked_accounts) s.accounts[std::string(name)] = read_account(r, accounts, std::string(name));

    const json& ads = r.object(doc, "ads", "ads");
    r.only(ads, "ads", {"banner", "interstitial", "rewarded", "rewarded_keywords", "rewarded_customer_id", "rewarded_location"});
    s.ads.banner = r.ad_unit(ads, "banner", "ads.banner");
    s.ads.interstitial = r.ad_unit(ads, "interstitial", "ads.interstitial");
    s.ads.rewarded = r.ad_unit(ads, "rewarded", "ads.rewarded");
    s.ads.rewarded_keywords = r.short_text(ads, "rewarded_keywords", "ads.rewarded_keywords");
    s.ads.rewarded_customer_id = r.short_text(ads, "rewarded_customer_id", "ads.rewarded_customer_id");
    s.ads.rewarded_location = r.short_text(ads, "rewarded_location", "ads.rewarded_location");
    return s;
}

Settings load_settings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw SettingsError(file.string() + ": not valid JSON (" + e.what() + ")");
    }
    return parse_settings(doc, file.string());
}

}  // namespace game
