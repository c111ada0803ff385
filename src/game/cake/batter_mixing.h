#pragma once

#include <string_view>

#include "game/interaction/drag_mechanism.h"
#include "game/kitchen/blender_stage.h"

namespace game {

// The blender stage's values in the batter mixing; the blender stage's tests read them too.
extern const BlenderRecipe batter_blender;

// The cake recipe's batter mixing ("Scene3"): milk, baking powder, yoghurt, flour and an egg go
// into the bowl one by one, always led by the one object that pulses, and the blender stage
// mixes them into batter.
class SceneThree final : public BlenderStage {
public:
    static constexpr std::string_view type_name = "SceneThree";
    SceneThree();

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;

    // Drop handlers, called by Drag1 when the object is accepted on its mark.
    void milk_drag();
    void spoon_drag();
    void spoon1_drag();
    void spoon2_drag();
    void spoon2_drag2();
    void flour_spoon_drag();

    stage::TimedRoutine milk_wait();
    stage::TimedRoutine flour_wait();

    stage::TimedRoutine egg1_btn();
    stage::TimedRoutine egg2_btn();

    stage::StageObject* flour_spoon_ind = nullptr;  // shown while the flour spoon is held

protected:
    std::string_view drag_type() const override;
    const DragRules& drag_rules() const override;

private:
    struct SpoonRun;
    static const SpoonRun baking_powder_spoon;
    static const SpoonRun yoghurt_spoon;

    void per_frame() override;
    stage::TimedRoutine opening();
    // A spoon's two drops: into its ingredient, where it fills, then over the bowl, where it pours.
    void dip(const SpoonRun& s);
    stage::TimedRoutine fill(const SpoonRun& s);
    stage::TimedRoutine pour(const SpoonRun& s);
    void slide_in_spoon2();
};

// The batter scene's drag component: the milk onto its mark, each spoon to its ingredient and
// then to the bowl (its sprite tells which), the flour spoon to the bowl, and the blender.
class Drag1 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag1";
    static const DragRules& table();
    Drag1() : DragMechanism(table()) {}
};

}  // namespace game
