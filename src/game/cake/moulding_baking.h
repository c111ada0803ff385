#pragma once

#include <array>
#include <string_view>

#include "game/interaction/drag_host.h"
#include "game/interaction/drag_mechanism.h"
#include "stage/routine.h"

namespace game {

struct Mould;

// The resting places of the mould row "Shape_Container" (its local x), one per mould in view,
// from the first mould to the fifth.
inline constexpr std::array<float, 5> mould_row_places = {0.0f, -5.63f, -10.82f, -16.8f, -23.42f};

// The cake's moulding and baking ("Scene4"): the child picks one of five moulds from a sliding
// row, pours the batter from the bowl into it, opens the oven, puts the mould in and switches
// the oven on; the batter bakes into a cake of the mould's shape, which the later cake scenes
// show again from shape_name.
class SceneFour final : public DragHost {
public:
    static constexpr std::string_view type_name = "SceneFour";

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;

    stage::TimedRoutine shape_btn();
    void bowl_drag();
    void shape_drag();
    stage::TimedRoutine oven_door_btn();
    stage::TimedRoutine oven_btn();
    stage::TimedRoutine next_btn();

    stage::StageObject* shape_selection_bg = nullptr;  // the mould selection with its row and arrows
    stage::StageObject* bowl_ind = nullptr;            // "Bowl_Indication": where the bowl pours
    stage::StageObject* shape_ind = nullptr;           // "Shape_Indication": the mould's place in the oven

protected:
    std::string_view drag_type() const override;
    const DragRules& drag_rules() const override;

private:
    stage::TimedRoutine opening();
    stage::TimedRoutine bowl_wait();
    stage::TimedRoutine shape_wait();
    // One place along the row towards its last mould (+1) or its first (-1).
    void slide_row(int step);
    void show_mould(const Mould& mould);

    bool choosing_ = false;  // a mould has been tapped: the selection is closing
};

// The moulding scene's drag component: the bowl onto its pouring place, the mould into the oven.
class Drag2 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag2";
    static const DragRules& table();
    Drag2() : DragMechanism(table()) {}
};

}  // namespace game
