#pragma once

#include "stage/component.h"
#include "stage/math.h"

namespace game {

// Base of the decorating scenes' components that put a copy of the chosen topping where the
// child taps: the pointer as it went down, turned into a world point.
class TapPlacing : public stage::Component {
public:
    void on_pointer_down() final { place(pressed_world_point()); }
    // A press on the surface once a topping is picked.
    void offers(stage::Offers& offers) const override;

    // What a press here now would do: a topping carried out of its panel and let go here lands
    // as a tap here would put it.
    void place_under_pointer() { place(pressed_world_point()); }
    // Where a topping carried out of its panel may be let go: the surface's tap area, even
    // before a topping is picked (and the surface takes no tap yet).
    virtual stage::Bounds drop_area() const;

protected:
    // Whether a topping is picked, so that a press places it.
    virtual bool armed() const = 0;
    // A press at this world point.
    virtual void place(stage::Vec2 at) = 0;

    // Keeps the pointer's screen point of this press in curScreenPoint and returns the world
    // point under it.
    stage::Vec2 pressed_world_point();

    stage::Vec3 screenPoint;     // pointer conversions happen at this depth: 0
    stage::Vec3 curScreenPoint;  // the pointer at the last press
    stage::StageObject* Obj_1 = nullptr;  // the copy placed last
    stage::Vec3 offset;
};

}  // namespace game
