/*
 * Stands in for the advertising SDK while menus are tested. Banner and interstitial calls become
 * lines of text in one list, in the order they came, and a test counts them by their exact text.
 * The remaining requests are accepted and dropped, and added listeners are not kept, so no advert
 * event ever comes back from here.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace menu_testing {

// An advertising SDK that only notes what it is asked and reports the consent status a test
// sets, any of the five. GDPR never applies, so no consent dialog gets in the way.
class RecordingSdk final : public ads::AdsSdk {
public:
    void initialize(const std::string&) override {}
    void register_units(ads::AdKind, const std::vector<std::string>&) override {}
    void create_banner(const std::string& unit, ads::BannerPosition) override { calls.push_back("create " + unit); }
    void show_banner(const std::string& unit) override { calls.push_back("show " + unit); }
    void hide_banner(const std::string& unit) override { calls.push_back("hide " + unit); }
    void destroy_banner(const std::string& unit) override { calls.push_back("destroy " + unit); }
    void request_interstitial(const std::string& unit, const std::string&, const std::string&) override {
        calls.push_back("request interstitial " + unit);
    }
    void show_interstitial(const std::string& unit) override { calls.push_back("show interstitial " + unit); }
    // Rewarded adverts leave no entry in the list, so count() cannot tell whether one was asked
    // for.
    void request_rewarded(const std::string&, const ads::RewardedRequest&) override {}
    void show_rewarded(const std::string&) override {}
    ads::GdprApplies gdpr_applies() const override { return ads::GdprApplies::No; }
    void force_gdpr_applies() override {}
    ads::ConsentStatus consent_status() const override { return status; }
    void load_consent_dialog() override {}
    void show_consent_dialog() override {}
    void grant_consent() override { status = ads::ConsentStatus::Consented; }
    void revoke_consent() override { status = ads::ConsentStatus::Unknown; }
    void add_listener(ads::AdsListener&) override {}
    void remove_listener(ads::AdsListener&) override {}

    // Compares whole entries, not beginnings: after "create u", "show u", "show u", asking for
    // "show u" gives 2 and asking for "show" gives 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // Read afresh by each consent_status() call, so a test may change it midway.
    ads::ConsentStatus status = ads::ConsentStatus::Unknown;
    std::vector<std::string> calls;
};

}  // namespace menu_testing
