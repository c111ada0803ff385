#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/component.h"

namespace game {

// The ring of beads ("Hold_Bead") round a finger held still on the cake or the bowl: it fills
// clockwise from the top as the hold goes on, and breathes once full while the held work goes
// on. The beads are made under `parent` (none: at the top of the scene) the first time one is
// shown.
class HoldRing {
public:
    // Its beads are named after it: "Hold_Bead-1" (at the top) to "Hold_Bead-10".
    explicit HoldRing(std::string name) : name_(std::move(name)) {}
    // Round `at` (nothing hides the ring), `progress` 0 to 1, drawn at `order`.
    void show(stage::Stage& stage, stage::StageObject* parent, std::optional<stage::Vec2> at, float progress, int order);

private:
    std::string name_;
    std::vector<stage::StageObject*> beads_;
};

// What tap-to-place shows while a thing is lifted: a soft glow, breathing, on each place it may
// go ("Place_Glow", drawn just above the place), and the shadow it leaves on the table under it
// as it rises ("Lift_Shadow"); and, round a finger held still on the cake or the bowl, a ring of
// beads ("Hold_Bead") that fills while the finger waits and stays lit while the held work goes
// on, so a child sees that holding does something. It takes no touch and changes nothing of the
// scene.
class TapPlaceLook final : public stage::Component {
public:
    static constexpr std::string_view type_name = "TapPlaceLook";

    void update() override;
    void needs(stage::SceneNeeds& needs) override;

private:
    stage::StageObject& glow(std::size_t i);

    std::vector<stage::StageObject*> glows_;
    stage::StageObject* shadow_ = nullptr;
    HoldRing ring_{"Hold_Bead"};
};

}  // namespace game
