#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The three outside links of one publisher account.
struct AccountLinks {
    std::string more;      // the account's more-games page
    std::string privacy;   // its privacy page
    std::string facebook;  // its social page
};

// The advert units and the fixed values a rewarded request carries.
struct AdSettings {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
    std::string rewarded_keywords;
    std::string rewarded_customer_id;
    std::string rewarded_location;
};

// How the adverts behave with a child in front of them; a settings file without the block
// (or without one of its keys) leaves that manner off.
struct AdvertManners {
    double interstitial_min_interval_s = 0;  // at most one interstitial in so many seconds of play; 0: no limit
    bool back_closes_adverts = false;        // the back key closes a full-screen advert
    // Where an advert's play button leads (through the grown-up gate), by the advertised game's
    // id; none: the button does nothing.
    std::map<std::string, std::string> call_to_action_pages;
};

// The product's settings (assets/settings.json or --settings FILE): everything that differs
// between the studio's builds of the game rather than between its scenes.
struct Settings {
    std::string store_id;                         // e.g. com.example.sprinklekitchen
    std::string store_page;                       // with {store_id} already filled in
    std::map<std::string, AccountLinks> accounts;  // by SelectAccount name
    AdSettings ads;
    // A grown-up's check before any outside address opens and before the consent answer is
    // given or revoked; off when the file does not say.
    bool parental_gate = false;
    AdvertManners advert_manners;
    // How long a child may wait without the recipe moving on before the hint hand shows the
    // next step.
    double hint_wait_s = 5;
    // How the game starts: a tap lifts a thing to drag and a tap on its place puts it there, and
    // a finger held still rubs or stirs (the player may switch it while playing); off when the
    // file does not say.
    bool tap_to_place = false;
    // Play by one switch: the highlight moves on through what the screen offers by itself every
    // scan_step_s seconds (1 to 4) and the switch (Space or Enter) chooses. Off, the highlight
    // moves only by the keys or a gamepad. Both are read at every frame, so a grown-up may change
    // them while the game runs.
    bool switch_scanning = false;
    double scan_step_s = 1.5;

    // The links of an account by its name; nullptr for an account without links.
    const AccountLinks* account(std::string_view name) const;
};

// A settings file that cannot be used; the message names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The publisher accounts that have links, in SelectAccount order; every one must be in the file.
inline constexpr std::string_view linked_accounts[] = {"Pebble_Box",         "Mopsy_Oven_Games", "Harbor_Play_Studio",
                                                       "North_Players_hub", "Lumo_Games",       "Zany_Play_Barn"};

// Reads and checks every value; the first bad one throws SettingsError naming its key.
// advertised_games: the ids of the games the adverts show, which the advert manners' pages
// are keyed by (the advertising network's own list, handed in by whoever runs the game).
Settings parse_settings(const nlohmann::json& document, const std::string& source,
                        std::span<const std::string_view> advertised_games);
Settings load_settings(const std::filesystem::path& file, std::span<const std::string_view> advertised_games);

// Whether a text is an advert unit identifier: 32 lowercase hexadecimal digits.
bool valid_ad_unit(std::string_view unit);

}  // namespace game
