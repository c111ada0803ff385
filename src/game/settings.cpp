#include "game/settings.h"

#include "stage/outside_address.h"
#include "stage/printable_text.h"
#include "stage/regular_file.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

constexpr std::size_t max_text_length = 256;
// The shipped file is under two kilobytes; a file far bigger is the wrong file, not settings.
constexpr std::size_t max_file_bytes = 64 * 1024;
// A key's JSON path in a message; the game's own are under forty characters.
constexpr std::size_t max_path_length = 120;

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

// A value of the file as an error message shows it: quoted, escaped and cut short.
std::string shown_value(std::string_view value) { return "\"" + stage::printable_text(value) + "\""; }

// The JSON path of a key below `key`; a name from the file is escaped and cut short, so the
// path itself cannot carry control characters or a whole file into the message.
std::string join(const std::string& key, std::string_view name) {
    const std::string shown = stage::printable_text(name);
    return key.empty() ? shown : key + "." + shown;
}

[[noreturn]] void fail_at(const std::string& source, const std::string& key, const std::string& why) {
    throw SettingsError(source + ": " + (key.empty() ? "(top)" : key) + ": " + why);
}

class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void fail(const std::string& key, const std::string& why) const { fail_at(source_, key, why); }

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
            fail(key, shown_value(value) + " is not an address the game may open (https:// or market://, no spaces)");
        return value;
    }

    std::string ad_unit(const json& parent, const std::string& name, const std::string& key) const {
        std::string value = text(parent, name, key);
        if (!valid_ad_unit(value)) fail(key, shown_value(value) + " is not an advert unit id (32 lowercase hexadecimal digits)");
        return value;
    }

    // A true or false that the file may leave out (then false).
    bool flag(const json& parent, const std::string& name, const std::string& key) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return false;
        if (!it->is_boolean()) fail(key, "must be true or false");
        return it->get<bool>();
    }

    // A number of seconds from lo to hi that the file may leave out (then 0).
    double seconds(const json& parent, const std::string& name, const std::string& key, double lo, double hi) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return 0;
        if (!it->is_number()) fail(key, "must be a number of seconds");
        const double v = it->get<double>();
        if (!(v >= lo && v <= hi)) fail(key, "must be from " + std::to_string(static_cast<int>(lo)) + " to " +
                                                 std::to_string(static_cast<int>(hi)) + " seconds");
        return v;
    }

    std::string short_text(const json& parent, const std::string& name, const std::string& key) const {
        std::string value = text(parent, name, key, false);
        if (value.size() > max_text_length) fail(key, "longer than " + std::to_string(max_text_length) + " characters");
        return value;
    }

private:
    std::string source_;
};

AccountLinks read_account(const Reader& r, const json& accounts, const std::string& name) {
    const std::string key = join("accounts", name);
    const json& o = r.object(accounts, name, key);
    r.only(o, key, {"more", "privacy", "facebook"});
    return {r.address(o, "more", join(key, "more")), r.address(o, "privacy", join(key, "privacy")),
            r.address(o, "facebook", join(key, "facebook"))};
}

// Builds the document from the parser's events the way nlohmann's own builder does, while
// knowing the JSON path it is at: a fault the parser finds (a number too big for a double, a
// stray character) is reported at its key, and a key given twice is an error instead of the
// last one silently winning.
class DocumentBuilder final : public nlohmann::json_sax<json> {
public:
    explicit DocumentBuilder(std::string source) : source_(std::move(source)) {}

    json take() { return std::move(root_); }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Level& level = levels_.back();
        level.key = std::move(name);
        level.keyed = true;
        if (level.value->contains(level.key)) fail_at(source_, path(), "given twice; give each setting once");
        return true;
    }

    bool parse_error(std::size_t, const std::string& last_token, const json::exception& e) override {
        std::string why = e.what();
        // The library's own words, without its "[json.exception.parse_error.101] " tag, and with the
        // text it last read (all of a runaway string, perhaps) shown as any echoed value is.
        if (const auto tag_end = why.find("] "); why.starts_with("[json.exception.") && tag_end != std::string::npos)
            why.erase(0, tag_end + 2);
        if (const auto at = why.find("'" + last_token + "'"); !last_token.empty() && at != std::string::npos)
            why.replace(at, last_token.size() + 2, shown_value(last_token));
        fail_at(source_, path(), "not valid JSON: " + why);
    }

private:
    struct Level {
        json* value;         // the object or array being read
        std::string key;     // in an object, the key last read
        bool keyed = false;  // whether it has read one yet
    };

    // Where the parser is: the key or item being read in every open object and array, cut short
    // for a document nested thousands deep.
    std::string path() const {
        std::string out;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            if (out.size() > max_path_length) return out + "\u2026";
            const Level& level = levels_[i];
            if (level.value->is_object()) {
                if (level.keyed) out = join(out, level.key);
            } else {
                // An open child is already the array's last item; a value being read is not in it yet.
                const std::size_t item = level.value->size() - (i + 1 < levels_.size() ? 1 : 0);
                out += "[" + std::to_string(item) + "]";
            }
        }
        return out;
    }

    json* place(json value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& level = levels_.back();
        if (level.value->is_object()) return &((*level.value)[level.key] = std::move(value));
        level.value->push_back(std::move(value));
        return &level.value->back();
    }

    bool add(json value) {
        place(std::move(value));
        return true;
    }

    // Pointers into open levels stay valid: only the innermost level ever grows.
    bool open(json empty) {
        levels_.push_back({place(std::move(empty)), {}});
        return true;
    }

    bool close() {
        levels_.pop_back();
        return true;
    }

    std::string source_;
    json root_;
    std::vector<Level> levels_;
};

json parse_document(const std::string& text, const std::string& source) {
    if (const auto nul = stage::first_nul(text)) fail_at(source, "", stage::nul_fault(*nul));
    DocumentBuilder builder(source);
    json::sax_parse(text, &builder);  // every fault throws from the builder
    return builder.take();
}

// The file's text, when it is a regular file no bigger than a settings file can be.
std::string read_file(const std::filesystem::path& file) {
    stage::RegularFile f = stage::read_regular_file(file, max_file_bytes);
    switch (f.fault) {
        case stage::RegularFile::Fault::None: return std::move(f.text);
        case stage::RegularFile::Fault::TooBig:
            throw SettingsError(file.string() + ": larger than " + stage::size_limit_text(max_file_bytes) +
                                ", far more than any settings file; is it the right file?");
        case stage::RegularFile::Fault::Missing: throw SettingsError(file.string() + ": cannot be read (no such file)");
        default: throw SettingsError(file.string() + ": " + f.why);
    }
}

}  // namespace

bool valid_ad_unit(std::string_view unit) { return unit.size() == 32 && std::all_of(unit.begin(), unit.end(), is_lower_hex); }

const AccountLinks* Settings::account(std::string_view name) const {
    const auto it = accounts.find(std::string(name));
    return it == accounts.end() ? nullptr : &it->second;
}

AdvertManners read_manners(const Reader& r, const json& doc, std::span<const std::string_view> games) {
    AdvertManners m;
    if (!doc.contains("advert_manners")) return m;
    const json& o = r.object(doc, "advert_manners", "advert_manners");
    r.only(o, "advert_manners", {"interstitial_min_interval_s", "back_closes_adverts", "call_to_action_pages"});
    // Up to an hour: a longer pause between adverts is better said by having none.
    m.interstitial_min_interval_s =
        r.seconds(o, "interstitial_min_interval_s", "advert_manners.interstitial_min_interval_s", 1, 3600);
    m.back_closes_adverts = r.flag(o, "back_closes_adverts", "advert_manners.back_closes_adverts");
    if (!o.contains("call_to_action_pages")) return m;
    const std::string key = "advert_manners.call_to_action_pages";
    const json& pages = r.object(o, "call_to_action_pages", key);
    for (const auto& [name, value] : pages.items())
        if (std::find(games.begin(), games.end(), name) == games.end()) r.fail(join(key, name), "not a game the adverts show");
    for (std::string_view game : games)
        m.call_to_action_pages[std::string(game)] = r.address(pages, std::string(game), join(key, game));
    return m;
}

Settings parse_settings(const json& doc, const std::string& source, std::span<const std::string_view> advertised_games) {
    const Reader r(source);
    if (!doc.is_object()) r.fail("", "the settings must be a JSON object");
    r.only(doc, "", {"store_id", "store_page", "accounts", "ads", "parental_gate", "advert_manners", "hint_wait_s", "tap_to_place",
                    "switch_scanning", "scan_step_s"});

    Settings s;
    s.store_id = r.text(doc, "store_id", "store_id");
    if (!valid_store_id(s.store_id))
        r.fail("store_id", shown_value(s.store_id) + " is not an application id (words of letters, digits and _ joined by dots)");

    // The page names the store id through {store_id}; the id's own characters cannot break the address.
    std::string page = r.text(doc, "store_page", "store_page");
    for (std::size_t at = page.find("{store_id}"); at != std::string::npos; at = page.find("{store_id}", at + s.store_id.size()))
        page.replace(at, std::string_view("{store_id}").size(), s.store_id);
    if (!stage::openable_address(page)) r.fail("store_page", shown_value(page) + " is not an address the game may open (https:// or market://)");
    s.store_page = page;

    const json& accounts = r.object(doc, "accounts", "accounts");
    for (const auto& [name, value] : accounts.items())
        if (std::find(std::begin(linked_accounts), std::end(linked_accounts), name) == std::end(linked_accounts))
            r.fail(join("accounts", name), "not a publisher account with links");
    for (std::string_view name : linked_accounts) s.accounts[std::string(name)] = read_account(r, accounts, std::string(name));

    const json& ads = r.object(doc, "ads", "ads");
    r.only(ads, "ads", {"banner", "interstitial", "rewarded", "rewarded_keywords", "rewarded_customer_id", "rewarded_location"});
    s.ads.banner = r.ad_unit(ads, "banner", "ads.banner");
    s.ads.interstitial = r.ad_unit(ads, "interstitial", "ads.interstitial");
    s.ads.rewarded = r.ad_unit(ads, "rewarded", "ads.rewarded");
    s.ads.rewarded_keywords = r.short_text(ads, "rewarded_keywords", "ads.rewarded_keywords");
    s.ads.rewarded_customer_id = r.short_text(ads, "rewarded_customer_id", "ads.rewarded_customer_id");
    s.ads.rewarded_location = r.short_text(ads, "rewarded_location", "ads.rewarded_location");

    s.parental_gate = r.flag(doc, "parental_gate", "parental_gate");
    s.advert_manners = read_manners(r, doc, advertised_games);
    if (doc.contains("hint_wait_s")) s.hint_wait_s = r.seconds(doc, "hint_wait_s", "hint_wait_s", 1, 60);
    s.tap_to_place = r.flag(doc, "tap_to_place", "tap_to_place");
    if (doc.contains("switch_scanning")) s.switch_scanning = r.flag(doc, "switch_scanning", "switch_scanning");
    if (doc.contains("scan_step_s")) s.scan_step_s = r.seconds(doc, "scan_step_s", "scan_step_s", 1, 4);
    return s;
}

Settings load_settings(const std::filesystem::path& file, std::span<const std::string_view> advertised_games) {
    const std::string source = file.string();
    return parse_settings(parse_document(read_file(file), source), source, advertised_games);
}

}  // namespace game
