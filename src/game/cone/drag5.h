#pragma once

#include <string_view>

#include "game/interaction/drag_mechanism.h"

namespace game {

// The drag kind of two cone scenes: the knife's in the fruit cutting, the bowl's and the
// board's in the ice cream machine. Each rule names its own controller, so the rules of both
// scenes stand in the one table; each scene writes its own rules in its own file.
class Drag5 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag5";
    static const DragRules& table();
    Drag5() : DragMechanism(table()) {}
};

// The fruit cutting's rules (fruit_cutting.cpp) and the ice cream machine's (ice_cream_machine.cpp).
void add_fruit_cutting_rules(DragRules& table);
void add_ice_cream_machine_rules(DragRules& table);

}  // namespace game
