#pragma once

#include <string_view>

#include <optional>

#include "game/frame/scene_flow.h"
#include "game/interaction/drag_event.h"
#include "stage/component.h"
#include "stage/stage.h"

namespace stage {
class SceneNeeds;
}  // namespace stage

namespace game {

// The tasting controller's side of eating: the bite area, an open rectangle in world units that
// the controller sets when its scene starts.
class BiteHost : public CookingController {
public:
    float posx1 = 0;  // left edge
    float posx2 = 0;  // right edge
    float posy1 = 0;  // top edge
    float posy2 = 0;  // bottom edge

    // A bite has just been left, its mask lying over `bite` (world units).
    virtual void bitten(const stage::Bounds& bite) { (void)bite; }
};

// Where a mask object's picture lies in the world: the box around its turned, scaled corners.
// Nothing when its picture is missing from the catalog.
std::optional<stage::Bounds> mask_bounds(const stage::StageObject& mask);

// The tasting controller class a bite rule reads its area from, found in the running scene.
struct TastingRef {
    std::string_view type_name{};
    BiteHost* (*find)(stage::Stage& stage) = nullptr;
};

template <class Tasting>
TastingRef tasting_ref() {
    return {Tasting::type_name, [](stage::Stage& stage) -> BiteHost* { return stage.find_component<Tasting>(); }};
}

// The bite rule of one tasting scene: a tap strictly inside its controller's bite area leaves a
// bite mask there (it hides the dish where it lies), puffs crumbs, plays the munching sound and
// counts one bite in `eat`. Anywhere else, an edge too, it only logs. It holds nothing but the
// controller class it reads.
class BiteRule {
public:
    explicit BiteRule(TastingRef tasting) : tasting_(tasting) {}
    void AddMask(stage::Stage& stage, float x, float y) const;
    std::string_view tasting_type() const { return tasting_.type_name; }
    // The running scene's bite area; nothing when its controller is missing.
    std::optional<stage::Bounds> area(stage::Stage& stage) const;

private:
    TastingRef tasting_;
};

// The one eating mechanism of both tasting scenes, on the object whose collider covers the dish:
// each press turns the pointer into a world point and hands it to the bite rule. The component
// kinds differ only in the rule they carry.
class EatMechanism : public stage::Component {
public:
    void on_pointer_down() override;
    // A press anywhere inside the bite area.
    void offers(stage::Offers& offers) const override;
    // The scene objects every bite uses, so that the scene check finds a mistyped one.
    void needs(stage::SceneNeeds& needs) override;

    // Raised after each tap; the other two are never raised, as a tap is all there is.
    DragEvent ActionDownEvent;
    DragEvent ActionMoveEvent;
    DragEvent ActionUpEvent;

protected:
    explicit EatMechanism(BiteRule rule) : fsScript(rule) {}

private:
    stage::Vec3 screenPoint;  // the pointer is turned into a world point at this depth: 0
    stage::Vec3 offset;       // the world point of the last tap
    BiteRule fsScript;
};

}  // namespace game
