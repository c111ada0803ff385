#pragma once

#include <string_view>

#include "game/frame/scene_flow.h"
#include "stage/scene_ref.h"

namespace game {

// The recipe choice ("Scene1"): the cake and the cone fly in; a tap on one starts its recipe at
// its fridge scene. Both taps and the back key request an interstitial advert.
class SceneOne final : public CookingController {
public:
    static constexpr std::string_view type_name = "SceneOne";

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void start() override;

    stage::TimedRoutine cake_btn();
    stage::TimedRoutine cone_btn();

    // The cone recipe's first scene: not the next one, since the cake chain lies between.
    stage::SceneRef cone_fridge;

private:
    stage::TimedRoutine fly_in();
};

}  // namespace game
