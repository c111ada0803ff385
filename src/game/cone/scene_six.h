#pragma once

#include <string_view>

#include "game/cake/scene_two.h"

namespace game {

// The cone recipe's fridge ("Scene6"): the cake fridge with its own hint and drag component,
// whose rules put the cone's ingredients in the places.
class SceneSix final : public FridgeScene {
public:
    static constexpr std::string_view type_name = "SceneSix";
    SceneSix();
};

}  // namespace game
