#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/interaction/drag_host.h"
#include "stage/routine.h"

namespace game {

// The eight objects in either fridge, in the order they become draggable.
inline constexpr std::array<std::string_view, 8> fridge_objects = {"Flour", "Baking_Powder", "Water_Jug", "Cream",
                                                                   "Egg",   "Yogurt",        "Milk",      "Fruit_Plate"};

// What tells one recipe's fridge from the other's. The ingredients' placed sprites belong to
// the drag component's rules.
struct FridgeRecipe {
    std::string_view hint;       // the hand that shows the door
    std::string_view drag_type;  // the drag component the fridge objects get
    const DragRules& (*rules)();
};

// A fridge scene, the first cooking scene of either recipe: the instruction is typed out, the
// door may be tapped after 3 s, then the eight fridge objects can be dragged, and the five
// ingredients that are put in their places bring the celebration and the next button.
class FridgeScene : public DragHost {
public:
    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;

    stage::TimedRoutine refrigerator_btn();
    stage::TimedRoutine next_btn();
    stage::TimedRoutine text_timer();
    stage::TimedRoutine wait1();

    std::string full;  // the instruction, set in the scene
    int ing = 0;       // ingredients in their places

protected:
    explicit FridgeScene(const FridgeRecipe& recipe) : recipe_(recipe) {}
    std::string_view drag_type() const override { return recipe_.drag_type; }
    const DragRules& drag_rules() const override { return recipe_.rules(); }

private:
    void per_frame() override;
    stage::TimedRoutine opening();

    const FridgeRecipe& recipe_;
    std::string current;  // the part of `full` shown so far
    bool helper = false;  // the celebration has started
};

}  // namespace game
