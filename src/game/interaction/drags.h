#pragma once

#include <string_view>

#include "game/interaction/drag_mechanism.h"

namespace stage {
class ComponentRegistry;
}

namespace game {

// The six drag components: one mechanism, one table of rules each.

// The cake fridge ("Scene2", SceneTwo): five ingredients onto their places.
class Drag final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag";
    Drag();
};

// The batter scene ("Scene3", SceneThree).
class Drag1 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag1";
    Drag1();
};

// Moulding and baking ("Scene4", SceneFour).
class Drag2 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag2";
    Drag2();
};

// The cone fridge ("Scene6", SceneSix): as Drag with the cone's placed sprites, and it leaves
// the multi-touch setting as it finds it.
class Drag3 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag3";
    Drag3();
};

// The ice cream mix ("Scene7", SceneSeven).
class Drag4 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag4";
    Drag4();
};

// Fruit cutting ("Scene8", SceneEight: the knife) and the ice cream machine ("Scene9",
// Scene_9: the bowl and the board).
class Drag5 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag5";
    Drag5();
};

// The tables themselves, for the components above and for tests.
const DragRules& drag_rules();
const DragRules& drag1_rules();
const DragRules& drag2_rules();
const DragRules& drag3_rules();
const DragRules& drag4_rules();
const DragRules& drag5_rules();

void register_interaction(stage::ComponentRegistry& registry);

}  // namespace game
