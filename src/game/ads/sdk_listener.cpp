/*
 * Subscribes to the advertising SDK while its object lives and writes a log line for each event it
 * receives. awake looks up the Mediation on the same object and subscribes only if there is one,
 * and the destructor undoes that subscription. Two events also drive the service: a loaded consent
 * dialog leads to ShowConsent, and a shown interstitial restarts the interval between
 * interstitials.
 */
#include "game/ads/sdk_listener.h"

#include "game/ads/mediation.h"
#include "stage/stage_object.h"

namespace game {
namespace {

// The SDK's event names: OnBannerLoadedEvent, OnInterstitialFailedEvent, ...
std::string event(ads::AdKind kind, std::string_view what) {
    // Rewarded is the fallthrough case and is spelled RewardedVideo, so that kind with "Loaded"
    // gives "OnRewardedVideoLoadedEvent: ".
    const std::string_view word = kind == ads::AdKind::Banner         ? "Banner"
                                  : kind == ads::AdKind::Interstitial ? "Interstitial"
                                                                      : "RewardedVideo";
    return "On" + std::string(word) + std::string(what) + "Event: ";
}

}  // namespace

SdkListener::~SdkListener() {
    // The flag stays false when awake found no Mediation, so a listener that was never added is
    // not removed from the SDK.
    if (subscribed_) sdk_.remove_listener(*this);
}

void SdkListener::awake() {
    partner_ = owner().get_component<Mediation>();
    if (!partner_) {
        log("error: SdkListener on \"" + owner().name() + "\" found no Mediation beside it and removes itself");
        owner().remove_component(*this);
        return;
    }
    sdk_.add_listener(*this);
    subscribed_ = true;
}

void SdkListener::on_sdk_initialized(const std::string& unit) { log("OnSdkInitializedEvent: " + unit); }

void SdkListener::on_consent_status_changed(ads::ConsentStatus was, ads::ConsentStatus now, bool personal_ads) {
    log("OnConsentStatusChangedEvent: " + std::string(ads::to_string(was)) + " -> " + std::string(ads::to_string(now)) +
        (personal_ads ? ", personal adverts allowed" : ", no personal adverts"));
}

void SdkListener::on_consent_dialog_loaded() {
    log("OnConsentDialogLoadedEvent: dialog loaded");
    // Loading does not guarantee showing: ShowConsent checks GDPR and the consent status again,
    // then puts the question behind the gate.
    Mediation::Service().ShowConsent();
}

void SdkListener::on_consent_dialog_failed(const std::string& error) { log("OnConsentDialogFailedEvent: " + error); }

void SdkListener::on_consent_dialog_shown() { log("OnConsentDialogShownEvent: dialog shown"); }

void SdkListener::on_ad_loaded(ads::AdKind kind, const std::string& unit) { log(event(kind, "Loaded") + unit); }

void SdkListener::on_ad_failed(ads::AdKind kind, const std::string& unit, const std::string& error) {
    log(event(kind, "Failed") + unit + ": " + error);
}

void SdkListener::on_ad_shown(ads::AdKind kind, const std::string& unit) {
    log(event(kind, "Shown") + unit);
    // Banners and rewarded videos are logged but leave the interstitial interval untouched.
    if (kind == ads::AdKind::Interstitial) partner_->interstitial_shown();
}

void SdkListener::on_ad_dismissed(ads::AdKind kind, const std::string& unit) { log(event(kind, "Dismissed") + unit); }

void SdkListener::on_rewarded_completed(const std::string& unit, const std::string& reward, int amount) {
    log("OnRewardedVideoReceivedRewardEvent: " + unit + ": " + std::to_string(amount) + " " + reward);
}

}  // namespace game
