#pragma once

#include <string_view>

#include "stage/component.h"
#include "stage/math.h"

namespace game {

// What the rubbing tells its scene's controller once the cream covers the whole cake.
class CreamSpreading {
public:
    virtual ~CreamSpreading() = default;
    virtual void cream_complete() = 0;
};

// Cream dabs: while the finger is held over the cake, one dab of cream ("DPM") a frame under
// "GameObject", where the finger is, so that rubbing draws a trail of cream.
class RaycastCheck6 final : public stage::Component {
public:
    static constexpr std::string_view type_name = "RaycastCheck6";

    void start() override;
    void update() override;
    void needs(stage::SceneNeeds& needs) override;

private:
    stage::Vec3 screenPoint;                   // the pointer is turned into a world point at this depth: 0
    stage::Vec3 offset;                        // the world point of the pointer at the last dab
    stage::StageObject* RayCastObject = nullptr;  // made at start, used by nothing
};

// Rubbing count: in every physics step the rubbing target under the finger (tagged "bee")
// counts once and disappears; the 31st finishes the cream. Sits on the chosen mould's set of
// targets, which it renames "ColliderContainer" so that the finish can remove it.
class RayCastCount final : public stage::Component {
public:
    static constexpr std::string_view type_name = "RayCastCount";

    void start() override;
    void fixed_update() override;
    void needs(stage::SceneNeeds& needs) override;
    // The targets still to rub, until the cream is finished.
    void offers(stage::Offers& offers) const override;

private:
    void finish();
};

// Counted hits before the one that finishes the cream.
inline constexpr int cream_targets_before_finish = 30;

}  // namespace game
