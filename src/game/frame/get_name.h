#pragma once

#include <string>
#include <string_view>

#include "stage/component.h"

namespace stage {
class Stage;
}  // namespace stage

namespace game {

// What the child pressed, read in one place: the name of the button whose handler runs now.
// Every choice read as its tap comes takes it from here: the moulds, the cones, the flavours and
// the items of the decorating panels. Their buttons that carry a GetName record the same name in
// object_name on the press.
const std::string& pressed_name(const stage::Stage& stage);

// Reports its object's name when the object is pressed. The blender choice reads it half a
// second after its tap, so a blender pressed in between is the one that comes.
class GetName final : public stage::Component {
public:
    static constexpr std::string_view type_name = "GetName";

    // The name of the last pressed object that carries a GetName; kept for the whole run.
    static std::string object_name;

    void on_pointer_down() override;
};

}  // namespace game
