#pragma once

#include <string_view>

#include "stage/component.h"
#include "stage/routine.h"

namespace game {

// Starts the advertising at start-up: forces GDPR, loads the consent dialog and requests the
// first banner, interstitial and rewarded video. Its handlers let a scene bind buttons to the
// facade's operations.
class DemoAds final : public stage::Component {
public:
    static constexpr std::string_view type_name = "DemoAds";

    void start() override;
    void handlers(stage::Handlers& h) override;
};

}  // namespace game
