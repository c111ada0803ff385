#pragma once

#include <array>
#include <string_view>

#include "game/interaction/drag_host.h"
#include "stage/math.h"
#include "stage/routine.h"

namespace game {

// When the finish of a mixing scene plays the winning sound and the sparkles: as the blender
// starts to leave, or with the next button half a second later.
enum class Celebration { WithTheBlendersExit, WithTheNextButton };

// What tells one mixing scene's blender stage from the other's.
struct BlenderRecipe {
    // The ingredient layers in the bowl that fade out while the mixture fades in.
    std::array<std::string_view, 5> layers;
    // The mixture's last picture (its "mixing" clip's last frame): when it shows, it is mixed.
    std::string_view mixed;
    double arrival_wait;        // after the chosen blender starts to move over the bowl
    int bottom_order_ready;     // "Blender_Bottom" while the blender can be dragged
    int bottom_order_finished;  // "Blender_Bottom" once the mixing is done
    stage::Bounds zone;         // the blender stirs while its position lies strictly inside
    float min_x, max_x, min_y;  // where a drag step pushes it back to; nothing limits it upwards
    Celebration celebration;
};

// The last stage of both mixing scenes: the blender icon opens a choice of blenders, the one
// tapped comes over the bowl, and dragging it to and fro mixes the ingredient layers into the
// mixture, whose animation then plays while the blender moves. When the mixture shows its last
// picture the blender leaves, the scene celebrates once and the next button comes in.
// The scene's controller derives from it and runs stirring_check() in its per-frame step.
class BlenderStage : public DragHost {
public:
    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;

    stage::TimedRoutine blender_icon();
    stage::TimedRoutine blender_bg_btn();
    stage::TimedRoutine wait1();
    stage::TimedRoutine next_btn();

    stage::StageObject* blender_bg = nullptr;  // the choice panel, set in the scene
    stage::Vec3 lastPos{0, 0, 0};              // the blender's position at the last stirring step
    const float threshold = 0;                 // any sideways move at all is a stirring step
    bool blender_helper = false;               // the last drag step left the blender in the stirring zone
    int a = 0;                                 // 1 once the mixture animation has been started
    bool helper = false;                       // the finish has run

protected:
    explicit BlenderStage(const BlenderRecipe& recipe) : recipe_(recipe) {}
    // Every frame, after the back key.
    void stirring_check();

    // What both scenes' ingredient stages do alike. Pulse on and the scene's drag component:
    // the object to touch next.
    void offer(std::string_view object);
    // A pour into the bowl: the stream and its sound, and the ingredient's layer growing for 3 s.
    void start_pour(std::string_view stream, std::string_view sound, std::string_view layer);
    void stop_pour(std::string_view stream, std::string_view sound);

private:
    void finish();
    void celebrate();

    const BlenderRecipe& recipe_;
    // A choice is under way: further taps on the panel before it closes choose nothing more.
    bool choosing_ = false;
};

}  // namespace game
