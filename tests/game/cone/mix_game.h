#pragma once

#include <string_view>

#include "game/cone/ice_cream_mix.h"
#include "game/frame/effects.h"
#include "game/kitchen/real_scene.h"

namespace scene_testing {

// The ice cream mix ("Scene7") with stand-ins for the scenes its back key, pause menu and next
// button lead to, played by pointer input up to any of its stages.
class MixGame : public RealScene {
public:
    MixGame()
        : RealScene("08-ice_cream_mix.json", 8, {stand_in(0), stand_in(1, "Scene1"), stand_in(7, "Scene6"), stand_in(9)}) {}

    game::SceneSeven& controller() { return *stage().find_component<game::SceneSeven>(); }
    bool draggable(std::string_view object) {
        for (const auto& c : any(object).components())
            if (!c->removal_pending() && c->type_name() == "Drag4") return true;
        return false;
    }
    bool pulsing(std::string_view object) { return any(object).get_component<game::ScaleBtnEffect>() != nullptr; }

    void tap(std::string_view object) {
        (*this)->press_at(find(object).collider_bounds().center());
        (*this)->release();
    }
    // Pressed where it stands, moved onto the target's middle in one step, which takes it there
    // and then, and let go.
    void drop(std::string_view object, std::string_view target) {
        (*this)->press_at(find(object).position().xy());
        (*this)->move_to(find(target).renderer_bounds().center(), 1);
        (*this)->release();
    }
    // Pressed where it stands, carried to the table's far corner and let go there.
    void drop_beside(std::string_view object) {
        (*this)->press_at(find(object).position().xy());
        (*this)->move_to({0, -4.3f}, 6);
        (*this)->release();
    }

    // Each stage from where the one before left off, ending when its object can be dragged
    // or tapped.
    void opened() { (*this)->wait(3.6); }
    void milk_poured() {
        drop("Milk", "Milk_Indication");
        (*this)->wait(5.55);
    }
    void spoon_filled() {
        drop("Spoon", "Spoon_Indication1");
        (*this)->wait(1.05);
    }
    void spoon_emptied() {
        drop("Spoon", "Spoon_Indication2");
        (*this)->wait(4.85);
    }
    void sugar_poured() {
        drop("Sugar", "Sugar_Indication");
        (*this)->wait(5.05);
    }
    void powder_poured() {
        drop("Ice_Cream_Powder", "Ice_Cream_Powder_Indication");
        (*this)->wait(5.05);
    }
    void egg_cracked() {
        drop("Egg", "Egg_Indication");
        (*this)->wait(3.1);
    }
    // The sugar pulses.
    void up_to_the_sugar() {
        opened();
        milk_poured();
        spoon_filled();
        spoon_emptied();
    }
    // The egg pulses.
    void up_to_the_egg() {
        up_to_the_sugar();
        sugar_poured();
        powder_poured();
    }
    // The blender pulses over the bowl and can be dragged.
    void blender_ready() {
        up_to_the_egg();
        egg_cracked();
        tap("Blender_Icon");
        (*this)->wait(0.55);
        tap("Blender_Sky");
        (*this)->wait(1.85);
    }
};

}  // namespace scene_testing
