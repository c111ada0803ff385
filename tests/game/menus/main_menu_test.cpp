/*
 * Runs the main menu headless and checks its music, its timed intro, its buttons and its consent
 * button. Most tests drive it with a RecordingSdk, which lists the advertising calls and lets a
 * test set the consent status directly; the two that answer the consent dialog use the offline
 * network instead. Time is counted in frames of 1/60 s, so a test can stop one frame before an
 * event and then step onto it.
 */
#include <gtest/gtest.h>

#include "game/ads/mediation.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_game.h"
#include "game/menus/recording_sdk.h"

using ads::ConsentStatus;
using menu_testing::MenuGame;
using menu_testing::RecordingSdk;

namespace {

int lines_equal(platform::HeadlessGame& game, const std::string& line) {
    int n = 0;
    // The whole line has to match, so a longer log line that merely contains the track's name is
    // not counted.
    for (const auto& l : game.services().lines) n += l == line;
    return n;
}

constexpr int frames_per_second = 60;

}  // namespace

TEST(MainMenuMusic, FirstEntryPlaysTheFirstTrackAndEachLaterEntrySwitches) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    stage::AudioSource& first = menu.find("BGSound1").audio();
    stage::AudioSource& second = menu.find("BGSound2").audio();
    EXPECT_TRUE(first.is_playing());
    EXPECT_FALSE(second.is_playing());
    EXPECT_EQ(lines_equal(*menu, "BGSound1"), 1);

    // Lowered on purpose, so that the check for 1.0 further on shows that the menu sets the volume
    // itself when it switches tracks.
    second.set_volume(0.2f);
    menu.go(1);
    EXPECT_TRUE(first.is_playing()) << "the music goes on in the next scene";
    menu.go(0);
    // The two references taken at the start are used across every scene change, which is valid
    // only because the same objects live on; comparing addresses confirms it.
    EXPECT_EQ(&menu.find("BGSound1").audio(), &first) << "the surviving music objects are the ones used";
    EXPECT_FALSE(first.is_playing());
    EXPECT_TRUE(second.is_playing());
    EXPECT_FLOAT_EQ(second.volume, 1.0f);
    EXPECT_EQ(lines_equal(*menu, "BGSound2"), 1);

    menu.go(1);
    menu.go(0);
    EXPECT_TRUE(first.is_playing()) << "back to the first track while it is silent";
    EXPECT_FALSE(second.is_playing());
    EXPECT_EQ(lines_equal(*menu, "BGSound1"), 2);
}

TEST(MainMenuMusic, BothPlayingIsLeftAsItIs) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    menu.find("BGSound2").audio().play();
    menu.go(1);
    menu.go(0);
    EXPECT_TRUE(menu.find("BGSound1").audio().is_playing());
    EXPECT_TRUE(menu.find("BGSound2").audio().is_playing());
    // The one line is from the first entry: neither the play() call above nor the return to the
    // menu adds another.
    EXPECT_EQ(lines_equal(*menu, "BGSound1") + lines_equal(*menu, "BGSound2"), 1);
}

TEST(MainMenuIntro, ConesThenThePlayButtonThenTheBannerAtOneAndAHalfSeconds) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    const std::string banner = menu.settings().ads.banner;
    auto& cone1 = menu.find("Cone1");
    auto& cone2 = menu.find("Cone2");
    auto& play = menu.find("Play_Button");
    const stage::Vec3 play_start = play.position();

    // The steps are due at 0.5, 1.0 and 1.5 s, which are frames 30, 60 and 90. The stops here are
    // at frames 29, 31, 61, 89 and 90, on both sides of each step.
    menu->step_frames(29);
    EXPECT_EQ(cone1.scale().x, 0.0f) << "0.48 s";
    menu->step_frames(2);
    EXPECT_GT(cone1.scale().x, 0.0f) << "0.52 s";
    EXPECT_EQ(cone2.scale().x, 0.0f);
    menu->step_frames(30);
    EXPECT_GT(cone2.scale().x, 0.0f) << "1.02 s";
    menu->step_frames(28);
    EXPECT_EQ(play.position().y, play_start.y) << "1.48 s";
    EXPECT_EQ(sdk.count("show " + banner), 0);
    menu->step_frames(1);
    EXPECT_EQ(sdk.count("show " + banner), 1) << "1.5 s";
    // The order matters: the last call must be the new request, because the banner just shown has
    // been used up.
    ASSERT_EQ(sdk.calls.back(), "create " + banner) << "shown, then requested again";
    EXPECT_TRUE(menu->logged("showing banner with AdUnit: " + banner));

    menu->wait(0.6);
    EXPECT_NEAR(play.local_position().x, -0.28f, 1e-4f);
    EXPECT_NEAR(play.local_position().y, -1.86f, 1e-4f);
    EXPECT_NEAR(cone1.scale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(cone2.scale().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cone2.scale().z, 1.0f);
    EXPECT_EQ(sdk.count("show " + banner), 1) << "once a visit";
}

TEST(MainMenuIntro, MoreGamesHopsEveryThreeSecondsFromHalfASecondOn) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    auto& more = menu.find("More_Games");
    const float rest = -3.16f;
    auto y_at = [&](double seconds) {
        // Steps to an absolute time by subtracting the frames already run: from 0.4 s (frame 24)
        // to 0.75 s (frame 45) it runs 21. The times asked for must therefore rise.
        menu->step_frames(static_cast<int>(seconds * frames_per_second) - static_cast<int>(menu.stage().frame_count()));
        return more.local_position().y;
    };
    struct Case {
        double at;
        bool hopping;
    };
    // A sequence starts at 0.5 s and is in the air at 0.75 and 1.75 s, then rests. The next ones
    // start 3 s apart, so 0.75 comes round again as 3.75, 6.75 and 9.75, and the rest at 2.2 as
    // 5.2.
    const Case cases[] = {{0.4, false}, {0.75, true}, {1.75, true}, {2.2, false}, {3.4, false}, {3.75, true},
                          {5.2, false}, {6.75, true}, {9.75, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const float y = y_at(c.at);
        if (c.hopping) EXPECT_GT(y, rest + 0.2f);
        else EXPECT_NEAR(y, rest, 1e-4f);
    }
    EXPECT_NEAR(more.local_position().x, -2.18f, 1e-4f);
    // A minute holds about twenty sequences. If each stayed alive after starting the next, the
    // routine count would climb far past 2.
    menu->wait(60);
    EXPECT_LE(menu.stage().routine_count(), 2u) << "each hop sequence ends when it has started the next";
}

TEST(MainMenuButtons, PlayLoadsTheRecipeChoiceAfterHalfASecondWithoutAnAdvert) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    menu->wait(2.1);
    menu.tap("Play_Button");
    menu->step_frames(29);
    EXPECT_EQ(menu.stage().current_scene(), 0);
    menu->step_frames(1);
    EXPECT_EQ(menu.stage().current_scene(), 1);
    EXPECT_FALSE(menu->logged("showing interstitial"));
    EXPECT_FALSE(menu->logged("error"));
}

TEST(MainMenuButtons, MoreGamesAndPrivacyOpenTheMenuAccountsPagesAfterAThirdOfASecond) {
    struct Case {
        const char* button;
        // A pointer to member lets one loop read a different address from the same account for
        // each button.
        std::string game::AccountLinks::*page;
    };
    const Case cases[] = {{"More_Games", &game::AccountLinks::more}, {"Privacy_Policy", &game::AccountLinks::privacy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        RecordingSdk sdk;
        MenuGame menu(sdk);
        menu->wait(2.1);  // the more-games button rests between its hops now
        menu.tap(c.button);
        menu->step_frames(17);
        EXPECT_TRUE(menu->services().urls.empty());
        // This is the 18th frame after the tap, which is 0.3 s; at the 17th no page had been
        // opened.
        menu->step_frames(1);
        const std::string want = menu.settings().account("Zany_Play_Barn")->*c.page;
        ASSERT_EQ(menu->services().urls, std::vector<std::string>{want});
        EXPECT_FALSE(menu->logged("showing interstitial"));
    }
}

TEST(MainMenuConsent, TheButtonFollowsTheStatusEveryFrame) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    auto& button = *menu.stage().find_any("Consent_Button");
    // One frame under the SDK's initial status hides the button, which the first row relies on.
    menu->step_frames(1);
    struct Case {
        ConsentStatus status;
        bool before, after;
    };
    // Consented shows the button, Unknown and Denied hide it, and the other two statuses leave it
    // as it was. The rows run on one menu, so each row's before must equal the after of the row
    // above; adding or moving a row must keep that chain.
    const Case cases[] = {
        {ConsentStatus::Consented, false, true},         {ConsentStatus::Unknown, true, false},
        {ConsentStatus::Consented, false, true},         {ConsentStatus::Denied, true, false},
        {ConsentStatus::DoNotTrack, false, false},       {ConsentStatus::Consented, false, true},
        {ConsentStatus::DoNotTrack, true, true},         {ConsentStatus::PotentialWhitelist, true, true},
        {ConsentStatus::Denied, true, false},            {ConsentStatus::PotentialWhitelist, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ads::to_string(c.status)) + (c.before ? " from shown" : " from hidden"));
        ASSERT_EQ(button.active_self(), c.before);
        sdk.status = c.status;
        menu->step_frames(1);
        EXPECT_EQ(button.active_self(), c.after);
    }
}

TEST(MainMenuConsent, RevokingShowsTheAlertAndHidesTheButton) {
    MenuGame menu;
    menu.answer_consent(true);
    menu->step_frames(1);
    auto& button = *menu.stage().find_any("Consent_Button");
    ASSERT_TRUE(button.active()) << "consented: the button shows";
    // Lets the intro finish before the button is tapped.
    menu->wait(2);
    menu.tap("Consent_Button");
    const auto& alerts = menu->services().alerts;
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "GDPR Ads Consent");
    EXPECT_EQ(alerts[0].message, "GDPR Ads Consent Has Been Revoked");
    EXPECT_EQ(alerts[0].button, "Ok");
    // The tap changes only the status at first; the button goes when the next frame reads it.
    menu->step_frames(1);
    EXPECT_FALSE(button.active());
    EXPECT_NE(menu.network().consent_status(), ConsentStatus::Consented);
}

TEST(MainMenuConsent, DenyingLeavesTheButtonHidden) {
    MenuGame menu;
    menu.answer_consent(false);
    menu->step_frames(1);
    EXPECT_FALSE(menu.stage().find_any("Consent_Button")->active());
}

TEST(MainMenuIntro, WithoutTheAdvertisingServiceTheIntroEndsBeforeTheBanner) {
    RecordingSdk sdk;
    MenuGame menu(sdk);
    menu.find("Ad_Service").destroy();
    // The service is gone only after a frame has run, and this is still well before the banner
    // step at 1.5 s.
    menu->step_frames(1);
    ASSERT_EQ(game::Mediation::Instance, nullptr);
    menu->wait(2);
    EXPECT_NEAR(menu.find("Play_Button").local_position().y, -1.86f, 1e-4f) << "the steps before the banner ran";
    EXPECT_EQ(sdk.count("show " + menu.settings().ads.banner), 0);
    EXPECT_TRUE(menu->logged("no advertising service"));
}
