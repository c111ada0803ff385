#include <gtest/gtest.h>

#include "game/kitchen/tasting_game.h"

using scene_testing::stand_in;
using scene_testing::TastingGame;

namespace {

// Each recipe's tasting scene and the decorating scene before it.
struct Recipe {
    const char* file;
    int decorating, index;
};
const Recipe recipes[] = {{"06-cake_tasting.json", 5, 6}, {"12-cone_tasting.json", 11, 12}};

// Reached without its decorating scene (a scene picked to look at): no dish came along.
class Undecorated : public TastingGame {
public:
    explicit Undecorated(const Recipe& r) : TastingGame(r.file, r.decorating, stand_in(r.decorating)) { start(r.index); }
    void bite(int times) {
        for (int i = 0; i < times; ++i) tap("Eat_Area");
    }
};

}  // namespace

// There is no dish to take away, and the way home must still work.
TEST(TastingScene, HomeAndReplayLeaveAlsoWithoutADish) {
    for (const Recipe& r : recipes)
        for (const char* button : {"Home", "Replay"}) {
            SCOPED_TRACE(std::string(r.file) + ", " + button);
            Undecorated g(r);
            g.bite(5);
            g->wait(1.1);
            g.tap(button);
            g->wait(0.35);
            EXPECT_NE(g.stage().current_scene(), r.index);
            EXPECT_EQ(g.log_count("error"), 0);
        }
}

TEST(TastingScene, TheBackKeyDoesNothing) {
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.file);
        Undecorated g(r);
        g->back(30);
        g->wait(0.5);
        EXPECT_EQ(g.stage().current_scene(), r.index);
        EXPECT_EQ(g.interstitials(), 0);
    }
}
