#pragma once

#include <string>
#include <string_view>

#include "stage/component.h"

namespace game {

struct AccountLinks;
struct Settings;

// The outside links of one publisher account: its more-games page, its privacy page and its
// social page. The pause menu's social button reads facebook.
class Links_Fun final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Links_Fun";

    enum class SelectAccount {
        Pebble_Box,
        Mopsy_Oven_Games,
        Harbor_Play_Studio,
        North_Players_hub,
        Lumo_Games,
        Mopsy_Parlor,
        Mopsy_Atelier,
        Zany_Play_Barn,
    };

    explicit Links_Fun(const Settings& settings) : settings_(settings) {}

    void fields(stage::Fields& f) override;
    void start() override;

    // Fills more, privacy and facebook from currentAccount; an account without links of its
    // own leaves them as they are.
    void account_links();

    std::string more;
    std::string privacy;
    std::string facebook;
    SelectAccount currentAccount = SelectAccount::Pebble_Box;

private:
    const Settings& settings_;
};

// The links of an account from the settings; nullptr for an account that has none.
const AccountLinks* links_of(const Settings& settings, Links_Fun::SelectAccount account);

}  // namespace game
