/*
 * Brings the two recipe pictures in half a second apart and, half a second after a tap on either,
 * asks the flow for that recipe's scene. Nothing here holds the taps back until the fly-in ends.
 */
#include "game/kitchen/recipe_choice.h"

#include "stage/stage.h"

namespace game {

void SceneOne::fields(stage::Fields& f) { f.scene("cone_fridge", cone_fridge); }

void SceneOne::handlers(stage::Handlers& h) {
    h.add("cake_btn", this, &SceneOne::cake_btn);
    h.add("cone_btn", this, &SceneOne::cone_btn);
}

void SceneOne::start() { start_routine(fly_in()); }

stage::TimedRoutine SceneOne::fly_in() {
    co_await wait(0.5);

    move_to(find("Cone_Ice_Cream"), stage::Vec2{1.0f, -1.35f}).ease(stage::Ease::OutBack);
    co_await wait(0.5);

    // The cone's move is not awaited, so this one starts on time even if that is still running.
    move_to(find("Ice_Cream_Cake"), stage::Vec2{-1.19f, 1.06f}).ease(stage::Ease::OutBounce);
}

stage::TimedRoutine SceneOne::cake_btn() {
    co_await wait(0.5);

    flow().load_next(Advert::Interstitial);
}

stage::TimedRoutine SceneOne::cone_btn() {
    co_await wait(0.5);

    flow().load(cone_fridge, Advert::Interstitial);
}

}  // namespace game
