#include "game/cake/tasting.h"

#include <array>

#include "game/frame/game_manager.h"
#include "game/frame/parental_gate.h"
#include "stage/stage.h"

namespace game {
namespace {

const TastingRecipe cake_tasting{.dish = "Cake_Plate",
                                 .dish_sprite_is_food = false,
                                 .eat_again = {-2.31f, 3.78f},
                                 .home = {-2.15f, 2.04f},
                                 .rate = {-0.13f, 2.04f},
                                 .replay = {2.0f, 2.04f},
                                 .photo = {2.1f, 3.48f}};

// The cake's outline differs by mould, and so does where a tap bites it.
struct MouldArea {
    std::string_view shape;
    float posx1, posx2, posy1, posy2;
};

constexpr std::array<MouldArea, 5> mould_areas{{
    {"Shape1", -1.7f, 1.7f, -0.1f, -2.55f},
    {"Shape2", -1.91f, 1.92f, -0.16f, -2.57f},
    {"Shape3", -1.71f, 1.69f, 0.15f, -2.69f},
    {"Shape4", -1.91f, 1.94f, -0.01f, -2.77f},
    {"Shape5", -1.75f, 1.84f, 0.13f, -2.8f},
}};

}  // namespace

LastScene::LastScene(const GameContext& context) : TastingScene(cake_tasting, context) {}

void LastScene::set_bite_area() {
    const std::string& shape = GameManager::Instance().shape_name;
    for (const MouldArea& a : mould_areas)
        if (a.shape == shape) {
            posx1 = a.posx1;
            posx2 = a.posx2;
            posy1 = a.posy1;
            posy2 = a.posy2;
        }
}

void LastScene::rate() {
    behind_gate(context_, "the store review", [&services = stage().services()] { services.request_review(); });
}

}  // namespace game
