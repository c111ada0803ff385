/*
 * Passes the game's banner, interstitial, rewarded video and consent calls on to the advertising
 * SDK, for the units named in the settings. One instance makes itself the service as it awakes,
 * stays across scene changes and registers its units with the SDK at start; callers reach it
 * through Service(). Advert calls run through each_unit, and a show is followed by a request for
 * another advert. Interstitials are also spaced by played time, and the consent dialog waits
 * behind the parental gate.
 */
#include "game/ads/mediation.h"

#include <functional>
#include <stdexcept>

#include "game/frame/game_context.h"
#include "game/frame/parental_gate.h"
#include "game/settings.h"
#include "stage/stage.h"
#include "stage/stage_object.h"

namespace game {
namespace {

// Each kind of advert has one unit, from the settings; a build without one has an empty list.
std::vector<std::string> units(const std::string& unit) {
    // An empty setting must not become a list of one empty string: each_unit would then call the
    // SDK with it instead of taking its no-unit path.
    if (unit.empty()) return {};
    return {unit};
}

constexpr std::string_view no_banner = "No banner AdUnits available";
constexpr std::string_view no_interstitial = "No Interstitial AdUnits available";

}  // namespace

Mediation* Mediation::Instance = nullptr;

// The unit lists are copied here once, so a later change to the settings' units does not reach
// them.
Mediation::Mediation(GameContext& context)
    : sdk_(context.ads),
      context_(context),
      _bannerAdUnits(units(context.settings.ads.banner)),
      _interstitialAdUnits(units(context.settings.ads.interstitial)),
      _rewardedVideoAdUnits(units(context.settings.ads.rewarded)) {}

Mediation::~Mediation() {
    // A duplicate destroyed by awake() also comes through here and must not clear the pointer to
    // the running instance.
    if (Instance == this) Instance = nullptr;
}

Mediation& Mediation::Service() {
    // Throws before the first awake() and after the running instance is gone, so callers such as
    // DemoAds::start need that awake() to have run.
    if (!Instance) throw std::runtime_error("no advertising service (Mediation) is running");
    return *Instance;
}

bool Mediation::IsAdUnitArrayNullOrEmpty(const std::vector<std::string>* units) { return !units || units->empty(); }

void Mediation::fields(stage::Fields& f) {
    f.choice("bannerPosition", bannerPosition,
             {"TopLeft", "TopCenter", "TopRight", "Centered", "BottomLeft", "BottomCenter", "BottomRight"});
}

void Mediation::awake() {
    // The first instance wins; a later one destroys its whole owner and returns before it can take
    // over or be kept.
    if (Instance && Instance != this) {
        owner().destroy();
        return;
    }
    Instance = this;
    owner().keep_across_scenes();
}

void Mediation::start() {
    // front() on an empty list is undefined, hence the check; the SDK is initialized even without
    // a banner unit.
    sdk_.initialize(_bannerAdUnits.empty() ? std::string() : _bannerAdUnits.front());
    sdk_.register_units(ads::AdKind::Banner, _bannerAdUnits);
    sdk_.register_units(ads::AdKind::Interstitial, _interstitialAdUnits);
    sdk_.register_units(ads::AdKind::Rewarded, _rewardedVideoAdUnits);
}

// Runs act on each unit after logging `doing` and the unit; with no units logs `none` instead
// (when there is such a message: the rewarded operations say nothing).
void Mediation::each_unit(const std::vector<std::string>& units, std::string_view none, std::string_view doing,
                          const std::function<void(const std::string&)>& act) const {
    if (IsAdUnitArrayNullOrEmpty(&units)) {
        if (!none.empty()) log(none);
        return;
    }
    for (const std::string& unit : units) {
        log(std::string(doing) + unit);
        act(unit);
    }
}

void Mediation::RequestBanner() {
    each_unit(_bannerAdUnits, no_banner, "requesting banner with AdUnit: ",
              [this](const std::string& unit) { sdk_.create_banner(unit, bannerPosition); });
}

void Mediation::ShowBanner() {
    each_unit(_bannerAdUnits, no_banner, "showing banner with AdUnit: ",
              [this](const std::string& unit) { sdk_.show_banner(unit); });
    RequestBanner();
}

void Mediation::HideBanner() {
    each_unit(_bannerAdUnits, no_banner, "hiding banner with AdUnit: ",
              [this](const std::string& unit) { sdk_.hide_banner(unit); });
}

void Mediation::DestroyBanner() {
    each_unit(_bannerAdUnits, no_banner, "destroying banner with AdUnit: ",
              [this](const std::string& unit) { sdk_.destroy_banner(unit); });
}

void Mediation::RequestInterstitial() {
    each_unit(_interstitialAdUnits, no_interstitial, "requesting interstitial with AdUnit: ",
              [this](const std::string& unit) { sdk_.request_interstitial(unit, "", ""); });
}

// Starts the interval that ShowInterstitial checks. ShowInterstitial does not set the time itself,
// so a show that is never reported here holds nothing back.
void Mediation::interstitial_shown() { last_interstitial_at_ = stage().time(); }

void Mediation::ShowInterstitial() {
    // Game time stops while an advert covers the game, so this is time the child has played.
    const double interval = context_.settings.advert_manners.interstitial_min_interval_s;
    // An interval of zero or less turns the limit off, and the first interstitial always passes
    // it. With an interval of 60 and the last one at 100, a call at 130 is dropped (30 < 60) and
    // one at 160 goes through. A dropped call also requests nothing new.
    if (interval > 0 && last_interstitial_at_ && stage().time() - *last_interstitial_at_ < interval) {
        const double since = stage().time() - *last_interstitial_at_;
        log("interstitial dropped: " + std::to_string(static_cast<int>(since)) + " s of play since the last one, at most one every " +
            std::to_string(static_cast<int>(interval)) + " s");
        return;
    }
    each_unit(_interstitialAdUnits, no_interstitial, "showing interstitial with AdUnit: ",
              [this](const std::string& unit) { sdk_.show_interstitial(unit); });
    RequestInterstitial();
}

void Mediation::RequestRewarded() {
    const AdSettings& s = context_.settings.ads;
    // Capturing the local `s` by reference works because each_unit runs the callback before it
    // returns.
    each_unit(_rewardedVideoAdUnits, "", "requesting rewarded video with AdUnit: ", [&](const std::string& unit) {
        sdk_.request_rewarded(unit, {s.rewarded_keywords, s.rewarded_customer_id, s.rewarded_location});
    });
}

void Mediation::ShowRewarded() {
    each_unit(_rewardedVideoAdUnits, "", "showing rewarded video with AdUnit: ",
              [this](const std::string& unit) { sdk_.show_rewarded(unit); });
    RequestRewarded();
}

void Mediation::LoadConsent() {
    if (sdk_.gdpr_applies() == ads::GdprApplies::Yes) sdk_.load_consent_dialog();
}

void Mediation::ShowConsent() {
    if (sdk_.gdpr_applies() != ads::GdprApplies::Yes) return;
    const ads::ConsentStatus status = sdk_.consent_status();
    // Asks only while the answer is unknown or denied, so a consent already given is not asked for
    // again.
    if (status != ads::ConsentStatus::Unknown && status != ads::ConsentStatus::Denied) return;
    // The question is a grown-up's to answer: the dialog shows only once the gate is solved.
    behind_gate(context_, "the consent question", [this] { sdk_.show_consent_dialog(); });
}

void Mediation::GrantConsent() { sdk_.grant_consent(); }

void Mediation::RevokeConsent() {
    sdk_.revoke_consent();
    const stage::Catalogue& t = stage().texts();
    // TRANSLATORS: a message to the parent who has just taken back their consent to adverts picked for them.
    stage().services().alert(std::string(t.tr("GDPR Ads Consent")), std::string(t.tr("GDPR Ads Consent Has Been Revoked")),
                             std::string(t.tr("Ok")));
}

ads::ConsentStatus Mediation::CurrentConsentStatus() const { return sdk_.consent_status(); }

}  // namespace game
