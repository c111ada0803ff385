#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/adverts.h"
#include "platform/ads/ads_sdk.h"
#include "stage/component.h"

namespace stage {
class ComponentRegistry;
}

namespace game {

struct GameContext;

using BannerPosition = ads::BannerPosition;

// The advertising service: the one component every advert and consent call goes through. It
// lives on the advertising service object of the first scene (with SdkListener and, in the main
// menu, DemoAds after it), which survives every later scene change; a copy of the object in a
// later scene removes itself before it starts.
//
// Call sites use Mediation::Service(), which fails with a logged error (ending the handler or
// routine at that call) when no service is running.
class Mediation final : public stage::Component, public InterstitialAdverts {
public:
    static constexpr std::string_view type_name = "Mediation";

    explicit Mediation(GameContext& context);
    ~Mediation() override;

    // The one live service; set by the first service object that wakes up.
    static Mediation* Instance;
    // Instance, or a std::runtime_error naming the missing service.
    static Mediation& Service();

    BannerPosition bannerPosition = BannerPosition::TopCenter;

    static bool IsAdUnitArrayNullOrEmpty(const std::vector<std::string>* units);

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void ShowInterstitial() override;
    void RequestRewarded();
    void ShowRewarded();
    void LoadConsent();
    void ShowConsent();
    void GrantConsent();
    void RevokeConsent();

    // The SDK has put an interstitial on screen (the listener says so): the interval of the
    // advert manners counts from here.
    void interstitial_shown();

    // The player's advertising consent as the SDK reports it now (the main menu's consent button).
    ads::ConsentStatus CurrentConsentStatus() const;
    ads::AdsSdk& sdk() const { return sdk_; }

    void awake() override;
    void start() override;
    void fields(stage::Fields& f) override;

private:
    void each_unit(const std::vector<std::string>& units, std::string_view none, std::string_view doing,
                   const std::function<void(const std::string&)>& act) const;

    ads::AdsSdk& sdk_;
    GameContext& context_;
    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
    std::optional<double> last_interstitial_at_;  // game time of the last interstitial shown
};

}  // namespace game
