/*
 * Runs small headless games that carry the advertising components against the offline network, and
 * checks what the service asks of the SDK, what the player sees and what is logged. Each test
 * builds an AdsGame from scene texts, calls the service through Mediation::Instance or the
 * RV_AdsManager functions, then compares log lines, alerts and the network's state. The network is
 * ticked from the game's frame callback, so adverts and dialogs load while a test waits. Tests
 * that count lines note the log's length first and look only at what was added after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/mediation.h"
#include "game/ads/register_ads.h"
#include "game/ads/rv_ads_manager.h"
#include "game/ads/sdk_listener.h"
#include "platform/ads/consent_store.h"
#include "support/fixture.h"

using ads::ConsentStatus;
using game::Mediation;
using game::RV_AdsManager;
using testing_support::TempDir;
using testing_support::TestContext;

namespace {

// The three unit ids must match those in the test settings, because the expected log lines are
// built from them.
const std::string banner = "0123456789abcdef0123456789abcdef";
const std::string interstitial = "fedcba9876543210fedcba9876543210";
const std::string rewarded = "00112233445566778899aabbccddeeff";

// The advertising service object as the main menu carries it.
const std::string service_scene = R"({"index": 0, "back": "none", "objects": [
    {"name": "Ads", "components": ["Mediation", "SdkListener", "DemoAds"]}]})";
// With no DemoAds nothing is requested at the start, so each line logged after a call comes from
// that call. The banner position is set here because a banner test checks where the banner stands.
const std::string service_without_demo = R"({"index": 0, "back": "none", "objects": [
    {"name": "Ads", "components": [{"type": "Mediation", "fields": {"bannerPosition": "BottomCenter"}}, "SdkListener"]}]})";

// What a test may vary; a member given as {} keeps its default, so a test can name its scenes and
// a data folder and skip what lies between.
struct Setup {
    std::vector<std::string> scenes;
    // Runs before the game is built, so the components start with the changed settings. An empty
    // function changes nothing.
    std::function<void(game::Settings&)> adjust = {};
    ads::NetworkOptions network = {};
    // Two games given the same folder share the stored consent answer, which is how a restart is
    // played.
    std::filesystem::path data = {};
};

// A headless game over small scene texts with the advertising components, test settings and
// the offline network drawing on its stage.
class AdsGame {
public:
    // The order matters: the scene files and settings must be in place before the game is built
    // from them, and the network can attach only once there is a stage. The position in the list
    // becomes the file name, so the second text is written as 01-scene.json.
    explicit AdsGame(Setup setup) : context_(setup.network, setup.data) {
        for (std::size_t i = 0; i < setup.scenes.size(); ++i) dir_.write("0" + std::to_string(i) + "-scene.json", setup.scenes[i]);
        if (setup.adjust) setup.adjust(context_.settings);
        game_ = std::make_unique<platform::HeadlessGame>(stage::GameContent{
            dir_.path(), testing_support::fixture_dir() / "sprites.json", {},
            [this](stage::ComponentRegistry& r) { game::register_ads(r, context_.context); }, 0});
        context_.ads.attach(game_->stage());
        // The callback keeps a pointer to this AdsGame, so the object must stay where it was
        // built.
        game_->on_frame([this](double seconds) { context_.ads.tick(seconds); });
    }

    platform::HeadlessGame& game() { return *game_; }
    stage::Stage& stage() { return game_->stage(); }
    ads::OfflineNetwork& net() { return context_.ads; }
    const std::vector<std::string>& lines() const { return game_->services().lines; }
    void tap(stage::Vec2 at) {
        game_->press_at(at);
        game_->release();
    }
    // The lines logged from line `from` on.
    std::vector<std::string> since(std::size_t from) const { return {lines().begin() + static_cast<long>(from), lines().end()}; }
    // Where `text` was first logged; lines().size() when never.
    std::size_t first(const std::string& text) const {
        // Matches a part of a line, so the text must be long enough not to be found in an earlier,
        // unrelated line. When nothing matches, end minus begin gives lines().size().
        const auto it = std::find_if(lines().begin(), lines().end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
        return static_cast<std::size_t>(it - lines().begin());
    }

private:
    // Members are destroyed in reverse order: the game goes first, while the context its
    // components and frame callback use still exists, and the scene folder goes last.
    TempDir dir_;
    TestContext context_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

// Puts the whole advert settings back to their defaults, which hold no units.
void no_units(game::Settings& s) { s.ads = {}; }

}  // namespace

TEST(Mediation, StartsTheSdkThenDemoAdsRequestsEveryAdvertAndTheConsentDialog) {
    AdsGame g({{service_scene}});
    ASSERT_NE(Mediation::Instance, nullptr);
    const std::vector<std::string> in_order = {
        "OnSdkInitializedEvent: " + banner,
        "requesting banner with AdUnit: " + banner,
        "requesting interstitial with AdUnit: " + interstitial,
        "requesting rewarded video with AdUnit: " + rewarded,
    };
    // Each line's first place in the log must not come before that of the line checked just before
    // it.
    std::size_t at = 0;
    for (const std::string& line : in_order) {
        SCOPED_TRACE(line);
        const std::size_t found = g.first(line);
        // A line that was never logged is found at lines().size(), so this stops the test before a
        // missing line can pass as a late one.
        ASSERT_LT(found, g.lines().size());
        EXPECT_GE(found, at);
        at = found;
    }
    // This is settled by the SDK's start: in a game without the service it is still NotYetKnown.
    EXPECT_EQ(g.net().gdpr_applies(), ads::GdprApplies::Yes);

    // No frame has been waited for so far; the loads asked for at the start finish within this
    // half second.
    g.game().wait(0.5);
    EXPECT_TRUE(g.game().logged("OnConsentDialogLoadedEvent: dialog loaded"));
    EXPECT_TRUE(g.net().consent_dialog_showing());
    EXPECT_TRUE(g.game().logged("OnBannerLoadedEvent: " + banner));
    EXPECT_TRUE(g.game().logged("OnInterstitialLoadedEvent: " + interstitial));
}

TEST(Mediation, TheConsentDialogAsksUntilThePlayerHasConsented) {
    struct Case {
        // Without a value no consent file is written, as on a fresh install.
        std::optional<ConsentStatus> stored;
        bool asks;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {ConsentStatus::Unknown, true},
        {ConsentStatus::Denied, true},
        {ConsentStatus::Consented, false},
        {ConsentStatus::DoNotTrack, false},
        {ConsentStatus::PotentialWhitelist, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? ads::to_string(*c.stored) : "fresh install");
        TempDir data;
        if (c.stored) {
            // save returns an error or nothing, so nullopt means that the answer was stored.
            ASSERT_EQ(ads::ConsentStore(data.path()).save({*c.stored, true}), std::nullopt);
        }
        AdsGame g({{service_scene}, {}, {}, data.path()});
        g.game().wait(1);
        // The dialog loads in all six cases; the stored status decides only whether it is then
        // shown.
        EXPECT_TRUE(g.game().logged("OnConsentDialogLoadedEvent: dialog loaded"));
        EXPECT_EQ(g.net().consent_dialog_showing(), c.asks);
    }
}

TEST(Mediation, TheAnswerSurvivesARestartWithTheSameDataFolder) {
    TempDir data;
    {
        // The first game ends with this block, so the second can know the answer only from the
        // data folder.
        AdsGame first({{service_scene}, {}, {}, data.path()});
        first.game().wait(0.5);
        ASSERT_TRUE(first.net().consent_dialog_showing());
        first.tap(*first.net().consent_button(true));
        EXPECT_EQ(Mediation::Instance->CurrentConsentStatus(), ConsentStatus::Consented);
    }
    AdsGame second({{service_scene}, {}, {}, data.path()});
    // Checked before any wait: the stored answer is already in force when the game has been built.
    EXPECT_EQ(Mediation::Instance->CurrentConsentStatus(), ConsentStatus::Consented);
    second.game().wait(1);
    EXPECT_FALSE(second.net().consent_dialog_showing());
}

TEST(Mediation, ACorruptConsentFileStartsUnknownAndAsksAgain) {
    TempDir data;
    // The file exists but cannot be parsed. The game must still start, with a warning, and treat
    // the player as not yet asked.
    data.write("consent.json", "\x01\x02 not json");
    AdsGame g({{service_scene}, {}, {}, data.path()});
    EXPECT_TRUE(g.game().logged("warning: the consent file"));
    EXPECT_EQ(Mediation::Instance->CurrentConsentStatus(), ConsentStatus::Unknown);
    g.game().wait(0.5);
    EXPECT_TRUE(g.net().consent_dialog_showing());
}

TEST(Mediation, ASecondServiceObjectRemovesItselfBeforeItsStart) {
    // Scene 1 carries an advertising object of its own, while the one from scene 0 survives the
    // change of scene, so for a moment there are two.
    const std::string second = R"({"index": 1, "back": "none", "objects": [
        {"name": "Ads", "components": ["Mediation", "SdkListener", "DemoAds"]},
        {"name": "Floor"}]})";
    AdsGame g({{service_scene, second}});
    Mediation* first = Mediation::Instance;
    g.stage().load_scene(1);
    g.game().step_frames(1);

    EXPECT_EQ(g.stage().current_scene(), 1);
    EXPECT_EQ(Mediation::Instance, first);
    int services = 0;
    // The comparison adds 1 for each object named Ads; a total of 2 would mean that the copy had
    // stayed.
    for (const stage::StageObject* o : g.stage().objects()) services += o->name() == "Ads";
    EXPECT_EQ(services, 1);
    EXPECT_TRUE(first->owner().survives());
    // Still the one line from scene 0's start, since the log runs on across scenes.
    EXPECT_EQ(g.game().log_count("OnSdkInitializedEvent: "), 1) << "the copy started";
    EXPECT_EQ(g.game().log_count("requesting banner with AdUnit: "), 1) << "the copy's DemoAds started";
}

TEST(Mediation, EmptyUnitListsSayWhatIsMissingAndDoNothingElse) {
    struct Case {
        const char* operation;
        void (Mediation::*call)();
        const char* message;
        // The two Show operations expect the message twice, because each shows and then requests
        // again, and both halves report the empty list. The rewarded calls log nothing, so their
        // null message is never compared.
        int times;
    };
    const Case cases[] = {
        {"RequestBanner", &Mediation::RequestBanner, "No banner AdUnits available", 1},
        {"ShowBanner", &Mediation::ShowBanner, "No banner AdUnits available", 2},
        {"HideBanner", &Mediation::HideBanner, "No banner AdUnits available", 1},
        {"DestroyBanner", &Mediation::DestroyBanner, "No banner AdUnits available", 1},
        {"RequestInterstitial", &Mediation::RequestInterstitial, "No Interstitial AdUnits available", 1},
        {"ShowInterstitial", &Mediation::ShowInterstitial, "No Interstitial AdUnits available", 2},
        {"RequestRewarded", &Mediation::RequestRewarded, nullptr, 0},
        {"ShowRewarded", &Mediation::ShowRewarded, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new game for each operation, so that no call sees what an earlier one left behind.
        AdsGame g({{service_without_demo}, no_units});
        // Taken after the game is built, so the lines of its start are not counted.
        const std::size_t before = g.lines().size();
        (Mediation::Instance->*c.call)();
        g.game().wait(1);
        const auto said = g.since(before);
        // The count is asserted first; on a mismatch the first line logged is printed, or nothing
        // if there was none.
        ASSERT_EQ(said.size(), static_cast<std::size_t>(c.times)) << (said.empty() ? "" : said.front());
        for (const std::string& line : said) EXPECT_EQ(line, c.message);
        EXPECT_EQ(g.stage().find_any("Ad_Banner"), nullptr);
    }
}

TEST(Mediation, WithGdprNotApplyingNorForcedConsentIsNeitherLoadedNorShown) {
    // The network reports a region where GDPR does not apply, so the service has to hold back both
    // calls by itself.
    AdsGame g({{service_without_demo}, {}, {.region = ads::GdprApplies::No}});
    Mediation::Instance->LoadConsent();
    g.game().wait(2);
    Mediation::Instance->ShowConsent();
    g.game().wait(1);
    EXPECT_FALSE(g.net().consent_dialog_showing());
    // Not even a refusal from the SDK: the service did not ask.
    EXPECT_FALSE(g.game().logged("OnConsentDialog"));

    // Forcing overrides the region's No. After that LoadConsent alone brings the dialog up, with
    // no call to ShowConsent.
    RV_AdsManager::ForceGDPR(g.stage());
    Mediation::Instance->LoadConsent();
    g.game().wait(0.5);
    EXPECT_TRUE(g.net().consent_dialog_showing());
}

TEST(Mediation, ShowInterstitialShowsWhatHasLoadedThenRequestsTheNext) {
    AdsGame g({{service_without_demo}});
    // Nothing was requested yet: the SDK refuses, and the show asks for the next one.
    Mediation::Instance->ShowInterstitial();
    // The refusal comes within the call itself, with no frame played.
    EXPECT_TRUE(g.game().logged("OnInterstitialFailedEvent: " + interstitial));
    EXPECT_FALSE(g.net().advert_showing());
    // The request follows even a show that failed, which is why a later show can succeed.
    EXPECT_EQ(g.game().log_count("requesting interstitial with AdUnit: " + interstitial), 1);

    g.game().wait(0.5);
    const std::size_t before = g.lines().size();
    Mediation::Instance->ShowInterstitial();
    const auto said = g.since(before);
    // Only the first and last lines are fixed, as the SDK may log its own events between them.
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said.front(), "showing interstitial with AdUnit: " + interstitial);
    EXPECT_EQ(said.back(), "requesting interstitial with AdUnit: " + interstitial);
    ASSERT_TRUE(g.net().advert_showing());
    EXPECT_TRUE(g.stage().paused());

    // The network is ticked on frames even while the stage is paused, so the advert requested by
    // the last show loads during this half second.
    g.game().wait(0.5);
    g.tap(*g.net().close_button());
    EXPECT_FALSE(g.net().advert_showing());
    EXPECT_FALSE(g.stage().paused());
    Mediation::Instance->ShowInterstitial();
    EXPECT_TRUE(g.net().advert_showing()) << "the next one loaded while the first was on screen";
}

// With the advert manners' interval, game time counts: the time an advert covers the game
// (the game stands still) is not play.
TEST(Mediation, AtMostOneInterstitialInTheMannersIntervalOfPlayTheRestLoggedAndDropped) {
    // The manners are set for this game alone; the next test shows that without them no show is
    // dropped.
    AdsGame g({{service_without_demo}, [](game::Settings& s) { s.advert_manners.interstitial_min_interval_s = 30; }});
    Mediation::Instance->RequestInterstitial();
    g.game().wait(0.5);
    Mediation::Instance->ShowInterstitial();
    ASSERT_TRUE(g.net().advert_showing());
    // Longer than the whole 30 s interval, so if covered time counted, the show 29 s after closing
    // would wrongly be let through.
    g.game().wait(40);  // under the advert: no play
    g.tap(*g.net().close_button());

    g.game().wait(29);
    const std::size_t before = g.lines().size();
    Mediation::Instance->ShowInterstitial();
    EXPECT_FALSE(g.net().advert_showing());
    // A dropped show logs its reason and nothing else: neither a show nor the request that usually
    // follows one.
    ASSERT_EQ(g.since(before).size(), 1u) << "the SDK is not asked";
    EXPECT_EQ(g.since(before).front(), "interstitial dropped: 29 s of play since the last one, at most one every 30 s");

    // 29 s and 1.1 s make 30.1 s of play since the first advert. The dropped show did not start
    // the interval again, or this one would be dropped too.
    g.game().wait(1.1);
    Mediation::Instance->ShowInterstitial();
    EXPECT_TRUE(g.net().advert_showing()) << "30 s of play later";
    // Two, not three: the dropped show never got as far as this line.
    EXPECT_EQ(g.game().log_count("showing interstitial with AdUnit: "), 2);
}

TEST(Mediation, WithoutTheMannersEveryRequestGoesToTheSdk) {
    AdsGame g({{service_without_demo}});
    Mediation::Instance->RequestInterstitial();
    g.game().wait(0.5);
    Mediation::Instance->ShowInterstitial();
    g.tap(*g.net().close_button());
    g.game().wait(0.5);
    // About half a second of play after the first advert, far inside the interval the test above
    // sets.
    Mediation::Instance->ShowInterstitial();
    EXPECT_TRUE(g.net().advert_showing());
    EXPECT_FALSE(g.game().logged("dropped"));
}

TEST(Mediation, ShowBannerShowsThenCreatesItAgainAtItsPosition) {
    AdsGame g({{service_without_demo}});
    const std::size_t before = g.lines().size();
    Mediation::Instance->ShowBanner();
    // The whole list is compared, so the show must come first, the request second, and nothing
    // else may be logged during the call.
    EXPECT_EQ(g.since(before), (std::vector<std::string>{"showing banner with AdUnit: " + banner,
                                                         "requesting banner with AdUnit: " + banner}));
    // The banner appears only once its request has loaded.
    g.game().wait(0.3);
    ASSERT_TRUE(g.net().banner_showing(banner));
    EXPECT_NEAR(g.stage().find("Ad_Banner").position().y, -4.55f, 1e-3) << "bannerPosition BottomCenter";

    Mediation::Instance->HideBanner();
    EXPECT_FALSE(g.net().banner_showing(banner));
    EXPECT_TRUE(g.game().logged("hiding banner with AdUnit: " + banner));
    Mediation::Instance->DestroyBanner();
    EXPECT_TRUE(g.game().logged("destroying banner with AdUnit: " + banner));
    // Hiding keeps the banner from showing; after destroying, its object is gone from the stage as
    // well.
    EXPECT_EQ(g.stage().find_any("Ad_Banner"), nullptr);
}

TEST(Mediation, RevokeConsentDeniesAndSaysSo) {
    AdsGame g({{service_without_demo}});
    Mediation::Instance->GrantConsent();
    EXPECT_EQ(Mediation::Instance->CurrentConsentStatus(), ConsentStatus::Consented);
    // Granting through the service raises no alert; only revoking does.
    EXPECT_TRUE(g.game().services().alerts.empty());

    Mediation::Instance->RevokeConsent();
    EXPECT_EQ(Mediation::Instance->CurrentConsentStatus(), ConsentStatus::Denied);
    ASSERT_EQ(g.game().services().alerts.size(), 1u);
    const auto& alert = g.game().services().alerts.front();
    EXPECT_EQ(alert.title, "GDPR Ads Consent");
    EXPECT_EQ(alert.message, "GDPR Ads Consent Has Been Revoked");
    EXPECT_EQ(alert.button, "Ok");
    // The line names the old status too, so it depends on the grant made above.
    EXPECT_TRUE(g.game().logged("OnConsentStatusChangedEvent: consented -> denied"));
}

TEST(RV_AdsManager, ForwardsToTheServiceWithItsLogLine) {
    struct Case {
        void (*call)(stage::Stage&);
        const char* facade;
        std::string service;
    };
    const Case cases[] = {
        {RV_AdsManager::ShowAdvertisement, "Show Ad Called ---------->", "showing interstitial with AdUnit: " + interstitial},
        {RV_AdsManager::ShowBanner, "Show Banner Called ---------->", "showing banner with AdUnit: " + banner},
        {RV_AdsManager::HideBanner, "Hide Banner Called ---------->", "hiding banner with AdUnit: " + banner},
        {RV_AdsManager::DestroyBanner, "Destroy Banner Called ---------->", "destroying banner with AdUnit: " + banner},
        {RV_AdsManager::ShowRewarded, "Rewarded Video Ad Called ---------->", "showing rewarded video with AdUnit: " + rewarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facade);
        // A fresh game for each call keeps the first two lines free of anything an earlier call
        // set going.
        AdsGame g({{service_without_demo}});
        const std::size_t before = g.lines().size();
        c.call(g.stage());
        const auto said = g.since(before);
        // At least two, because the calls that show something go on to log more, such as the next
        // request.
        ASSERT_GE(said.size(), 2u);
        EXPECT_EQ(said[0], c.facade);
        // The facade's own line comes first, then the service's, so the facade logs before it
        // forwards.
        EXPECT_EQ(said[1], c.service);
    }
}

TEST(RV_AdsManager, ConsentOperationsTellTheSdkAndThePlayer) {
    AdsGame g({{service_without_demo}});
    RV_AdsManager::ForceGDPR(g.stage());
    EXPECT_EQ(g.net().gdpr_applies(), ads::GdprApplies::Yes);
    RV_AdsManager::GrantConsent(g.stage());
    EXPECT_EQ(g.net().consent_status(), ConsentStatus::Consented);
    RV_AdsManager::RevokeConsent(g.stage());
    EXPECT_EQ(g.net().consent_status(), ConsentStatus::Denied);
    const auto& alerts = g.game().services().alerts;
    // One alert for the grant and one for the revoke, both with the facade's texts. Revoking here
    // does not add the alert that Mediation::RevokeConsent raises when called directly, and
    // ForceGDPR raises none.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title + "/" + alerts[0].message + "/" + alerts[0].button, "Consent/Granted Consent !/Ok");
    EXPECT_EQ(alerts[1].title + "/" + alerts[1].message + "/" + alerts[1].button, "Consent/Revoked Consent !/Ok");
}

TEST(RV_AdsManager, WithoutAServiceWarnsAndClaimsNothing) {
    AdsGame g({{R"({"index": 0, "back": "none", "objects": [{"name": "Floor"}]})"}});
    ASSERT_EQ(Mediation::Instance, nullptr);
    for (auto call : {RV_AdsManager::ShowAdvertisement, RV_AdsManager::ShowBanner, RV_AdsManager::HideBanner,
                      RV_AdsManager::DestroyBanner, RV_AdsManager::ShowRewarded, RV_AdsManager::ForceGDPR})
        call(g.stage());
    // One warning for each of the six calls above.
    EXPECT_EQ(g.game().log_count("Mediation Instance Not Found !"), 6);

    const std::size_t before = g.lines().size();
    for (auto call : {RV_AdsManager::ShowConsent, RV_AdsManager::GrantConsent, RV_AdsManager::RevokeConsent}) call(g.stage());
    // Unlike those six, the three consent calls stay silent when there is no service.
    EXPECT_EQ(g.lines().size(), before);
    // Nothing was forced or granted, so no alert says it was.
    EXPECT_TRUE(g.game().services().alerts.empty());
    // ForceGDPR was among the calls, yet the network's value is untouched.
    EXPECT_EQ(g.net().gdpr_applies(), ads::GdprApplies::NotYetKnown);
}

TEST(DemoAds, WithoutAServiceItsStartFailsWithALoggedError) {
    AdsGame g({{R"({"index": 0, "back": "none", "objects": [{"name": "Demo", "components": ["DemoAds"]}]})"}});
    // Both lines are expected: the warning, then the error that ends the component's start before
    // it reaches a request.
    EXPECT_TRUE(g.game().logged("Mediation Instance Not Found !"));
    EXPECT_TRUE(g.game().logged("error: no advertising service (Mediation) is running"));
    EXPECT_FALSE(g.game().logged("requesting"));
}

TEST(SdkListener, WithoutAMediationBesideItRemovesItself) {
    AdsGame g({{R"({"index": 0, "back": "none", "objects": [{"name": "Lonely", "components": ["SdkListener"]}]})"}});
    g.game().step_frames(1);
    EXPECT_TRUE(g.game().logged("error: SdkListener on \"Lonely\" found no Mediation"));
    // Only the component goes; its object stays on the stage, so it can still be found by name.
    EXPECT_EQ(g.stage().find("Lonely").get_component<game::SdkListener>(), nullptr);
}
