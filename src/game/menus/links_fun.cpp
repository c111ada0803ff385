/*
 * Turns the account chosen in the scene into three link texts as the component starts. The enum
 * value picks a row in a table, and that row's name is the key into the settings.
 */
#include "game/menus/links_fun.h"

#include <array>

#include "game/settings.h"

namespace game {
namespace {

using Account = Links_Fun::SelectAccount;

struct AccountName {
    std::string_view name;
    bool linked;  // Mopsy_Parlor and Mopsy_Atelier have no links of their own
};

// Must keep the order of SelectAccount, whose value is the index here: Lumo_Games is 4, so it
// stands fifth.
constexpr std::array<AccountName, 8> accounts{{
    {"Pebble_Box", true},
    {"Mopsy_Oven_Games", true},
    {"Harbor_Play_Studio", true},
    {"North_Players_hub", true},
    {"Lumo_Games", true},
    {"Mopsy_Parlor", false},
    {"Mopsy_Atelier", false},
    {"Zany_Play_Barn", true},
}};

}  // namespace

const AccountLinks* links_of(const Settings& settings, Account account) {
    const auto index = static_cast<std::size_t>(account);
    // The cast turns a negative value into a huge index, so this one bound check catches both
    // ends.
    if (index >= accounts.size() || !accounts[index].linked) return nullptr;
    return settings.account(accounts[index].name);
}

void Links_Fun::fields(stage::Fields& f) {
    f.text("more", more);
    f.text("privacy", privacy);
    f.text("facebook", facebook);
    std::vector<std::string_view> names;
    for (const AccountName& a : accounts) names.push_back(a.name);
    f.choice("currentAccount", currentAccount, names);
}

void Links_Fun::start() { account_links(); }

void Links_Fun::account_links() {
    const AccountLinks* links = links_of(settings_, currentAccount);
    if (!links) return;
    more = links->more;
    privacy = links->privacy;
    facebook = links->facebook;
}

}  // namespace game
