/*
 * Runs the blender stage as a chain of timed button routines followed by a check made each frame.
 * The icon's routine shows the choice panel, and the panel's routine dresses the blender, brings
 * it in and makes it draggable. From then on the drag rules set blender_helper, and
 * stirring_check() turns sideways movement into fading and animation until the mixture's sprite
 * matches the recipe's last picture. That match calls finish(), which hands over to wait1() for
 * the exit, the celebration and the next button.
 */
#include "game/kitchen/blender_stage.h"

#include "game/frame/get_name.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

using stage::Ease;

void BlenderStage::fields(stage::Fields& f) { f.object("blender_bg", blender_bg); }

void BlenderStage::handlers(stage::Handlers& h) {
    h.add("blender_icon", this, &BlenderStage::blender_icon);
    h.add("blender_bg_btn", this, &BlenderStage::blender_bg_btn);
    h.add("next_btn", this, &BlenderStage::next_btn);
}

void BlenderStage::needs(stage::SceneNeeds& needs) {
    DragHost::needs(needs);
    for (std::string_view name : {"Blender_Icon", "Blender", "Blender_Bottom", "Mixture_in_Bowl", "Blender_Sound",
                                  "Winning_Sound", "Sparkles", "Next_Button"})
        needs.object(name, "the blender stage");
    for (std::string_view layer : recipe_.layers) needs.object(layer, "the blender stage (a layer it mixes)");
    // stirring_check() compares the mixture's sprite with this name, so the finish depends on it.
    needs.sprite(recipe_.mixed, "the blender stage (the mixture's last picture)");
    needs.field(blender_bg, "the blender stage (its choice panel)");
}

stage::TimedRoutine BlenderStage::blender_icon() {
    find("Blender_Icon").button().enabled = false;
    co_await wait(0.5);

    move_x(find("Blender_Icon"), 10).ease(Ease::Linear);
    blender_bg->set_active(true);
}

stage::TimedRoutine BlenderStage::blender_bg_btn() {
    // Two quick taps would bring the blender twice and give it two drag components.
    if (choosing_) co_return;
    choosing_ = true;
    co_await wait(0.5);

    blender_bg->set_active(false);
    find("Blender").sprite().sprite = GetName::object_name;
    co_await wait(0.5);

    move_to(find("Blender"), stage::Vec2{0.06f, -0.57f});
    co_await wait(recipe_.arrival_wait);

    // The order changes and dragging starts after arrival_wait, so a drag does not compete with
    // the move that brings the blender in.
    find("Blender_Bottom").sprite().order = recipe_.bottom_order_ready;
    Scalebuttoneffect(find("Blender"));
    drag(find("Blender"));
}

// The alphas are left unclamped on purpose: the mixture passes 1 on the 25th stirring step
// (1.0000001 in single precision) and the layers go on to -0.25, where nothing draws them.
void BlenderStage::stirring_check() {
    if (blender_helper) {
        const stage::Vec3 p = find("Blender").position();
        // Only x counts: moving straight up or down gives 0 and pauses the mixture like standing
        // still. lastPos starts at 0, so a blender first checked at x = 0.06 already makes one
        // step.
        const float dx = p.x - lastPos.x;
        stage::StageObject& mixture = find("Mixture_in_Bowl");
        if (dx > threshold || dx < -threshold) {
            lastPos = p;
            const float alpha = mixture.sprite().color.a;
            if (alpha <= 1) {
                mixture.sprite().color = {1, 1, 1, alpha + 0.04f};
                for (std::string_view layer : recipe_.layers) {
                    stage::SpriteRenderer& s = find(layer).sprite();
                    s.color = {1, 1, 1, s.color.a - 0.05f};
                }
            } else if (a != 0) {
                mixture.animator().resume();
            } else {
                // The first step after the fade starts the clip; later ones resume it where a
                // pause left it.
                a = 1;
                mixture.animator().play();
            }
        } else {
            mixture.animator().pause();
        }
    }

    // Tested outside the stirring block, so the finish also comes when the blender has just left
    // the zone.
    if (!helper && find("Mixture_in_Bowl").sprite().sprite == recipe_.mixed) finish();
}

void BlenderStage::finish() {
    // Set before anything else so that the next frame's check cannot start a second finish.
    helper = true;
    dragdestroy(find("Blender"));
    find("Blender_Bottom").sprite().order = recipe_.bottom_order_finished;
    stop_sound("Blender_Sound");
    start_routine(wait1());
}

// With the exit at 0.5 s, the celebration comes at 0.5 s or 1 s by recipe, and the button at 1 s.
stage::TimedRoutine BlenderStage::wait1() {
    co_await wait(0.5);

    move_x(find("Blender"), 10).ease(Ease::Linear);
    if (recipe_.celebration == Celebration::WithTheBlendersExit) celebrate();
    co_await wait(0.5);

    if (recipe_.celebration == Celebration::WithTheNextButton) celebrate();
    bring_in(find("Next_Button"), {2.56f, 4.16f});
}

void BlenderStage::celebrate() {
    play_sound("Winning_Sound");
    find("Sparkles").particles().play();
}

void BlenderStage::offer(std::string_view object) {
    Scalebuttoneffect(find(object));
    drag(find(object));
}

void BlenderStage::start_pour(std::string_view stream, std::string_view sound, std::string_view layer) {
    find(stream).particles().play();
    play_sound(sound);
    scale_to(find(layer), stage::Vec2{1, 1}, 3).ease(Ease::Linear);
}

// The layer's growth is not stopped here: a pour ended after 1 s still leaves it growing to full
// size.
void BlenderStage::stop_pour(std::string_view stream, std::string_view sound) {
    find(stream).particles().stop();
    stop_sound(sound);
}

stage::TimedRoutine BlenderStage::next_btn() {
    co_await wait(0.5);

    flow().load_next(Advert::Interstitial);
}

}  // namespace game
