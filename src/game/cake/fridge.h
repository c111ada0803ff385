#pragma once

#include <string_view>

#include "game/interaction/drag_mechanism.h"
#include "game/kitchen/fridge_scene.h"

namespace game {

// The cake recipe's fridge ("Scene2").
class SceneTwo final : public FridgeScene {
public:
    static constexpr std::string_view type_name = "SceneTwo";
    SceneTwo();
};

// The cake fridge's drag component: flour, yoghurt, baking powder, egg and milk onto their places.
class Drag final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag";
    static const DragRules& table();
    Drag() : DragMechanism(table()) {}
};

}  // namespace game
