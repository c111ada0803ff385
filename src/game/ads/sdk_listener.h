#pragma once

#include <string_view>

#include "platform/ads/ads_sdk.h"
#include "stage/component.h"

namespace game {

class Mediation;

// The advertising SDK's listener, on the service object beside Mediation: it logs what the SDK
// reports, tells the service when an interstitial has shown and, when the consent dialog has
// loaded, asks the service to show it.
class SdkListener final : public stage::Component, public ads::AdsListener {
public:
    static constexpr std::string_view type_name = "SdkListener";

    explicit SdkListener(ads::AdsSdk& sdk) : sdk_(sdk) {}
    ~SdkListener() override;

    void awake() override;

    void on_sdk_initialized(const std::string& unit) override;
    void on_consent_status_changed(ads::ConsentStatus was, ads::ConsentStatus now, bool personal_ads) override;
    void on_consent_dialog_loaded() override;
    void on_consent_dialog_failed(const std::string& error) override;
    void on_consent_dialog_shown() override;
    void on_ad_loaded(ads::AdKind kind, const std::string& unit) override;
    void on_ad_failed(ads::AdKind kind, const std::string& unit, const std::string& error) override;
    void on_ad_shown(ads::AdKind kind, const std::string& unit) override;
    void on_ad_dismissed(ads::AdKind kind, const std::string& unit) override;
    void on_rewarded_completed(const std::string& unit, const std::string& reward, int amount) override;

private:
    ads::AdsSdk& sdk_;
    Mediation* partner_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace game
