#include "game/cone/tasting.h"

#include <string>

#include "game/frame/game_context.h"
#include "game/frame/parental_gate.h"
#include "game/settings.h"
#include "stage/stage.h"

namespace game {
namespace {

// The cone and everything on it is food: no plate stays behind.
const TastingRecipe cone_tasting{.dish = "Cone",
                                 .dish_sprite_is_food = true,
                                 .body = {"Cone", "Cone_Back", "Ice_Cream"},
                                 .eat_again = {-2.31f, 3.98f},
                                 .home = {-2.15f, 2.59f},
                                 .rate = {-0.13f, 2.59f},
                                 .replay = {2.0f, 2.59f},
                                 .photo = {2.1f, 3.61f}};

}  // namespace

LastScene1::LastScene1(const GameContext& context) : TastingScene(cone_tasting, context) {}

// The hand points into the ice cream, wherever the decorating scene stood the cone of each kind
// (a short cup's ice cream sits lower than a tall cone's).
void LastScene1::start() {
    TastingScene::start();
    if (const stage::StageObject* ice_cream = stage().try_find("Ice_Cream"))
        find("Eat_Hint").set_position(ice_cream->position() + stage::Vec3{-0.2f, 0.45f, 0});
}

// The top edge stays clear of the end menu's row (home's lowest point is 2.04, 1.985 at the top
// of its pulse), so that a child eating the top of the cone never meets a button; every part of
// a decorated cone lies below 1.3.
void LastScene1::set_bite_area() {
    posx1 = -2.16f;
    posx2 = 1.4f;
    posy1 = 1.85f;
    posy2 = -4.32f;
}

void LastScene1::rate() {
    stage::Services& services = stage().services();
    behind_gate(context_, "the game's store page",
                [&services, address = context_.settings.store_page] { services.open_url(address); });
}

}  // namespace game
