/*
 * Sets up the shared tasting scene for the cake: its recipe of objects and button places, the bite
 * area of the chosen mould, and the gated store review.
 */
#include "game/cake/tasting.h"

#include "game/cake/moulds.h"
#include "game/frame/game_manager.h"
#include "game/frame/parental_gate.h"
#include "stage/stage.h"

namespace game {
namespace {

const TastingRecipe cake_tasting{.dish = "Cake_Plate",
                                 .dish_sprite_is_food = false,
                                 .body = {"Cream_Cake"},
                                 .eat_again = {-2.31f, 3.78f},
                                 .home = {-2.15f, 2.04f},
                                 .rate = {-0.13f, 2.04f},
                                 .replay = {2.0f, 2.04f},
                                 .photo = {2.1f, 3.48f}};

}  // namespace

LastScene::LastScene(const GameContext& context) : TastingScene(cake_tasting, context) {}

void LastScene::set_bite_area() {
    // The cake's outline differs by mould, and so does where a tap bites it.
    if (const Mould* mould = find_mould(GameManager::Instance().shape_name)) {
        // For Shape1 this gives x from -1.7 to 1.7 and y from -0.1 down to -2.55. With no mould
        // chosen the four edges keep their earlier values.
        posx1 = mould->bite_left;
        posx2 = mould->bite_right;
        posy1 = mould->bite_top;
        posy2 = mould->bite_bottom;
    }
}

void LastScene::rate() {
    // The callback holds only the services, not the scene.
    behind_gate(context_, "the store review", [&services = stage().services()] { services.request_review(); });
}

}  // namespace game
