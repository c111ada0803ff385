#pragma once

#include <string>
#include <string_view>

#include "game/cake/batter_mixing.h"
#include "game/frame/effects.h"
#include "game/kitchen/real_scene.h"

namespace scene_testing {

// The batter scene ("Scene3") with stand-ins for the scenes its back key, pause menu and next
// button lead to, played by pointer input up to any of its stages.
class BatterGame : public RealScene {
public:
    BatterGame()
        : RealScene("03-batter_mixing.json", 3, {stand_in(0), stand_in(1, "Scene1"), stand_in(2, "Scene2"), stand_in(4)}) {}

    game::SceneThree& controller() { return *stage().find_component<game::SceneThree>(); }
    bool draggable(std::string_view object) {
        for (const auto& c : any(object).components())
            if (!c->removal_pending() && c->type_name() == "Drag1") return true;
        return false;
    }
    int drags(std::string_view object) {
        int n = 0;
        for (const auto& c : any(object).components()) n += !c->removal_pending() && c->type_name() == "Drag1";
        return n;
    }
    bool pulsing(std::string_view object) { return any(object).get_component<game::ScaleBtnEffect>() != nullptr; }

    void tap(std::string_view object) {
        (*this)->press_at(find(object).collider_bounds().center());
        (*this)->release();
    }
    // Pressed where it stands, moved onto the target's middle in one step, which takes it there
    // and then, and let go. The target is looked up after the press, which shows some.
    void drop(std::string_view object, std::string_view target) {
        (*this)->press_at(find(object).position().xy());
        (*this)->move_to(find(target).renderer_bounds().center(), 1);
        (*this)->release();
    }

    // Each stage from where the one before left off, ending when its object can be dragged
    // or tapped.
    void opened() { (*this)->wait(1.8); }
    void milk_poured() {
        drop("Milk", "Milk_Indication");
        (*this)->wait(5.55);
    }
    void spoon_filled(std::string_view spoon, std::string_view mark) {
        drop(spoon, mark);
        (*this)->wait(1.05);
    }
    void spoon_emptied(std::string_view spoon, std::string_view mark) {
        drop(spoon, mark);
        (*this)->wait(5.35);
    }
    void flour_poured() {
        drop("Flour_Spoon", "Flour_Spoon_Indication");
        (*this)->wait(4.85);
    }
    void egg_cracked() {
        tap("Egg");
        (*this)->wait(1.3);
        tap("Egg_Anim");
        (*this)->wait(3.4);
    }
    // The flour spoon pulses.
    void up_to_the_flour() {
        opened();
        milk_poured();
        spoon_filled("Spoon", "Spoon_Indication1");
        spoon_emptied("Spoon", "Spoon_Indication2");
        spoon_filled("Spoon2", "Spoon2_Indication1");
        spoon_emptied("Spoon2", "Spoon2_Indication2");
    }
    // The egg pulses and can be tapped.
    void up_to_the_egg() {
        up_to_the_flour();
        flour_poured();
    }
    // The blender icon has come in and pulses.
    void up_to_the_blender_icon() {
        up_to_the_egg();
        egg_cracked();
    }
    // The choice panel is open.
    void choice_open() {
        up_to_the_blender_icon();
        tap("Blender_Icon");
        (*this)->wait(0.55);
    }
    // The chosen blender pulses over the bowl and can be dragged.
    void blender_ready(std::string_view choice = "Blender_Mint") {
        choice_open();
        tap(choice);
        (*this)->wait(1.55);
    }
};

}  // namespace scene_testing
