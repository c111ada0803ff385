#include <gtest/gtest.h>

#include "game/cake/tasting.h"
#include "game/frame/game_manager.h"
#include "stage/stage.h"
#include "support/fixture.h"

using game::GameManager;
using testing_support::SceneGame;

namespace {

// A dish to eat with everything a bite uses, in a scene without the cake's tasting controller.
const char* no_tasting = R"({"index": 0, "back": "none", "objects": [
  {"name": "Dish", "collider": {"size": [4, 4]}, "components": ["EatScript"]},
  {"name": "Eat_Sound", "audio": "tune"},
  {"name": "DepthMask", "position": [-30, 0, 0], "mask": "box"},
  {"name": "EatParticle", "position": [-30, 0, 0], "particles": {"burst": 3}}
]})";

}  // namespace

// The bite rule reads the area from the tasting controller of its own scene; without one the tap
// ends there, in one logged error, before the pointer is shown and the listeners hear of it.
TEST(Eating, WithoutItsTastingControllerATapEndsAtTheRuleAndBitesNothing) {
    SceneGame game(no_tasting, "", true);
    GameManager::Instance().eat = 0;
    int downs = 0;
    const auto listener = game::DragEvent::listener([&] { ++downs; });
    game->find("Dish").get_component<game::EatScript>()->ActionDownEvent.add(listener);
    game->stage().input().cursor_visible = false;

    game->press_at({0, 0});
    game->release();

    EXPECT_EQ(game->log_count("Rect Start"), 1);
    EXPECT_EQ(game->log_count("LastScene"), 1) << "the error names what is missing";
    EXPECT_EQ(game->log_count("Rect End"), 0);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(game->stage().input().cursor_visible);
    EXPECT_EQ(GameManager::Instance().eat, 0);
    int masks = 0;
    for (const stage::StageObject* o : game->stage().objects()) masks += o->name() == "DepthMask";
    EXPECT_EQ(masks, 1) << "the template alone";
}
