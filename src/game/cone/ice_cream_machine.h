#pragma once

#include <array>
#include <string_view>

#include "game/interaction/drag_host.h"
#include "stage/routine.h"

namespace game {

// The resting places of the cone row "Cone_Container" (its local x), one per cone in view, from
// "cone-1" to "cone-7".
inline constexpr std::array<float, 7> cone_row_stops = {0.0f, -5.69f, -11.79f, -18.05f, -24.4f, -30.6f, -37.0f};

// The cone's ice cream machine ("Scene9"): the child pours the mix from the bowl into the
// machine, tips the fruit cut in the scene before from its board after it, picks one of seven
// cones from a sliding row and a flavour from a panel, switches the machine on and pulls its
// handle; the ice cream swirls into the cone. The cone and the flavour are kept in GameManager,
// as sprite names, for the decorating scene.
class Scene_9 final : public DragHost {
public:
    static constexpr std::string_view type_name = "Scene_9";

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;

    void bowl_drag();
    void board_drag();
    stage::TimedRoutine cone_btn();
    void flavour_btn();
    stage::TimedRoutine ice_cream_btn();
    void machine_btn();
    stage::TimedRoutine machine_handle_btn();
    stage::TimedRoutine next_btn();

    stage::StageObject* cone_bg = nullptr;     // the cone choice: the row and its arrows
    stage::StageObject* cn = nullptr;          // the chosen cone in the machine: front, back rim, front
    stage::StageObject* dpm = nullptr;         // shown with the ice cream as the handle is pulled
    stage::StageObject* flavour_bg = nullptr;  // the flavour choice
    stage::StageObject* bowl_ind = nullptr;    // "Bowl_Indication": where the bowl pours
    // The fruit cut in the scene before, as it lies on the board; one of them is shown.
    stage::StageObject* apple = nullptr;
    stage::StageObject* kiwi = nullptr;
    stage::StageObject* raspberry = nullptr;
    stage::StageObject* grapes = nullptr;
    stage::StageObject* pineapple = nullptr;
    stage::StageObject* blueberry = nullptr;
    stage::StageObject* borad_ind = nullptr;  // "Board_Ind": where the board tips the fruit in

protected:
    std::string_view drag_type() const override;
    const DragRules& drag_rules() const override;

private:
    stage::TimedRoutine opening();
    stage::TimedRoutine bowl_wait();
    stage::TimedRoutine board_wait();
    // One stop along the row towards its last cone (+1) or its first (-1).
    void slide_row(int step);
    // The board object of GameManager's fruit, or none for a value no fruit has.
    stage::StageObject* board_fruit() const;
    // Pulse on, once: a second tap that lands before its panel closes asks again.
    void pulse_once(stage::StageObject& object);
};

}  // namespace game
