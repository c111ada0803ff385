#pragma once

#include <string_view>

#include "game/frame/scene_flow.h"

namespace game {

// The recipe choice ("Scene1"): the cake and the cone fly in; a tap on one starts its recipe at
// its fridge scene. Both taps and the back key request an interstitial advert.
class SceneOne final : public CookingController {
public:
    static constexpr std::string_view type_name = "SceneOne";

    void handlers(stage::Handlers& h) override;
    void start() override;

    stage::TimedRoutine cake_btn();
    stage::TimedRoutine cone_btn();

private:
    stage::TimedRoutine fly_in();
};

}  // namespace game
