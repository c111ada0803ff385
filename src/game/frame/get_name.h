#pragma once

#include <string>
#include <string_view>

#include "stage/component.h"

namespace game {

// Reports its object's name when the object is pressed: the mould, blender, cone and flavour
// choices read the last one from object_name.
class GetName final : public stage::Component {
public:
    static constexpr std::string_view type_name = "GetName";

    // The name of the last pressed object that carries a GetName; kept for the whole run.
    static std::string object_name;

    void on_pointer_down() override;
};

}  // namespace game
