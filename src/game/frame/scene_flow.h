#pragma once

#include <string_view>

#include "game/frame/effects.h"

namespace stage {
class Stage;
struct SceneRef;
}  // namespace stage

namespace game {

// Whether a scene change also asks for a full-screen advert.
enum class Advert { None, Interstitial };

// The moves between scenes, as controllers make them. Where each scene stands, its load name
// and what its back key does come from the scene files alone. A load takes effect after the
// current frame; the advert is asked for after the load request, in the same step, so that a
// missing advertising service ends the step without stopping the scene change.
class SceneFlow {
public:
    explicit SceneFlow(stage::Stage& stage) : stage_(stage) {}

    void load(const stage::SceneRef& scene, Advert advert);
    // By index: for the moves the flow counts (the next scene, the same one again).
    void load(int index, Advert advert);
    // The last step of a next button: index current + 1.
    void load_next(Advert advert);

    // The back key: while a press made in this scene is held, this requests the scene's back
    // target in every frame until the scene has been replaced. True when it acted this frame.
    bool back_key();

private:
    stage::Stage& stage_;
};

// The target of the pause menu's back button: the recipe choice from the first cooking scene of
// either recipe (scene_manage 1), else the scene before this one. Plain current - 1 would reach
// the cake tasting scene from the cone fridge.
int pause_back_target(int current, int scene_manage, int recipe_choice);

// Base of the recipe choice's and the cooking scenes' controllers: the back key comes first in
// every frame, then the scene's own check; the pulse operations come with it.
class CookingController : public PulseControls {
public:
    void update() final;

protected:
    // The scene's own per-frame check, run after the back key (also in a frame it acted in).
    virtual void per_frame() {}
    SceneFlow flow() const { return SceneFlow(stage()); }
    // Brings a next button (or an icon) in from where it is parked out of every view: its tap
    // button goes live as it starts to move, never before.
    stage::Tween& bring_in(stage::StageObject& button, stage::Vec2 to, float seconds = 1) const;
};

}  // namespace game
