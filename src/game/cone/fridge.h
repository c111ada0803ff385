#pragma once

#include <string_view>

#include "game/interaction/drag_mechanism.h"
#include "game/kitchen/fridge_scene.h"

namespace game {

// The cone recipe's fridge ("Scene6"): the cake fridge with its own hint and drag component,
// whose rules put the cone's ingredients in the places.
class SceneSix final : public FridgeScene {
public:
    static constexpr std::string_view type_name = "SceneSix";
    SceneSix();
};

// The cone fridge's drag component: as the cake fridge's with the cone's placed sprites, and it
// leaves the multi-touch setting as it finds it.
class Drag3 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag3";
    static const DragRules& table();
    Drag3() : DragMechanism(table()) {}
};

}  // namespace game
