#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/cake/rubbing.h"
#include "game/kitchen/selection_panels.h"
#include "game/kitchen/tap_placing.h"
#include "stage/math.h"
#include "stage/routine.h"

namespace game {

struct Mould;

// The cake's decorating (index 5): the baked cake of the mould chosen in the moulding scene is
// shown; the child picks a cream and rubs it over the cake until the cream covers it, picks a
// plate, then puts a candle and candies, fruit or sprinkles on the cake; the final next button
// carries the plate with the decorated cake into the tasting scene.
class SceneFive final : public SelectionPanels, public CreamSpreading {
public:
    static constexpr std::string_view type_name = "SceneFive";

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;
    // Once a candle or another topping is on, the icons of what is still missing lead on.
    void offers(stage::Offers& offers) const override;

    // The plate panel opens once the cream covers the cake.
    stage::TimedRoutine cream_wait();
    void cream_complete() override;

    void plate_panel_Work();
    stage::TimedRoutine next_btn();
    void candle_panel_work();
    void candy_panel_work();
    stage::TimedRoutine next_btn1();

    // One mould's objects, as the scene file sets them (shape1 ... shape5, shape1_cream_panel ...).
    struct MouldObjects {
        stage::StageObject* cake = nullptr;         // shapeN: the mould's cake, hidden at start
        stage::StageObject* cream_panel = nullptr;  // shapeN_cream_panel
        stage::StageObject* scroll = nullptr;       // shapeN_scroll: the scroll view in that panel
        stage::StageObject* col = nullptr;          // shapeN_col: its rubbing targets, hidden at start
    };
    std::array<MouldObjects, 5> shape;  // in the order of the mould table
    stage::StageObject* plate_panel = nullptr;
    stage::StageObject* plate_scroll = nullptr;
    stage::StageObject* candle_panel = nullptr;
    stage::StageObject* candle_scroll = nullptr;
    stage::StageObject* candy_panel = nullptr;
    stage::StageObject* candy_scroll = nullptr;
    stage::StageObject* fruit_panel = nullptr;
    stage::StageObject* fruit_scroll = nullptr;
    stage::StageObject* sprinkle_panel = nullptr;
    stage::StageObject* sprinkle_scroll = nullptr;

    bool candy_helper = false;  // a candy, fruit or sprinkle is chosen: a tap on the cake places it
    std::string container;      // the item last chosen in any panel: a sprite name, or a cream's
    int b = 0;                  // 1 once a candy, fruit or sprinkle has been placed

protected:
    void per_frame() override;
    bool picks(stage::StageObject& item) const override;

private:
    stage::TimedRoutine opening();
    void cream_chosen(const Mould& mould);
    stage::TimedRoutine after_cream(const Mould& mould);
    void open_topping_panel(stage::StageObject* panel, stage::StageObject* scroll);

    stage::Vec3 screenPoint;     // pointer conversions happen at this depth: 0
    stage::Vec3 curScreenPoint;  // the pointer at the last candle choice
    stage::StageObject* Obj_1 = nullptr;  // the candle placed last
    stage::Vec3 offset;
    int a = 0;            // 1 once a candle has been placed
    bool helper = false;  // the final next button has been called in
};

// Places a candy, fruit piece or sprinkles where the child taps the cake ("Panel_Object", whose
// collider is the cake's tap area once such an item is chosen).
class PanelWork final : public TapPlacing {
public:
    static constexpr std::string_view type_name = "PanelWork";

    void needs(stage::SceneNeeds& needs) override;
    // The mould's tap area, which the surface takes only once a candy, fruit or sprinkle is
    // chosen.
    stage::Bounds drop_area() const override;

protected:
    bool armed() const override;
    void place(stage::Vec2 at) override;
};

}  // namespace game
