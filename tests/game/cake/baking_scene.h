#pragma once

#include <array>
#include <string_view>

#include "game/cake/moulding_baking.h"
#include "game/kitchen/kitchen_game.h"

namespace scene_testing {

inline constexpr std::array<const char*, 5> moulds = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};

// The moulding and baking scene with stand-ins for the batter scene its back key leads to, the
// decorating scene its next button leads to, and the recipe choice the pause menu names.
class Baking : public KitchenGame {
public:
    Baking() : KitchenGame("04-moulding_baking.json", 4, {stand_in(1, "Scene1"), stand_in(3, "Scene3"), stand_in(5)}, "Drag2") {}

    float row_x() { return find("Shape_Container").local_position().x; }
    // Taps an arrow and lets the row come to rest.
    void slide(std::string_view arrow) {
        tap(arrow);
        (*this)->wait(0.3);
    }
    // From the start: the selection shown, the row slid to the mould, the mould tapped.
    void choose(int mould) {
        (*this)->wait(0.6);
        for (int i = 0; i < mould; ++i) slide("Arrow_Right");
        tap(moulds[static_cast<std::size_t>(mould)]);
    }
    // Presses the object and moves it so that its position ends on the middle of the target the
    // press shows; still held.
    void carry_onto(const char* object, const char* target, int frames = 8) {
        (*this)->press_at(find(object).position().xy());
        const stage::Vec2 grip = (*this)->pointer() - find(object).position().xy();
        (*this)->move_to(find(target).renderer_bounds().center() + grip, frames);
    }
    // The heart mould chosen, the bowl at rest and poured: the oven door waits for its tap.
    void pour() {
        choose(1);
        (*this)->wait(2.1);
        carry_onto("Bowl", "Bowl_Indication");
        (*this)->release();
        (*this)->wait(5.1);
    }
    // ... the door opened and the mould put into the oven: the oven button waits for its tap.
    void into_the_oven() {
        pour();
        tap("Oven_Door_Close");
        (*this)->wait(1.1);
        carry_onto("Shape", "Shape_Indication");
        (*this)->release();
        (*this)->wait(1.1);
    }
};

}  // namespace scene_testing
