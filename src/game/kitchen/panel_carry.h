#pragma once

#include <string_view>

#include "stage/component.h"
#include "stage/math.h"
#include "stage/routine.h"

namespace game {

// An item of a decorating panel that can be carried onto the dish as well as tapped: pulled out
// of its panel, what it shows comes along under the finger; let go on the dish's tap area, it
// lands as the taps would put it (the item tapped, then, for what a tap only picks, the dish
// tapped where the finger is); let go anywhere else, it flies back into its slot with the
// sound of a return. Sideways inside the panel the finger still slides the list.
class PanelCarry final : public stage::Component {
public:
    static constexpr std::string_view type_name = "PanelCarry";

    void on_pointer_down() override;
    void on_drag() override;
    void on_pointer_up() override;
    void update() override;
    void offers(stage::Offers& offers) const override;
    void needs(stage::SceneNeeds& needs) override;

    // The look being carried, while it is.
    const stage::StageObject* carried() const { return ghost_; }

private:
    stage::Vec2 pointer() const;
    bool pulled_out(stage::Vec2 at) const;
    void lift();
    stage::TimedRoutine fly_back(stage::StageObject& ghost);

    stage::StageObject* view_ = nullptr;  // the list the item slides in
    float view_offset_ = 0;               // how far it had slid as the finger went down
    stage::Vec2 pressed_at_;
    stage::Vec2 look_middle_;  // the middle of the look's picture from where the look stands
    stage::StageObject* ghost_ = nullptr;
};

}  // namespace game
