#pragma once

#include <string_view>

#include "game/cake/batter_mixing.h"
#include "game/cone/ice_cream_mix.h"
#include "game/kitchen/kitchen_game.h"

namespace scene_testing {

// Either mixing scene, played by pointer input up to any of its stages: the ingredients go into
// the bowl one by one, then the blender stage both scenes share.
class MixingGame : public KitchenGame {
public:
    using KitchenGame::KitchenGame;
    virtual ~MixingGame() = default;

    // Each stage from where the one before left off, ending when its object can be dragged
    // or tapped.
    void milk_poured() {
        drop("Milk", "Milk_Indication");
        (*this)->wait(5.55);
    }
    virtual void egg_cracked() = 0;
    // The egg pulses and can be tapped or dragged.
    virtual void up_to_the_egg() = 0;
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

protected:
    // The chosen blender pulses over the bowl and can be dragged, once it has come.
    void choose_blender(std::string_view choice, double comes_in) {
        choice_open();
        tap(choice);
        (*this)->wait(comes_in);
    }
};

// The batter scene ("Scene3") with stand-ins for the scenes its back key, pause menu and next
// button lead to.
class BatterGame final : public MixingGame {
public:
    BatterGame()
        : MixingGame("03-batter_mixing.json", 3, {stand_in(0), stand_in(1, "Scene1"), stand_in(2, "Scene2"), stand_in(4)},
                     "Drag1") {}

    game::SceneThree& controller() { return *stage().find_component<game::SceneThree>(); }

    void opened() { (*this)->wait(1.8); }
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
    void egg_cracked() override {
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
    void up_to_the_egg() override {
        up_to_the_flour();
        flour_poured();
    }
    void blender_ready(std::string_view choice = "Blender_Mint") { choose_blender(choice, 1.55); }
};

// The ice cream mix ("Scene7") with stand-ins for the scenes its back key, pause menu and next
// button lead to.
class MixGame final : public MixingGame {
public:
    MixGame()
        : MixingGame("08-ice_cream_mix.json", 8, {stand_in(0), stand_in(1, "Scene1"), stand_in(7, "Scene6"), stand_in(9)},
                     "Drag4") {}

    game::SceneSeven& controller() { return *stage().find_component<game::SceneSeven>(); }

    void opened() { (*this)->wait(3.6); }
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
    void egg_cracked() override {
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
    void up_to_the_egg() override {
        up_to_the_sugar();
        sugar_poured();
        powder_poured();
    }
    void blender_ready() { choose_blender("Blender_Sky", 1.85); }
};

}  // namespace scene_testing
