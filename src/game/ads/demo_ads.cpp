#include "game/ads/demo_ads.h"

#include <utility>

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

// The facade's operations by their own names, each on the stage the buttons are tapped on. The
// sample leaderboard scene is not in the game's scene list, so its load is refused and logged.
void DemoAds::handlers(stage::Handlers& h) {
    const std::pair<const char*, void (*)(stage::Stage&)> operations[] = {
        {"Interstitial", &RV_AdsManager::ShowAdvertisement}, {"ShowBanner", &RV_AdsManager::ShowBanner},
        {"HideBanner", &RV_AdsManager::HideBanner},           {"DestroyBanner", &RV_AdsManager::DestroyBanner},
        {"ForceGDPR", &RV_AdsManager::ForceGDPR},             {"ShowConsent", &RV_AdsManager::ShowConsent},
        {"GrantConsent", &RV_AdsManager::GrantConsent},       {"RevokeConsent", &RV_AdsManager::RevokeConsent},
    };
    for (const auto& [name, call] : operations) {
        void (*const operation)(stage::Stage&) = call;
        h.add(name, this, [this, operation] { operation(stage()); });
    }
    h.add("LeaderBoard", this, [this] { stage().load_scene("RV_LeaderboardSampleScene"); });
}

}  // namespace game
