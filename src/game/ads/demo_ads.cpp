/*
 * Starts the adverts when the component starts and offers named handlers for a scene to bind.
 * Starting talks to the Mediation service directly, so a missing service throws there. The advert
 * and consent handlers go through RV_AdsManager instead, which checks for the service first and
 * leaves the adverts alone without one.
 */
#include "game/ads/demo_ads.h"

#include "game/ads/mediation.h"
#include "game/ads/rv_ads_manager.h"
#include "stage/stage.h"

namespace game {

void DemoAds::start() {
    // LoadConsent loads the dialog only if the SDK answers that GDPR applies, so the forcing comes
    // before it. With no service this call just logs, and Service() below throws.
    RV_AdsManager::ForceGDPR(stage());
    Mediation& service = Mediation::Service();
    service.LoadConsent();
    service.RequestBanner();
    service.RequestInterstitial();
    service.RequestRewarded();
}

void DemoAds::handlers(stage::Handlers& h) {
    h.add("Interstitial", this, &DemoAds::Interstitial);
    h.add("ShowBanner", this, &DemoAds::ShowBanner);
    h.add("HideBanner", this, &DemoAds::HideBanner);
    h.add("DestroyBanner", this, &DemoAds::DestroyBanner);
    h.add("ForceGDPR", this, &DemoAds::ForceGDPR);
    h.add("ShowConsent", this, &DemoAds::ShowConsent);
    h.add("GrantConsent", this, &DemoAds::GrantConsent);
    h.add("RevokeConsent", this, &DemoAds::RevokeConsent);
    h.add("LeaderBoard", this, &DemoAds::LeaderBoard);
}

void DemoAds::Interstitial() { RV_AdsManager::ShowAdvertisement(stage()); }
void DemoAds::ShowBanner() { RV_AdsManager::ShowBanner(stage()); }
void DemoAds::HideBanner() { RV_AdsManager::HideBanner(stage()); }
void DemoAds::DestroyBanner() { RV_AdsManager::DestroyBanner(stage()); }
void DemoAds::ForceGDPR() { RV_AdsManager::ForceGDPR(stage()); }
void DemoAds::ShowConsent() { RV_AdsManager::ShowConsent(stage()); }
void DemoAds::GrantConsent() { RV_AdsManager::GrantConsent(stage()); }
void DemoAds::RevokeConsent() { RV_AdsManager::RevokeConsent(stage()); }

// The sample leaderboard scene is not in the game's scene list, so the load is refused and logged.
void DemoAds::LeaderBoard() { stage().load_scene("RV_LeaderboardSampleScene"); }

}  // namespace game
