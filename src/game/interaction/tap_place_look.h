#pragma once

#include <string_view>
#include <vector>

#include "stage/component.h"

namespace game {

// What tap-to-place shows while a thing is lifted: a soft glow, breathing, on each place it may
// go ("Place_Glow", drawn just above the place), and the shadow it leaves on the table under it
// as it rises ("Lift_Shadow"). It takes no touch and changes nothing of the scene.
class TapPlaceLook final : public stage::Component {
public:
    static constexpr std::string_view type_name = "TapPlaceLook";

    void update() override;
    void needs(stage::SceneNeeds& needs) override;

private:
    stage::StageObject& glow(std::size_t i);

    std::vector<stage::StageObject*> glows_;
    stage::StageObject* shadow_ = nullptr;
};

}  // namespace game
