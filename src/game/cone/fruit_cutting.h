#pragma once

#include <string_view>

#include "game/interaction/drag_host.h"
#include "stage/routine.h"

namespace game {

struct Fruit;

// The cone's fruit cutting ("Scene8"): the child taps one of six fruits, it jumps onto the
// cutting board, and the knife is dragged onto its mark to cut it, once for the berries and the
// grapes, three times for the apple, the kiwi and the pineapple. The fruit chosen is kept in
// GameManager's fruit for the ice cream machine scene.
class SceneEight final : public DragHost {
public:
    static constexpr std::string_view type_name = "SceneEight";

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;

    stage::TimedRoutine apple_btn();
    stage::TimedRoutine blueberry_btn();
    stage::TimedRoutine kiwi_btn();
    stage::TimedRoutine pineapple_btn();
    stage::TimedRoutine raspberry_btn();
    stage::TimedRoutine grape_btn();

    void apple_drag();
    void blueberry_drag();
    void kiwi_drag();
    void pineapple_drag();
    void raspberry_drag();
    void grape_drag();

    void next_btn_in();
    stage::TimedRoutine next_btn();

    // The fruits as they lie on the board, with their slices; hidden until chosen.
    stage::StageObject* apple = nullptr;
    stage::StageObject* blueberry = nullptr;
    stage::StageObject* kiwi = nullptr;
    stage::StageObject* pineapple = nullptr;
    stage::StageObject* raspberry = nullptr;
    stage::StageObject* grapes = nullptr;

    struct Cut;  // one cut: the knife's place, the slice that comes off and where it lies

protected:
    std::string_view drag_type() const override;
    const DragRules& drag_rules() const override;

private:
    stage::TimedRoutine choose(const Fruit& fruit, stage::StageObject* on_board);
    void offer_knife();
    stage::TimedRoutine apple_wait();
    stage::TimedRoutine kiwi_wait();
    stage::TimedRoutine pineapple_wait();
    stage::TimedRoutine blueberry_wait();
    stage::TimedRoutine raspberry_wait();
    stage::TimedRoutine grape_wait();
    stage::TimedRoutine three_cuts(const Cut (&cuts)[3]);
    stage::TimedRoutine one_cut(const Cut& cut);
    // The knife comes down on the cut with its sound; the slice slides off to its place.
    stage::StageObject& knife_down(const Cut& cut);
    void slice_off(const Cut& cut);

    int a = 0;  // finished cuts of a three-cut fruit: picks the next cut's place and slice
};

}  // namespace game
