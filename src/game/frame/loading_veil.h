#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stage/stage.h"

namespace game {

// What a child sees while a scene waits for its pictures and sounds (the browser brings them
// in the background, and a quick child may get to a scene first): the main menu's striped
// wallpaper, dimmed, with the menu's cone bobbing and three sparkles twinkling in turn beneath
// it, until the scene starts. Drawn from the main menu's own pictures only, which are always on
// hand. Over the scene, under the adverts, the consent dialog and the grown-up gate.
class LoadingVeil {
public:
    // Every sprite the veil draws.
    static const std::vector<std::string>& sprites();

    // The stage it draws on; it shows as a scene starts waiting, in that very frame.
    void attach(stage::Stage& stage);
    // A new stage, even one that happens to stand where the old one stood in memory.
    void attach_new(stage::Stage& stage);
    // Once a frame, before the stage's frame: the veil's motion and its fit to the screen.
    void tick(double seconds);

    bool showing() const { return root_ != nullptr; }

private:
    void show();
    void hide();
    void place();

    stage::Stage* stage_ = nullptr;
    stage::StageObject* root_ = nullptr;
    stage::StageObject* wallpaper_ = nullptr;
    stage::StageObject* dim_ = nullptr;
    stage::StageObject* cone_ = nullptr;
    std::array<stage::StageObject*, 3> sparkles_{};
    double time_ = 0;
};

}  // namespace game
