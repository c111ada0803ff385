#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kitchen/selection_panels.h"
#include "game/kitchen/tap_placing.h"
#include "stage/component.h"
#include "stage/math.h"
#include "stage/routine.h"

namespace game {

// The cone's decorating (index 11): the cone filled in the machine scene is shown with the chosen
// cone and flavour. First the unicorn stage: ears, and a tail or a unicorn piece (they share one
// place), each chosen from a sliding panel replacing the one chosen before; then the topping
// stage: an ice cream item that replaces the one before, and candies, fruit, sprinkles and syrup
// dropped wherever the child taps, as many as the child likes. The second next button carries
// "Cone", with everything put on it, into the tasting scene.
class Scene_10 final : public SelectionPanels {
public:
    static constexpr std::string_view type_name = "Scene_10";

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;
    // Once an ear or a tail is on, the icons of what is still missing lead on.
    void offers(stage::Offers& offers) const override;

    void ear_panel_work();
    stage::TimedRoutine next_btn();

    void ice_cream_panel_work();
    stage::TimedRoutine next_btn1();

    stage::StageObject* ear_panel = nullptr;
    stage::StageObject* tail_panel = nullptr;
    stage::StageObject* unicorn_panel = nullptr;
    stage::StageObject* candy_panel = nullptr;
    stage::StageObject* fruit_panel = nullptr;
    stage::StageObject* ice_cream_panel = nullptr;
    stage::StageObject* sprinkle_panel = nullptr;
    stage::StageObject* syrup_panel = nullptr;
    stage::StageObject* ear_scroll = nullptr;
    stage::StageObject* tail_scroll = nullptr;
    stage::StageObject* unicorn_scroll = nullptr;
    stage::StageObject* candy_scroll = nullptr;
    stage::StageObject* fruit_scroll = nullptr;
    stage::StageObject* ice_cream_scroll = nullptr;
    stage::StageObject* sprinkle_scroll = nullptr;
    stage::StageObject* syrup_scroll = nullptr;
    // The sprites each panel offers, named as the panel's buttons are.
    std::vector<std::string> ear_array;
    std::vector<std::string> tail_array;
    std::vector<std::string> unicorn_array;
    std::vector<std::string> candy_array;
    std::vector<std::string> fruit_array;
    std::vector<std::string> sprinkle_array;
    std::vector<std::string> syrup_array;
    std::vector<std::string> ice_cream_array;

    // A candy, fruit, sprinkle or syrup item is picked: a tap on the decorating surface drops a
    // copy of it.
    bool object_helper = false;

protected:
    void per_frame() override;
    void sweep_started() override;
    bool picks(stage::StageObject& item) const override;

private:
    stage::TimedRoutine opening();
    void place_tail_slot();
    void open_unicorn_panel(stage::StageObject* panel, stage::StageObject* scroll);
    void open_topping_panel(stage::StageObject* panel, stage::StageObject* scroll);
    // Puts the chosen piece into its place, instead of the one placed there before; the clone
    // made is Obj_1, still at the top of the world.
    stage::StageObject& place_piece(std::string_view container, const std::vector<std::string>& sprites,
                                    std::optional<int> order);
    void tail_or_unicorn(const std::vector<std::string>& sprites);
    void pick_topping(const std::vector<std::string>& sprites);

    std::string container;                // the panel button pressed last
    stage::StageObject* Obj_1 = nullptr;  // the unicorn piece or ice cream item placed last
    int a = 0;                            // 1 once an ear is on
    int b = 0;                            // 1 once a tail or a unicorn piece is on
    bool helper1 = false;                 // the first next button has come in
};

// Where an ear jumps to in its place, by the ear's name: the higher ones sit lower on the
// ice cream. None for a name that is no ear.
std::optional<stage::Vec3> ear_jump_target(std::string_view ear);

// Drops a copy of the picked topping where the child taps the decorating surface.
class PanelWork1 final : public TapPlacing {
public:
    static constexpr std::string_view type_name = "PanelWork1";

    void needs(stage::SceneNeeds& needs) override;

protected:
    bool armed() const override;
    void place(stage::Vec2 at) override;
};

}  // namespace game
