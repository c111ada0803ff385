/*
 * Checks which web addresses a Links_Fun component holds once its scene has started. links_for
 * builds a one-object scene around an account name and hands back the component, whose fields the
 * tests compare with the settings or with the scene's own values. An account with links overrides
 * the scene, one without leaves it alone, and an unknown one stops the start with an error.
 */
#include <gtest/gtest.h>

#include "game/menus/links_fun.h"
#include "game/settings.h"
#include "stage/errors.h"
#include "stage/stage.h"
#include "support/fixture.h"

using game::Links_Fun;
using testing_support::SceneGame;

namespace {

// A scene whose Links_Fun starts with addresses of its own and the given account.
Links_Fun& links_for(std::unique_ptr<SceneGame>& game, const std::string& account) {
    // The account is pasted into the JSON unescaped, so it must not contain a quote or a
    // backslash.
    game = std::make_unique<SceneGame>(R"({"index": 0, "back": "none", "objects": [{"name": "Links", "components": [
        {"type": "Links_Fun", "fields": {"currentAccount": ")" + account + R"(",
         "more": "scene more", "privacy": "scene privacy", "facebook": "scene social"}}]}]})",
                                       "", true);
    // The component belongs to the game now held by the caller's pointer, so this reference is
    // good only as long as that game lives.
    return *(*game)->find("Links").get_component<Links_Fun>();
}

}  // namespace

TEST(Links_Fun, AtStartTheAccountsLinksReplaceTheScenesOnesUnlessItHasNone) {
    const game::Settings settings = testing_support::test_settings();
    struct Case {
        const char* account;
        bool linked;
    };
    const Case cases[] = {
        {"Pebble_Box", true}, {"Mopsy_Oven_Games", true}, {"Harbor_Play_Studio", true}, {"North_Players_hub", true},
        {"Lumo_Games", true}, {"Mopsy_Parlor", false},    {"Mopsy_Atelier", false},     {"Zany_Play_Barn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        std::unique_ptr<SceneGame> game;
        const Links_Fun& links = links_for(game, c.account);
        if (c.linked) {
            // The expected addresses come from the settings, so changing one there needs no change
            // here.
            const game::AccountLinks& want = *settings.account(c.account);
            EXPECT_EQ(links.more, want.more);
            EXPECT_EQ(links.privacy, want.privacy);
            EXPECT_EQ(links.facebook, want.facebook);
        } else {
            EXPECT_EQ(links.more, "scene more");
            EXPECT_EQ(links.privacy, "scene privacy");
            EXPECT_EQ(links.facebook, "scene social");
        }
    }
}

TEST(Links_Fun, EachAccountHasItsOwnAddresses) {
    // Both games stay alive to the end, which keeps the two references valid for the comparison.
    std::unique_ptr<SceneGame> first, second;
    const Links_Fun& pebble = links_for(first, "Pebble_Box");
    const Links_Fun& zany = links_for(second, "Zany_Play_Barn");
    EXPECT_NE(pebble.more, zany.more);
    EXPECT_NE(pebble.facebook, zany.facebook);
}

TEST(Links_Fun, AnUnknownAccountIsAContentError) {
    std::unique_ptr<SceneGame> game;
    // A space in place of the underscore is enough to make the name unknown.
    EXPECT_THROW(links_for(game, "Pebble Box"), stage::ContentError);
}
