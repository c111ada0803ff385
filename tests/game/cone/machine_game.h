#pragma once

#include <string>
#include <string_view>

#include "game/cone/ice_cream_machine.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/kitchen_game.h"

namespace scene_testing {

// The ice cream machine ("Scene9") with stand-ins for the scenes its back key, pause menu and
// next button lead to, with the fruit of the cutting scene set, played by pointer input up to
// any of its stages.
class MachineGame : public KitchenGame {
public:
    explicit MachineGame(int fruit = 1)
        : KitchenGame("10-ice_cream_machine.json", 10,
                      {stand_in(0), stand_in(1, "Scene1"), stand_in(9, "Scene8"), stand_in(11)}, "Drag5") {
        game::GameManager::Instance().fruit = fruit;
    }

    game::Scene_9& controller() { return *stage().find_component<game::Scene_9>(); }
    float row_x() { return any("Cone_Container").local_position().x; }

    // Each stage from where the one before left off, ending when its object can be dragged or
    // tapped.
    void bowl_ready() { (*this)->wait(1.6); }
    void poured() {
        drop("Bowl", "Bowl_Indication");
        (*this)->wait(5.1);
    }
    void fruit_in() {
        drop("Board", "Board_Ind");
        (*this)->wait(3.6);
    }
    // Slides the row to the cone's stop, one arrow tap a stop, and taps it.
    void cone_chosen(int cone) {
        for (int i = 1; i < cone; ++i) {
            tap("Cone_Right");
            (*this)->wait(0.4);
        }
        tap("cone-" + std::to_string(cone));
        (*this)->wait(0.35);
    }
    void flavours_open() {
        tap("Flavour_Button");
        (*this)->wait(0.1);
    }
    void flavour_chosen(int flavour) {
        tap("flavour-" + std::to_string(flavour));
        (*this)->wait(0.35);
    }
    void machine_on() {
        tap("Machine_Button");
        (*this)->wait(0.1);
    }
    void handle_pulled() {
        tap("Machine_Handle1");
        (*this)->wait(4.6);
    }
    // The cone row shows.
    void up_to_the_cones() {
        bowl_ready();
        poured();
        fruit_in();
    }
    // The next button is in place.
    void up_to_the_next_button(int cone = 1, int flavour = 1) {
        up_to_the_cones();
        cone_chosen(cone);
        flavours_open();
        flavour_chosen(flavour);
        machine_on();
        handle_pulled();
    }
};

}  // namespace scene_testing
