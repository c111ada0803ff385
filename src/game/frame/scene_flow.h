#pragma once

#include <span>
#include <string_view>

#include "game/frame/effects.h"

namespace stage {
class Stage;
}

namespace game {

// What the held back key does in a scene.
enum class BackKey {
    ExitDialog,        // the main menu: its exit dialog slides in
    PreviousAndAdvert, // the recipe choice: index current - 1, then an interstitial
    SceneByName,       // a cooking scene: the scene before it, by load name
    Ignored,           // the tasting scenes
};

// One scene of the game: where it stands, the name loads use, its controller and its back key.
struct SceneEntry {
    int index;
    std::string_view load_name;   // empty: loaded by index only
    std::string_view controller;
    BackKey back;
    std::string_view back_to;     // the load name the back key goes to (SceneByName)
};

// The game's scenes in their order: the main menu, the recipe choice, the cake chain (2 to 6)
// and the cone chain (7 to 12). On the cone chain the load names run one below the index.
std::span<const SceneEntry> scene_list();
// Throws std::out_of_range for an index outside the list.
const SceneEntry& scene_entry(int index);

// Whether a scene change also asks for a full-screen advert.
enum class Advert { None, Interstitial };

// The moves between scenes, as controllers make them. A load takes effect after the current
// frame; the advert is asked for after the load request, in the same step, so that a missing
// advertising service ends the step without stopping the scene change.
class SceneFlow {
public:
    explicit SceneFlow(stage::Stage& stage) : stage_(stage) {}

    void load(int index, Advert advert);
    void load(std::string_view name, Advert advert);
    // The last step of a next button: index current + 1.
    void load_next(Advert advert);

    // The back key, read as held: while it is down this requests the scene's back target in
    // every frame until the scene has been replaced. True when it acted this frame.
    bool back_key();

    // Where the pause menu's back button goes: the recipe choice from the first cooking scene
    // of either recipe (plain current - 1 would reach the cake tasting scene from "Scene6").
    int pause_back_target() const;

private:
    stage::Stage& stage_;
};

// The target of the pause menu's back button, from the current index and scene_manage.
int pause_back_target(int current, int scene_manage);

// Base of the recipe choice's and the cooking scenes' controllers: the back key comes first in
// every frame, then the scene's own check; the pulse operations come with it.
class CookingController : public PulseControls {
public:
    void update() final;

protected:
    // The scene's own per-frame check, run after the back key (also in a frame it acted in).
    virtual void per_frame() {}
    SceneFlow flow() const { return SceneFlow(stage()); }
};

}  // namespace game
