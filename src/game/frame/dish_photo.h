#pragma once

#include <string>
#include <string_view>

namespace stage {
class Stage;
}

namespace game {

struct GameContext;

// The photo of the finished dish that the end menus' camera button takes for the family to keep.
struct DishPhoto {
    bool kept = false;
    std::string log_line;  // where it was kept, or why it was not
};

// Asks the context's camera for a photo of the dish, the object of that name in the running scene.
// No camera, no dish (a tasting scene reached without its decorating scene) or a pictures folder
// it cannot write in: not kept, and the line says why. Never throws.
DishPhoto take_dish_photo(const GameContext& context, stage::Stage& stage, std::string_view dish);

}  // namespace game
