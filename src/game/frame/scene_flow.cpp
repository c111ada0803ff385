/*
 * Turns moves between scenes into load requests on the stage, each followed by an interstitial
 * when asked for. The next-scene step and the back key both go through load, and CookingController
 * polls the back key in each update before the scene's own check.
 */
#include "game/frame/scene_flow.h"

#include "game/frame/adverts.h"
#include "stage/stage.h"

namespace game {

void SceneFlow::load(const stage::SceneRef& scene, Advert advert) {
    stage_.load_scene(scene);
    if (advert == Advert::Interstitial) running_adverts(stage_).ShowInterstitial();
}

void SceneFlow::load(int index, Advert advert) {
    stage_.load_scene(index);
    if (advert == Advert::Interstitial) running_adverts(stage_).ShowInterstitial();
}

void SceneFlow::load_next(Advert advert) { load(stage_.current_scene() + 1, advert); }

bool SceneFlow::back_key() {
    if (!stage_.back_key_held()) return false;
    const stage::BackRule& back = stage_.back_rule();
    if (back.kind != stage::BackRule::Kind::Load) return false;
    load(back.target, back.advert ? Advert::Interstitial : Advert::None);
    return true;
}

int pause_back_target(int current, int scene_manage, int recipe_choice) {
    // With current 6 and recipe_choice 1, scene_manage 1 gives 1 and any other value gives 5.
    return scene_manage == 1 ? recipe_choice : current - 1;
}

void CookingController::update() {
    flow().back_key();
    per_frame();
}

stage::Tween& CookingController::bring_in(stage::StageObject& button, stage::Vec2 to, float seconds) const {
    button.button().enabled = true;
    return move_to(button, to, seconds);
}

}  // namespace game
