/*
 * Passes static calls on to the live Mediation, looking Instance up afresh on each call and doing
 * nothing else when it is null. The banner, interstitial and rewarded calls go through forward(),
 * which logs them; ForceGDPR logs only a missing service, and the other consent calls return
 * silently without one.
 */
#include "game/ads/rv_ads_manager.h"

#include <string_view>

#include "game/ads/mediation.h"
#include "stage/stage.h"

namespace game {
namespace {

constexpr std::string_view not_found = "Mediation Instance Not Found !";

// The service, or nullptr after logging that it is missing.
Mediation* service(stage::Stage& stage) {
    if (!Mediation::Instance) stage.log(not_found);
    return Mediation::Instance;
}

// Logs what was called and forwards it to the service, or logs that there is none.
void forward(stage::Stage& stage, std::string_view called, void (Mediation::*operation)()) {
    // The log gets one line either way: the call's name when there is a service to take it, the
    // missing-service message when not.
    if (Mediation* m = service(stage)) {
        stage.log(called);
        (m->*operation)();
    }
}

}  // namespace

// ShowInterstitial is virtual, and the call through the member pointer still reaches the override.
void RV_AdsManager::ShowAdvertisement(stage::Stage& stage) { forward(stage, "Show Ad Called ---------->", &Mediation::ShowInterstitial); }
void RV_AdsManager::ShowBanner(stage::Stage& stage) { forward(stage, "Show Banner Called ---------->", &Mediation::ShowBanner); }
void RV_AdsManager::HideBanner(stage::Stage& stage) { forward(stage, "Hide Banner Called ---------->", &Mediation::HideBanner); }
void RV_AdsManager::DestroyBanner(stage::Stage& stage) {
    forward(stage, "Destroy Banner Called ---------->", &Mediation::DestroyBanner);
}
void RV_AdsManager::ShowRewarded(stage::Stage& stage) {
    forward(stage, "Rewarded Video Ad Called ---------->", &Mediation::ShowRewarded);
}

// Without a service nothing was forced, so no alert claims it was.
void RV_AdsManager::ForceGDPR(stage::Stage& stage) {
    if (Mediation* m = service(stage)) m->sdk().force_gdpr_applies();
}

void RV_AdsManager::ShowConsent(stage::Stage&) {
    if (Mediation* m = Mediation::Instance) m->ShowConsent();
}

void RV_AdsManager::GrantConsent(stage::Stage& stage) {
    if (!Mediation::Instance) return;
    // Goes straight to the SDK and not through Mediation::GrantConsent. The alert comes after that
    // call, so it appears only when there was a service to pass the consent to.
    Mediation::Instance->sdk().grant_consent();
    const stage::Catalogue& t = stage.texts();
    stage.services().alert(std::string(t.tr("Consent")), std::string(t.tr("Granted Consent !")), std::string(t.tr("Ok")));
}

void RV_AdsManager::RevokeConsent(stage::Stage& stage) {
    if (!Mediation::Instance) return;
    Mediation::Instance->sdk().revoke_consent();
    const stage::Catalogue& t = stage.texts();
    stage.services().alert(std::string(t.tr("Consent")), std::string(t.tr("Revoked Consent !")), std::string(t.tr("Ok")));
}

}  // namespace game
