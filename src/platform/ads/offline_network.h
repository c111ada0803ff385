#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/consent_store.h"
#include "stage/math.h"
#include "stage/overlay.h"

namespace stage {
class Stage;
class StageObject;
}  // namespace stage

namespace ads {

// The ids of the studio's games whose cards the network shows ("Bubble_Bakery", ...).
std::vector<std::string_view> studio_game_ids();

struct NetworkOptions {
    bool fill = true;          // whether requests for adverts are filled (--ads fill|nofill)
    unsigned seed = 1;         // which of the studio's games each advert shows
    // What the network reports once initialised when GDPR was never forced. It has no way to
    // tell where the player is (it asks nobody), so the product decides.
    GdprApplies region = GdprApplies::No;
    double interstitial_load_seconds = 0.5;
    double banner_load_seconds = 0.3;
    double consent_load_seconds = 0.5;
    // The back key closes a full-screen advert, as its close button does (one of the advert
    // manners of the product's settings).
    bool back_closes_adverts = false;
};

// What a full-screen advert's play button does: the stage it showed on and the id of the game it
// showed. None given, the button does nothing.
using CallToAction = std::function<void(stage::Stage&, const std::string& game)>;

// The in-house advertising network: its adverts are cards for the studio's own games bundled
// with the app, so nothing goes over the network and nothing about the player or the device is
// collected. Loads take a fixed delay of the network's own clock (the frame times tick() gets,
// paused game or not). What it shows is made of stage objects marked to survive scene changes,
// so every front end draws them with the game: the banner strip at its position, and the
// full-screen advert and the consent dialog as modal overlays under which the game is paused;
// while one shows, tick() takes the pointer and hit-tests the overlay's own buttons.
class OfflineNetwork final : public AdsSdk {
public:
    OfflineNetwork(NetworkOptions options, std::filesystem::path data_dir);
    ~OfflineNetwork() override;
    OfflineNetwork(const OfflineNetwork&) = delete;
    OfflineNetwork& operator=(const OfflineNetwork&) = delete;

    // Every sprite its overlays draw (the consent dialog, the banners, the adverts).
    static const std::vector<std::string>& sprites();

    // The stage the overlays are drawn on and the log goes to (lines logged before come then).
    // Attaching to another stage forgets what was drawn on the old one.
    void attach(stage::Stage& stage);
    // A new stage: whatever was drawn before went with the old one, even if the new stage
    // happens to stand where the old one stood in memory.
    void attach_new(stage::Stage& stage);
    // Once a frame, before the stage's frame: finishes due loads, places the banner for the
    // camera, and handles the pointer on a showing overlay.
    void tick(double seconds);
    // The play button of the full-screen adverts shown from now on closes the advert, then does this.
    void on_call_to_action(CallToAction action) { call_to_action_ = std::move(action); }
    // Whether requests made from now on are filled: a real network's fill comes and goes.
    void set_fill(bool fill) { options_.fill = fill; }

    void initialize(const std::string& banner_unit) override;
    void register_units(AdKind kind, const std::vector<std::string>& units) override;
    void create_banner(const std::string& unit, BannerPosition position) override;
    void show_banner(const std::string& unit) override;
    void hide_banner(const std::string& unit) override;
    void destroy_banner(const std::string& unit) override;
    void request_interstitial(const std::string& unit, const std::string& keywords,
                              const std::string& user_data_keywords) override;
    void show_interstitial(const std::string& unit) override;
    void request_rewarded(const std::string& unit, const RewardedRequest& request) override;
    void show_rewarded(const std::string& unit) override;
    GdprApplies gdpr_applies() const override;
    void force_gdpr_applies() override;
    ConsentStatus consent_status() const override { return stored_.status; }
    void load_consent_dialog() override;
    void show_consent_dialog() override;
    void grant_consent() override;
    void revoke_consent() override;
    void add_listener(AdsListener& listener) override;
    void remove_listener(AdsListener& listener) override;

    // What is on screen, for scenario scripts and tests.
    bool consent_dialog_showing() const { return modal_ == Modal::Consent; }
    bool advert_showing() const { return modal_ == Modal::Advert; }
    bool banner_showing(const std::string& unit) const;
    // World centre of the showing advert's close button, of its play button (when it does
    // something), of the consent dialog's answers.
    std::optional<stage::Vec2> close_button() const;
    std::optional<stage::Vec2> play_button() const;
    std::optional<stage::Vec2> consent_button(bool agree) const;
    double clock() const { return clock_; }

private:
    enum class Modal { None, Consent, Advert };
    enum class Load { Idle, Loading, Loaded };

    struct Banner {
        BannerPosition position = BannerPosition::TopCenter;
        Load state = Load::Idle;
        double ready_at = 0;
        bool hidden = false;
        std::size_t game = 0;
        stage::StageObject* strip = nullptr;
    };
    struct FullScreen {
        Load state = Load::Idle;
        double ready_at = 0;
        std::size_t game = 0;  // which of the studio's games the loaded advert shows
    };

    void log(const std::string& line);
    template <class Fn> void tell(Fn&& fn);
    bool ready_for(AdKind kind, const std::string& unit, std::string& error) const;
    void finish_loads();
    void request_full_screen(AdKind kind, const std::string& unit, std::map<std::string, FullScreen>& slots);
    void show_full_screen(AdKind kind, const std::string& unit, std::map<std::string, FullScreen>& slots);
    void close_modal();
    void dismiss_advert(bool played);
    void answer_consent(bool agree);
    void set_consent(ConsentStatus status);
    void track_pointer();
    void place_banners();
    void fit_veil();
    stage::StageObject& make_banner(std::size_t game);
    void remove(stage::StageObject*& object);

    NetworkOptions options_;
    ConsentStore store_;
    StoredConsent stored_;
    std::mt19937 rng_;
    stage::Stage* stage_ = nullptr;
    std::vector<std::string> early_log_;
    std::vector<AdsListener*> listeners_;
    double clock_ = 0;

    bool initialized_ = false;
    std::map<AdKind, std::vector<std::string>> registered_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, FullScreen> interstitials_;
    std::map<std::string, FullScreen> rewarded_;
    Load consent_dialog_ = Load::Idle;
    double consent_ready_at_ = 0;

    Modal modal_ = Modal::None;
    AdKind modal_kind_ = AdKind::Interstitial;
    std::string modal_unit_;
    std::size_t modal_game_ = 0;
    CallToAction call_to_action_;
    stage::StageObject* overlay_ = nullptr;   // root of the showing advert or consent dialog
    stage::StageObject* veil_ = nullptr;
    stage::StageObject* close_ = nullptr;
    stage::StageObject* play_ = nullptr;
    stage::StageObject* agree_ = nullptr;
    stage::StageObject* deny_ = nullptr;
    stage::OverlayTaps taps_;
    bool paused_game_ = false;
};

}  // namespace ads
