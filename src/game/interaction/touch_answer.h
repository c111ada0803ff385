#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "stage/component.h"

namespace game {

// An answer to every touch: a touch on a thing in view that is not usable yet (the egg before
// the flour, the fridge in its locked seconds, a mould before the oven is open) gives the thing
// a small wiggle and a soft sound ("Not_Yet_Sound", never the winning one), and the hint hand on
// the same object glances at what comes first. What takes the touch (a button that is on, a
// thing that is dragged, a surface that takes presses or rubbing, a row that slides) answers by
// itself; a veil over the scene is no thing, and what lies under it is not touched.
class TouchAnswer final : public stage::Component {
public:
    static constexpr std::string_view type_name = "TouchAnswer";

    void needs(stage::SceneNeeds& needs) override;
    void update() override;

    // The thing a press at the world point would wiggle; nothing when the press is taken by
    // something usable, or lands on no thing.
    stage::StageObject* unanswered_at(stage::Vec2 world) const;

private:
    struct Wiggle {
        stage::StageObject* object;
        std::uint64_t serial;
        double started;
        float turned;  // degrees added to the object's turn so far
    };

    void wiggle(stage::StageObject& thing, double now);
    void step_wiggles(double now);
    bool usable(stage::StageObject& o) const;

    std::vector<Wiggle> wiggles_;
    bool was_held_ = false;
    double last_sound_ = -1;
};

}  // namespace game
