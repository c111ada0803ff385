#pragma once

namespace stage {
class Stage;
}

namespace game {

// A small facade over the advertising service that checks the service is there first. The
// stage is where a missing service is reported (the log and the alert dialog).
class RV_AdsManager {
public:
    RV_AdsManager() = delete;

    static void ShowAdvertisement(stage::Stage& stage);
    static void ShowBanner(stage::Stage& stage);
    static void HideBanner(stage::Stage& stage);
    static void DestroyBanner(stage::Stage& stage);
    static void ShowRewarded(stage::Stage& stage);
    static void ForceGDPR(stage::Stage& stage);
    static void ShowConsent(stage::Stage& stage);
    static void GrantConsent(stage::Stage& stage);
    static void RevokeConsent(stage::Stage& stage);
};

}  // namespace game
