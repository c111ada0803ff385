#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ads {

// Where a banner sits on the screen. The numbers are the ones scene files and the game use; a
// value outside 0 to 6 creates no banner.
enum class BannerPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5, BottomRight = 6 };

enum class ConsentStatus { Unknown, Denied, DoNotTrack, PotentialWhitelist, Consented };

// Whether the player is subject to GDPR, as far as the SDK knows.
enum class GdprApplies { NotYetKnown, Yes, No };

enum class AdKind { Banner, Interstitial, Rewarded };

std::string_view to_string(ConsentStatus status);
std::string_view to_string(AdKind kind);
bool valid_position(BannerPosition position);

// The values a rewarded video request carries besides its unit.
struct RewardedRequest {
    std::string keywords;
    std::string customer_id;
    std::string location;
};

// What the SDK reports, always from the main loop. Every hook has an empty default.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void on_sdk_initialized(const std::string& /*unit*/) {}
    virtual void on_consent_status_changed(ConsentStatus /*was*/, ConsentStatus /*now*/, bool /*personal_ads*/) {}
    virtual void on_consent_dialog_loaded() {}
    virtual void on_consent_dialog_failed(const std::string& /*error*/) {}
    virtual void on_consent_dialog_shown() {}
    virtual void on_ad_loaded(AdKind, const std::string& /*unit*/) {}
    virtual void on_ad_failed(AdKind, const std::string& /*unit*/, const std::string& /*error*/) {}
    virtual void on_ad_shown(AdKind, const std::string& /*unit*/) {}
    virtual void on_ad_dismissed(AdKind, const std::string& /*unit*/) {}
    virtual void on_rewarded_completed(const std::string& /*unit*/, const std::string& /*reward*/, int /*amount*/) {}
};

// The advertising SDK the game's Mediation wraps. The shipped implementation is the offline
// in-house network (offline_network.h); a real network's SDK plugs in behind the same calls.
// Requests are asynchronous: their outcome comes later through the listeners.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void initialize(const std::string& banner_unit) = 0;
    // Units must be registered before they are requested.
    virtual void register_units(AdKind kind, const std::vector<std::string>& units) = 0;

    // Creates (or creates again) the unit's banner at a position; it shows once it has loaded.
    virtual void create_banner(const std::string& unit, BannerPosition position) = 0;
    virtual void show_banner(const std::string& unit) = 0;
    virtual void hide_banner(const std::string& unit) = 0;
    virtual void destroy_banner(const std::string& unit) = 0;

    virtual void request_interstitial(const std::string& unit, const std::string& keywords,
                                      const std::string& user_data_keywords) = 0;
    // Shows the interstitial loaded for the unit; with none loaded the listeners hear a failure.
    virtual void show_interstitial(const std::string& unit) = 0;
    virtual void request_rewarded(const std::string& unit, const RewardedRequest& request) = 0;
    virtual void show_rewarded(const std::string& unit) = 0;

    virtual GdprApplies gdpr_applies() const = 0;
    // Treats the player as subject to GDPR from now on (kept between runs).
    virtual void force_gdpr_applies() = 0;
    virtual ConsentStatus consent_status() const = 0;
    virtual void load_consent_dialog() = 0;
    virtual void show_consent_dialog() = 0;
    virtual void grant_consent() = 0;
    virtual void revoke_consent() = 0;

    virtual void add_listener(AdsListener& listener) = 0;
    virtual void remove_listener(AdsListener& listener) = 0;
};

}  // namespace ads
