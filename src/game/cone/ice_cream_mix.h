#pragma once

#include <string_view>

#include "game/interaction/drag_mechanism.h"
#include "game/kitchen/blender_stage.h"

namespace game {

// The blender stage's values in the ice cream mix; the blender stage's tests read them too.
extern const BlenderRecipe mix_blender;

// The cone recipe's ice cream mix ("Scene7"): milk, yoghurt by the spoon, sugar, ice cream
// powder and an egg go into the bowl one by one, always led by the one object that pulses, and
// the blender stage mixes them into the ice cream mix.
class SceneSeven final : public BlenderStage {
public:
    static constexpr std::string_view type_name = "SceneSeven";
    SceneSeven();

    void needs(stage::SceneNeeds& needs) override;
    void start() override;

    // Drop handlers, called by Drag4 when the object is accepted on its mark.
    void milk_drag();
    void spoon_drag();
    void spoon1_drag();
    void sugar_drag();
    void ice_cream_powder_drag();
    void egg_drag();

    stage::TimedRoutine milk_wait();
    stage::TimedRoutine spoon_wait();
    stage::TimedRoutine spoon1_wait();
    stage::TimedRoutine egg_wait();

protected:
    std::string_view drag_type() const override;
    const DragRules& drag_rules() const override;

private:
    // What tells the two tipped pours (the sugar jar, the ice cream powder box) apart.
    struct TippedPour;
    static const TippedPour sugar_pour;
    static const TippedPour powder_pour;

    void per_frame() override;
    stage::TimedRoutine opening();
    void tip_over_the_bowl(const TippedPour& p);
    stage::TimedRoutine pour_tipped(const TippedPour& p);
};

// The ice cream mix's drag component: the milk, the spoon (to the yoghurt, then to the bowl: its
// sprite tells which), the sugar, the ice cream powder and the egg onto their marks, and the
// blender.
class Drag4 final : public DragMechanism {
public:
    static constexpr std::string_view type_name = "Drag4";
    static const DragRules& table();
    Drag4() : DragMechanism(table()) {}
};

}  // namespace game
