#pragma once

#include <span>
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

    void next_btn_in();
    stage::TimedRoutine next_btn();

    // The fruits as they lie on the board, with their slices; hidden until chosen.
    stage::StageObject* apple = nullptr;
    stage::StageObject* blueberry = nullptr;
    stage::StageObject* kiwi = nullptr;
    stage::StageObject* pineapple = nullptr;
    stage::StageObject* raspberry = nullptr;
    stage::StageObject* grapes = nullptr;

    struct Cut;           // one cut: the knife's place, the slice that comes off and where it lies
    struct FruitOnBoard;  // one fruit of the scene: its field, the handler of its tap and its cuts

protected:
    std::string_view drag_type() const override;
    const DragRules& drag_rules() const override;
    // The instruction goes as the knife is first taken up: from then on it only hides the
    // board's top.
    void per_frame() override;

private:
    // The knife's rule starts the cut of each fruit shown on the board.
    friend void add_fruit_cutting_rules(DragRules& table);

    stage::TimedRoutine choose(const Fruit& fruit, stage::StageObject* on_board);
    void offer_knife();
    // The cut routine of the fruit: three cuts for the apple, the kiwi and the pineapple, one for the others.
    stage::TimedRoutine cut(const FruitOnBoard& fruit);
    stage::TimedRoutine three_cuts(std::span<const Cut> cuts);
    stage::TimedRoutine one_cut(const Cut& cut);
    // The knife comes down on the cut with its sound; the slice slides off to its place.
    stage::StageObject& knife_down(const Cut& cut);
    void slice_off(const Cut& cut);

    int a = 0;  // finished cuts of a three-cut fruit: picks the next cut's place and slice
    bool told_ = false;  // the instruction has flown away
};

}  // namespace game
