/*
 * Drives the offline advert network inside a headless game and checks what it reports, draws and
 * stores. A test builds a NetworkGame, registers units, asks for an advert, banner or consent
 * dialog, lets game time pass until it has loaded, then shows it and taps on it. Results are read
 * from three places: the recorder's event lines, the named objects on the stage, and the network's
 * own queries. Loading takes time, so a show call has to come after the wait: 0.5 seconds for
 * full-screen adverts and the dialog, 0.3 for a banner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/offline_network.h"
#include "stage/stage.h"
#include "support/fixture.h"

using ads::AdKind;
using ads::BannerPosition;
using ads::ConsentStatus;
using ads::GdprApplies;
using stage::Vec2;
using testing_support::FixtureGame;
using testing_support::TempDir;

namespace {

// The three ids differ so that an event line containing an id can belong to one unit only.
const std::string banner = "0123456789abcdef0123456789abcdef";
const std::string interstitial = "fedcba9876543210fedcba9876543210";
const std::string rewarded = "00112233445566778899aabbccddeeff";

// Everything the network reports, as one line an event.
struct Recorder final : ads::AdsListener {
    std::vector<std::string> events;
    void on_sdk_initialized(const std::string& unit) override { events.push_back("initialized " + unit); }
    // The line ends in " personal" only when the flag is set, so a change to consented reads
    // "consent unknown -> consented personal".
    void on_consent_status_changed(ConsentStatus was, ConsentStatus now, bool personal) override {
        events.push_back("consent " + std::string(ads::to_string(was)) + " -> " + std::string(ads::to_string(now)) +
                         (personal ? " personal" : ""));
    }
    void on_consent_dialog_loaded() override { events.push_back("dialog loaded"); }
    void on_consent_dialog_failed(const std::string& error) override { events.push_back("dialog failed: " + error); }
    void on_consent_dialog_shown() override { events.push_back("dialog shown"); }
    void on_ad_loaded(AdKind kind, const std::string& unit) override { add(kind, "loaded", unit); }
    void on_ad_failed(AdKind kind, const std::string& unit, const std::string& error) override {
        add(kind, "failed", unit + ": " + error);
    }
    void on_ad_shown(AdKind kind, const std::string& unit) override { add(kind, "shown", unit); }
    void on_ad_dismissed(AdKind kind, const std::string& unit) override { add(kind, "dismissed", unit); }
    void on_rewarded_completed(const std::string& unit, const std::string& reward, int amount) override {
        events.push_back("reward " + unit + " " + std::to_string(amount) + " " + reward);
    }
    // Builds lines such as "interstitial loaded" followed by the unit id. Tests match on these
    // words, so changing the format here breaks them.
    void add(AdKind kind, const char* what, const std::string& rest) {
        events.push_back(std::string(ads::to_string(kind)) + " " + what + " " + rest);
    }
    // Finds the text anywhere in any line since the start, and says nothing about order or count.
    // A check that something was not heard therefore has to come before the step that causes it.
    bool heard(const std::string& text) const {
        for (const auto& e : events)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

// The fixture scenes with the offline network drawing on them and a recorder listening.
class NetworkGame {
public:
    // The recorder joins after the fixture is built, so events from construction are not in it.
    // Tests of what happens at start look at the game's log or the network's state instead.
    explicit NetworkGame(ads::NetworkOptions options = {}, std::filesystem::path data = {})
        : fixture_(testing_support::fixture_dir() / "scenes", false, options, std::move(data)) {
        net().add_listener(recorder);
    }
    // The recorder is declared before the fixture and so outlives it, and it is taken off the
    // network while both still exist.
    ~NetworkGame() { net().remove_listener(recorder); }

    ads::OfflineNetwork& net() { return fixture_.context.ads; }
    platform::HeadlessGame& game() { return fixture_.game; }
    stage::Stage& stage() { return fixture_.game.stage(); }
    // Returns null when there is no such object. Inactive objects are found too, which lets tests
    // tell a hidden banner from a destroyed one.
    stage::StageObject* object(const char* name) { return stage().find_any(name); }

    // Initialised with one unit of each kind, as the game's service does at start.
    void ready() {
        net().initialize(banner);
        net().register_units(AdKind::Banner, {banner});
        net().register_units(AdKind::Interstitial, {interstitial});
        net().register_units(AdKind::Rewarded, {rewarded});
    }
    // The wait is exactly the load delay; a show call any earlier would fail with "no interstitial
    // has loaded". Each call makes its own request, because showing an advert uses it up.
    void show_loaded_interstitial() {
        net().request_interstitial(interstitial, "", "");
        game().wait(0.5);
        net().show_interstitial(interstitial);
    }
    void tap(Vec2 at) {
        game().press_at(at);
        game().release();
    }

    Recorder recorder;

private:
    FixtureGame fixture_;
};

constexpr Vec2 close_at{2.2f, 4.0f};  // the frame at (0, 0.1), its close button at (2.2, 3.9) on it

}  // namespace

TEST(OfflineNetwork, RequestsNeedAnInitialisedSdkAndRegisteredUnits) {
    struct Case {
        const char* why;
        bool initialise, register_units;
        const char* error;
    };
    // Each row leaves out one of the two preconditions and keeps the other, so the error must name
    // the one that is missing.
    const Case cases[] = {
        {"not initialised", false, true, "not initialised"},
        {"unit not registered", true, false, "is not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        NetworkGame g;
        if (c.initialise) g.net().initialize(banner);
        if (c.register_units) g.net().register_units(AdKind::Interstitial, {interstitial});
        if (c.register_units) g.net().register_units(AdKind::Banner, {banner});
        g.net().request_interstitial(interstitial, "", "");
        g.net().create_banner(banner, BannerPosition::TopCenter);
        // One second outlasts both load delays, so an advert that was wrongly accepted would have
        // reported "loaded" by now.
        g.game().wait(1);
        EXPECT_TRUE(g.recorder.heard("interstitial failed " + interstitial + ": ")) << c.why;
        EXPECT_TRUE(g.recorder.heard(c.error));
        EXPECT_FALSE(g.recorder.heard("loaded"));
        EXPECT_EQ(g.object("Ad_Banner"), nullptr);
    }
}

TEST(OfflineNetwork, InterstitialLoadsAfterItsDelayAndPausesTheGameWhileItShows) {
    NetworkGame g;
    g.ready();
    g.net().request_interstitial(interstitial, "", "");
    // Stops 0.05 seconds short of the delay to show that an early request to show is refused with
    // an event and leaves the game unpaused. The wait of 0.05 further down completes the 0.5.
    g.game().wait(0.45);
    g.net().show_interstitial(interstitial);
    EXPECT_TRUE(g.recorder.heard("interstitial failed " + interstitial + ": no interstitial has loaded"));
    EXPECT_FALSE(g.net().advert_showing());

    g.game().wait(0.05);
    EXPECT_TRUE(g.recorder.heard("interstitial loaded " + interstitial));
    g.net().show_interstitial(interstitial);
    ASSERT_TRUE(g.net().advert_showing());
    EXPECT_TRUE(g.stage().paused());
    EXPECT_TRUE(g.recorder.heard("interstitial shown " + interstitial));

    struct Layer {
        const char* object;
        int order;
    };
    // The orders rise so that the veil covers the scene and the close button lies on top of the
    // card. All four are above the banner's 40 and below the consent dialog's 45.
    for (const Layer& l : {Layer{"Ad_Veil", 41}, Layer{"Ad_Frame", 42}, Layer{"Ad_Card", 43}, Layer{"Ad_Close", 44}}) {
        SCOPED_TRACE(l.object);
        ASSERT_NE(g.object(l.object), nullptr);
        EXPECT_EQ(g.object(l.object)->sprite().order, l.order);
    }
    // Which of the two cards comes up is the network's choice, so either is accepted here.
    const std::string card = g.object("Ad_Card")->sprite().sprite;
    EXPECT_TRUE(card == "Ad_Card_Bubble_Bakery" || card == "Ad_Card_Puddle_Pets") << card;
    EXPECT_FALSE(g.object("Ad_Name")->text().text.empty());
    EXPECT_EQ(*g.net().close_button(), close_at);

    // Exact equality of the doubles is intended: a paused stage must not add even one frame to its
    // clock.
    const double game_time = g.stage().time();
    g.game().wait(2);
    EXPECT_EQ(g.stage().time(), game_time) << "game time went on under the advert";
    EXPECT_TRUE(g.net().advert_showing());

    g.tap(close_at);
    EXPECT_FALSE(g.net().advert_showing());
    EXPECT_FALSE(g.stage().paused());
    EXPECT_TRUE(g.recorder.heard("interstitial dismissed " + interstitial));
    // A frame has to run before the clock can be seen moving again, which is what the last check
    // compares with the time noted under the advert.
    g.game().step_frames(1);
    EXPECT_EQ(g.object("Ad_Interstitial"), nullptr);
    EXPECT_EQ(g.object("Ad_Close"), nullptr);
    EXPECT_GT(g.stage().time(), game_time);
}

TEST(OfflineNetwork, TheCloseButtonWantsPressAndReleaseOnIt) {
    struct Case {
        const char* why;
        Vec2 press, release;
        bool closes;
    };
    // Press and release are given separately because both must land on the button. In the last row
    // the point is 2.2 + 0.4 = 2.6, too far right of the button's centre to hit it.
    const Case cases[] = {
        {"tap on the close button", close_at, close_at, true},
        {"tap on the card", {0, 1}, {0, 1}, false},
        {"pressed on close, released on the card", close_at, {0, 1}, false},
        {"pressed on the card, released on close", {0, 1}, close_at, false},
        {"just outside the button", {2.2f + 0.4f, 4.0f}, {2.2f + 0.4f, 4.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        NetworkGame g;
        g.ready();
        g.show_loaded_interstitial();
        ASSERT_TRUE(g.net().advert_showing());
        g.game().press_at(c.press);
        g.game().move_to(c.release, 3);
        g.game().release();
        EXPECT_EQ(!g.net().advert_showing(), c.closes);
        // The advert and the pause are checked together, since a closed advert with a stage still
        // paused would freeze the game.
        EXPECT_EQ(!g.stage().paused(), c.closes);
    }
}

TEST(OfflineNetwork, APressHeldWhenTheAdvertOpensDoesNotCloseIt) {
    NetworkGame g;
    g.ready();
    g.net().request_interstitial(interstitial, "", "");
    g.game().wait(0.5);
    // The finger goes down where the close button will be, before there is one. Letting go there
    // must not count as a tap, or a child playing at that spot would dismiss the advert unseen; a
    // fresh press and release then does close it.
    g.game().press_at(close_at);
    g.net().show_interstitial(interstitial);
    g.game().release();
    EXPECT_TRUE(g.net().advert_showing());
    g.tap(close_at);
    EXPECT_FALSE(g.net().advert_showing());
}

TEST(OfflineNetwork, OneInterstitialLoadsAtATimeAndShowingUsesItUp) {
    NetworkGame g;
    g.ready();
    g.net().request_interstitial(interstitial, "", "");
    g.game().wait(0.3);
    // The two waits make 0.3 + 0.2 = 0.5 seconds from the first request. Had the second request
    // restarted the delay, loading would end at 0.8 and the show call below would find nothing.
    g.net().request_interstitial(interstitial, "", "");  // asking again does not restart the load
    g.game().wait(0.2);
    g.net().show_interstitial(interstitial);
    ASSERT_TRUE(g.net().advert_showing());
    g.tap(close_at);
    // Nothing was requested since the first advert closed, so this call has to fail. The refusal
    // heard afterwards can only come from here, as the earlier show succeeded.
    g.net().show_interstitial(interstitial);
    EXPECT_FALSE(g.net().advert_showing());
    EXPECT_TRUE(g.recorder.heard("no interstitial has loaded"));
}

TEST(OfflineNetwork, RewardedVideoRewardsWhenClosed) {
    NetworkGame g;
    g.ready();
    g.net().request_rewarded(rewarded, {"kw", "id", "loc"});
    g.game().wait(0.5);
    g.net().show_rewarded(rewarded);
    ASSERT_TRUE(g.net().advert_showing());
    g.tap(close_at);
    // The space after the 1 keeps an amount such as 10 from matching, and the reward's name that
    // follows is left open.
    EXPECT_TRUE(g.recorder.heard("reward " + rewarded + " 1 "));
    EXPECT_TRUE(g.recorder.heard("rewarded video dismissed " + rewarded));
}

TEST(OfflineNetwork, NoFillFailsEveryAdvertAndShowsNothing) {
    // With fill switched off, requests are accepted and then fail once they are due. The wait of
    // 0.6 covers both the banner's and the interstitial's delay, and the show call that follows
    // must leave the game running.
    NetworkGame g({.fill = false});
    g.ready();
    g.net().request_interstitial(interstitial, "", "");
    g.net().create_banner(banner, BannerPosition::TopCenter);
    g.game().wait(0.6);
    EXPECT_TRUE(g.recorder.heard("interstitial failed " + interstitial + ": no fill"));
    EXPECT_TRUE(g.recorder.heard("banner failed " + banner + ": no fill"));
    g.net().show_interstitial(interstitial);
    EXPECT_FALSE(g.net().advert_showing());
    EXPECT_FALSE(g.stage().paused());
    EXPECT_EQ(g.object("Ad_Banner"), nullptr);
    EXPECT_EQ(g.object("Ad_Interstitial"), nullptr);
}

TEST(OfflineNetwork, BannerSitsAtItsPositionOnTheScreen) {
    struct Case {
        BannerPosition position;
        int width, height;
        Vec2 at;
    };
    // A 9:16 screen is 5.625 units wide; a 16:9 one 17.78; the strip is 5.6 x 0.9.
    const Case cases[] = {
        {BannerPosition::TopLeft, 1080, 1920, {-0.0125f, 4.55f}},
        {BannerPosition::TopCenter, 1080, 1920, {0, 4.55f}},
        {BannerPosition::TopRight, 1080, 1920, {0.0125f, 4.55f}},
        {BannerPosition::Centered, 1080, 1920, {0, 0}},
        {BannerPosition::BottomLeft, 1080, 1920, {-0.0125f, -4.55f}},
        {BannerPosition::BottomCenter, 1080, 1920, {0, -4.55f}},
        {BannerPosition::BottomRight, 1080, 1920, {0.0125f, -4.55f}},
        {BannerPosition::TopLeft, 1920, 1080, {-6.0889f, 4.55f}},
        {BannerPosition::BottomRight, 1920, 1080, {6.0889f, -4.55f}},
    };
    // Positions follow from the screen's half size less the strip's. At 1080 by 1920 the half
    // width is 2.8125 and the strip's 2.8, so top left has x = -2.8125 + 2.8 = -0.0125 and y = 5 -
    // 0.45 = 4.55. In landscape the half width is 8.8889, which gives 6.0889.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        SCOPED_TRACE(c.width);
        NetworkGame g;
        g.ready();
        // The viewport is set before the banner is created, so the strip is placed for the screen
        // under test.
        g.stage().camera().set_viewport(c.width, c.height);
        g.net().create_banner(banner, c.position);
        g.game().wait(0.25);
        EXPECT_EQ(g.object("Ad_Banner"), nullptr) << "shown before it loaded";
        g.game().wait(0.05);
        stage::StageObject* strip = g.object("Ad_Banner");
        ASSERT_NE(strip, nullptr);
        EXPECT_NEAR(strip->position().x, c.at.x, 1e-3);
        EXPECT_NEAR(strip->position().y, c.at.y, 1e-3);
        EXPECT_EQ(strip->sprite().order, 40);
        EXPECT_TRUE(g.net().banner_showing(banner));
    }
}

TEST(OfflineNetwork, BannerOutsideThePositionsIsNotCreated) {
    NetworkGame g;
    g.ready();
    // A number that names no position must end in a failure event quoting it, not in a strip at
    // some default place.
    g.net().create_banner(banner, static_cast<BannerPosition>(7));
    g.game().wait(0.5);
    EXPECT_TRUE(g.recorder.heard("banner failed " + banner + ": no banner position 7"));
    EXPECT_EQ(g.object("Ad_Banner"), nullptr);
}

TEST(OfflineNetwork, BannerHidesShowsAndGoes) {
    NetworkGame g;
    g.ready();
    g.net().create_banner(banner, BannerPosition::BottomCenter);
    g.game().wait(0.3);
    ASSERT_TRUE(g.net().banner_showing(banner));

    // Hiding keeps the object and makes it inactive, so it can be shown again without loading.
    // Destroying, at the end of this test, removes it.
    g.net().hide_banner(banner);
    EXPECT_FALSE(g.net().banner_showing(banner));
    EXPECT_FALSE(g.object("Ad_Banner")->active());
    // A second is long enough for a load or a per-frame update to bring the strip back by mistake.
    g.game().wait(1);
    EXPECT_FALSE(g.net().banner_showing(banner)) << "a hidden banner came back by itself";
    g.net().show_banner(banner);
    EXPECT_TRUE(g.object("Ad_Banner")->active());

    // Made again, the old strip stays until the new one has loaded.
    g.net().create_banner(banner, BannerPosition::BottomCenter);
    // At 0.1 seconds the replacement is still loading, so the strip that shows is the old one.
    // After 0.2 more the new one has taken over, and at neither moment is there a gap.
    g.game().wait(0.1);
    EXPECT_TRUE(g.net().banner_showing(banner));
    g.game().wait(0.2);
    EXPECT_TRUE(g.net().banner_showing(banner));
    int strips = 0;
    // The stage may still list an object that is waiting to be destroyed, so those are left out of
    // the count. Two strips left would mean that the old one was not cleared away.
    for (const stage::StageObject* o : g.stage().objects()) strips += o->name() == "Ad_Banner" && !o->destroy_pending();
    EXPECT_EQ(strips, 1);

    g.net().destroy_banner(banner);
    EXPECT_FALSE(g.net().banner_showing(banner));
    EXPECT_EQ(g.object("Ad_Banner"), nullptr);
}

// A full-screen advert covers the banner too: the strip waits under it, so that the advert's
// close never stands beside the banner's play button, and comes back as it was when it closes.
TEST(OfflineNetwork, TheBannerWaitsUnderAFullScreenAdvert) {
    // Both starting states are needed: closing the advert must bring back a strip that was
    // showing, but must not reveal one the game had hidden.
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "a hidden banner" : "a showing banner");
        NetworkGame g;
        g.ready();
        g.stage().camera().set_viewport(1920, 1080);
        g.net().create_banner(banner, BannerPosition::TopCenter);
        g.game().wait(0.3);
        ASSERT_TRUE(g.net().banner_showing(banner));
        if (hidden) g.net().hide_banner(banner);
        g.show_loaded_interstitial();
        ASSERT_TRUE(g.net().advert_showing());
        EXPECT_FALSE(g.object("Ad_Banner")->active()) << "at once";
        // Checked a second time after half a second, since code that runs each frame could switch
        // the strip on again while the advert is up.
        g.game().wait(0.5);
        EXPECT_FALSE(g.object("Ad_Banner")->active()) << "while the advert shows";
        g.tap(close_at);
        EXPECT_FALSE(g.net().advert_showing());
        EXPECT_EQ(g.object("Ad_Banner")->active(), !hidden);
        g.game().wait(0.5);
        EXPECT_EQ(g.net().banner_showing(banner), !hidden);
    }
}

TEST(OfflineNetwork, OverlaysSurviveSceneChanges) {
    NetworkGame g;
    g.ready();
    g.net().create_banner(banner, BannerPosition::TopCenter);
    // The helper's wait of 0.5 seconds also covers the banner's 0.3, so both overlays exist before
    // the scene changes.
    g.show_loaded_interstitial();
    ASSERT_TRUE(g.net().advert_showing());
    g.stage().load_scene(1);
    EXPECT_EQ(g.stage().current_scene(), 1);
    EXPECT_NE(g.object("Ad_Banner"), nullptr);
    EXPECT_NE(g.object("Ad_Close"), nullptr);
    // Finding the objects is not enough: the tap shows that the close button still answers in the
    // new scene.
    g.tap(close_at);
    EXPECT_FALSE(g.net().advert_showing());
}

TEST(OfflineNetwork, SameSeedSameAdverts) {
    // Starts a fresh game for each call and joins the card names of eight adverts into one string,
    // so comparing two strings compares the whole sequence. Each advert is closed before the next
    // is requested.
    auto cards = [](unsigned seed) {
        NetworkGame g({.seed = seed});
        g.ready();
        std::string seen;
        for (int i = 0; i < 8; ++i) {
            g.show_loaded_interstitial();
            seen += g.object("Ad_Card")->sprite().sprite + " ";
            g.tap(close_at);
        }
        return seen;
    };
    EXPECT_EQ(cards(7), cards(7));
    // Both cards have to turn up within the eight, otherwise a network that always picked the same
    // one would pass the comparison above.
    EXPECT_NE(cards(7).find("Bubble_Bakery"), std::string::npos);
    EXPECT_NE(cards(7).find("Puddle_Pets"), std::string::npos);
}

TEST(OfflineNetwork, GdprAppliesAsTheProductSaysOnceInitialisedOrWhenForced) {
    struct Case {
        const char* why;
        GdprApplies region;
        bool initialise, force;
        GdprApplies expected;
    };
    // Until initialisation the region is not reported, so even Yes reads as NotYetKnown. Forcing
    // overrides both the region and the missing initialisation.
    const Case cases[] = {
        {"before initialisation", GdprApplies::Yes, false, false, GdprApplies::NotYetKnown},
        {"not applicable", GdprApplies::No, true, false, GdprApplies::No},
        {"applicable", GdprApplies::Yes, true, false, GdprApplies::Yes},
        {"forced", GdprApplies::No, true, true, GdprApplies::Yes},
        {"forced before initialisation", GdprApplies::No, false, true, GdprApplies::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        NetworkGame g({.region = c.region});
        if (c.initialise) g.ready();
        if (c.force) g.net().force_gdpr_applies();
        EXPECT_EQ(g.net().gdpr_applies(), c.expected);
    }
}

TEST(OfflineNetwork, ConsentDialogLoadsOnlyWhereGdprApplies) {
    NetworkGame g;
    g.ready();
    // With default options GDPR does not apply, so loading fails, and showing the dialog
    // afterwards does nothing because none was loaded. Forcing GDPR then lets the same call
    // succeed after its delay.
    g.net().load_consent_dialog();
    g.game().wait(1);
    EXPECT_TRUE(g.recorder.heard("dialog failed: GDPR does not apply"));
    EXPECT_FALSE(g.recorder.heard("dialog loaded"));
    g.net().show_consent_dialog();
    EXPECT_FALSE(g.net().consent_dialog_showing());

    g.net().force_gdpr_applies();
    g.net().load_consent_dialog();
    g.game().wait(0.45);
    EXPECT_FALSE(g.recorder.heard("dialog loaded"));
    g.game().wait(0.05);
    EXPECT_TRUE(g.recorder.heard("dialog loaded"));
}

TEST(OfflineNetwork, ConsentDialogIsAModalOverlayAnsweredByPointer) {
    struct Case {
        bool agree;
        ConsentStatus status;
        const char* event;
    };
    for (const Case& c : {Case{true, ConsentStatus::Consented, "consent unknown -> consented personal"},
                          Case{false, ConsentStatus::Denied, "consent unknown -> denied"}}) {
        SCOPED_TRACE(c.event);
        // A data folder for each answer keeps the starting status at unknown. A shared one would
        // let the second pass start from the first pass's stored consent, and its event would read
        // differently.
        TempDir data;
        NetworkGame g({}, data.path());
        g.ready();
        g.net().force_gdpr_applies();
        g.net().load_consent_dialog();
        g.game().wait(0.5);
        g.net().show_consent_dialog();
        ASSERT_TRUE(g.net().consent_dialog_showing());
        EXPECT_TRUE(g.stage().paused());
        // The dialog lies above every layer of a full-screen advert, whose highest is 44, and its
        // two buttons lie one above the dialog.
        EXPECT_EQ(g.object("Ad_Consent_Dialog")->sprite().order, 45);
        EXPECT_EQ(g.object("Ad_Consent_Agree")->sprite().order, 46);
        EXPECT_EQ(g.object("Ad_Consent_Deny")->sprite().order, 46);

        // A tap beside the buttons changes nothing: the dialog wants an answer.
        g.tap({0, -3.5f});
        EXPECT_TRUE(g.net().consent_dialog_showing());

        g.tap(*g.net().consent_button(c.agree));
        EXPECT_FALSE(g.net().consent_dialog_showing());
        EXPECT_FALSE(g.stage().paused());
        EXPECT_EQ(g.net().consent_status(), c.status);
        EXPECT_TRUE(g.recorder.heard(c.event));
        // The file is read while the game is still running, so the answer has to be written when
        // it is given and not at shutdown.
        std::ifstream in(data.path() / "consent.json");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(std::string(ads::to_string(c.status))), std::string::npos) << text.str();
    }
}

TEST(OfflineNetwork, ConsentAndForcedGdprSurviveARestart) {
    TempDir data;
    {
        NetworkGame first({}, data.path());
        first.ready();
        first.net().force_gdpr_applies();
        first.net().grant_consent();
        EXPECT_TRUE(first.recorder.heard("consent unknown -> consented personal"));
    }
    NetworkGame second({}, data.path());
    // This game is not initialised, and GDPR still reads as Yes. That can only come from the
    // forced flag stored by the first game, which has ended by now.
    EXPECT_EQ(second.net().consent_status(), ConsentStatus::Consented);
    EXPECT_EQ(second.net().gdpr_applies(), GdprApplies::Yes);
    second.net().revoke_consent();

    // The second game is still alive here, so the third sees the withdrawal only if it was saved
    // at once.
    NetworkGame third({}, data.path());
    EXPECT_EQ(third.net().consent_status(), ConsentStatus::Denied);
}

TEST(OfflineNetwork, ACorruptConsentFileStartsUnknownWithALoggedWarning) {
    TempDir data;
    data.write("consent.json", "{\"consent\": ");
    NetworkGame g({}, data.path());
    EXPECT_EQ(g.net().consent_status(), ConsentStatus::Unknown);
    // Loading happens while the game is being built, before the recorder listens, so the warning
    // is looked for in the game's log.
    EXPECT_TRUE(g.game().logged("warning: the consent file"));
    EXPECT_TRUE(g.game().logged("starting with no answer"));
    // A broken file must not block later answers. A second game on the same folder proves that the
    // new one was written over it.
    g.net().grant_consent();
    NetworkGame again({}, data.path());
    EXPECT_EQ(again.net().consent_status(), ConsentStatus::Consented) << "the answer did not replace the corrupt file";
}

TEST(OfflineNetwork, AnAnswerThatCannotBeStoredStillCountsForTheRun) {
    TempDir dir;
    // A plain file where the data folder's parent should be makes the save fail. The player's
    // answer still holds in memory, and the log says that it will not last beyond this run.
    const auto blocker = dir.write("blocker", "x");
    NetworkGame g({}, blocker / "data");
    g.net().grant_consent();
    EXPECT_EQ(g.net().consent_status(), ConsentStatus::Consented);
    EXPECT_TRUE(g.game().logged("warning: the consent answer is kept for this run only"));
}

// Whatever the window's shape, the close control of every full-screen advert is at least
// 0.7 units (about 9 mm on a 6" phone) each way, wholly on the screen, in a child's reach, and
// one tap on it closes the advert.
TEST(OfflineNetwork, EveryAdvertsCloseIsBigOnTheScreenAndOneTapAway) {
    struct Window {
        int width, height;
        const char* what;
    };
    const Window windows[] = {{1080, 1920, "phone"}, {1080, 2400, "tall phone"}, {1536, 2048, "tablet"},
                              {1920, 1080, "landscape"}};
    for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(ads::to_string(kind)) + ", " + w.what);
            NetworkGame g;
            // Set before the advert opens, so that its layout is made for this window.
            g.stage().camera().set_viewport(w.width, w.height);
            g.ready();
            if (kind == AdKind::Interstitial) {
                g.show_loaded_interstitial();
            } else {
                g.net().request_rewarded(rewarded, {});
                g.game().wait(0.5);
                g.net().show_rewarded(rewarded);
            }
            ASSERT_TRUE(g.net().advert_showing());
            g.game().step_frames(1);
            // The collider is measured, not the picture, because it is the area that answers a
            // tap.
            const stage::Bounds close = g.object("Ad_Close")->collider_bounds();
            const stage::Camera& camera = g.stage().camera();
            // The small tolerance takes up float rounding from subtracting two corner positions.
            EXPECT_GE(close.max.x - close.min.x, 0.7f - 1e-4f);
            EXPECT_GE(close.max.y - close.min.y, 0.7f - 1e-4f);
            // The button sits towards the top right, so these are the two edges it could run over.
            // On the phone the half width is 2.8125, which puts the limit for its right side at
            // 2.5625 from the camera's centre.
            EXPECT_LE(close.max.x, camera.position().x + camera.half_width() - 0.25f) << "clear of the screen's edge";
            EXPECT_LE(close.max.y, camera.position().y + camera.half_height() - 0.25f);
            g.tap(close.center());
            EXPECT_FALSE(g.net().advert_showing());
        }
    }
}

TEST(OfflineNetwork, WithTheMannerOnTheBackKeyClosesAnAdvertAndItsPressIsUsedUp) {
    // Both settings run the same steps: without the option the back key leaves the advert up, and
    // with it the advert is dismissed and reported as such.
    for (const bool manner : {false, true}) {
        SCOPED_TRACE(manner ? "back closes adverts" : "the plain network");
        ads::NetworkOptions options;
        options.back_closes_adverts = manner;
        NetworkGame g(options);
        g.ready();
        g.show_loaded_interstitial();
        g.game().back(3);
        EXPECT_EQ(g.net().advert_showing(), !manner);
        EXPECT_EQ(g.recorder.heard("interstitial dismissed"), manner);
        if (manner) {
            // If the key still counted as held, the scene now uncovered would act on the same
            // press, and one press would do two things.
            EXPECT_FALSE(g.stage().back_key_held()) << "the scene under it takes no notice of that press";
        }
    }
}

TEST(OfflineNetwork, ThePlayButtonLeadsSomewhereOnlyWhenTheProductSaysWhere) {
    NetworkGame plain;
    plain.ready();
    plain.show_loaded_interstitial();
    // Without a handler there is no play button to ask for, and a tap where the pill is drawn,
    // 3.06 below the frame's centre at y = 0.1, leaves the advert open.
    EXPECT_FALSE(plain.net().play_button()) << "no call to action: the play pill is only drawn";
    plain.tap({0, 0.1f - 3.06f});
    EXPECT_TRUE(plain.net().advert_showing());

    NetworkGame g;
    std::vector<std::string> played;
    // The handler is set before the advert is shown and only notes the id it receives, so the test
    // can count the calls and look at the game named.
    g.net().on_call_to_action([&played](stage::Stage&, const std::string& game) { played.push_back(game); });
    g.ready();
    g.show_loaded_interstitial();
    const auto play = g.net().play_button();
    ASSERT_TRUE(play);
    EXPECT_NEAR(play->y, 0.1f - 3.06f, 1e-4f);
    g.tap(*play);
    EXPECT_FALSE(g.net().advert_showing()) << "the advert closes first";
    ASSERT_EQ(played.size(), 1u);
    // The advert shown decides which game is named, so any id in the studio's list will do. The
    // list is kept in a variable because both iterators given to find must come from the same
    // container.
    const auto games = ads::studio_game_ids();
    EXPECT_NE(std::find(games.begin(), games.end(), played[0]), games.end()) << played[0];
    EXPECT_TRUE(g.recorder.heard("interstitial dismissed"));
}
