#include <gtest/gtest.h>

#include "game/kitchen/real_scene.h"

using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

class ChoiceGame : public RealScene {
public:
    // Scene 0 is where the back key leads, 2 is the cake's fridge and 7 the cone's; index 7 goes
    // by the load name Scene6.
    ChoiceGame() : RealScene("01-recipe_choice.json", 1, {stand_in(0), stand_in(2, "Scene2"), stand_in(7, "Scene6")}) {
        add_ad_service();
    }
    void tap(const char* choice) {
        (*this)->press_at(find(choice).collider_bounds().center());
        (*this)->release();
    }
};

}  // namespace

TEST(RecipeChoice, TheChoicesFlyInToTheirPlaces) {
    ChoiceGame g;
    const stage::Vec3 cake_start = g.find("Ice_Cream_Cake").position();
    const stage::Vec3 cone_start = g.find("Cone_Ice_Cream").position();
    g->wait(0.45);
    EXPECT_EQ(g.find("Cone_Ice_Cream").position(), cone_start) << "still waiting";
    // This makes 0.95 s in all: the cone left at 0.5 s, and the cake is not due before 1.0 s.
    g->wait(0.5);
    EXPECT_NE(g.find("Cone_Ice_Cream").position(), cone_start);
    EXPECT_EQ(g.find("Ice_Cream_Cake").position(), cake_start) << "the cake follows half a second later";
    g->wait(2);
    EXPECT_NEAR(g.find("Cone_Ice_Cream").position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(g.find("Cone_Ice_Cream").position().y, -1.35f, 1e-4f);
    EXPECT_NEAR(g.find("Ice_Cream_Cake").position().x, -1.19f, 1e-4f);
    EXPECT_NEAR(g.find("Ice_Cream_Cake").position().y, 1.06f, 1e-4f);
    EXPECT_EQ(g.stage().current_scene(), 1) << "nothing chosen yet";
}

TEST(RecipeChoice, EachChoiceLeadsToItsFridgeHalfASecondAfterTheTapWithAnAdvert) {
    struct Case {
        const char* choice;
        double tap_at;
        int fridge;
        const char* why;
    };
    const Case cases[] = {
        {"Ice_Cream_Cake", 3.0, 2, "the cake: the next index"},
        {"Cone_Ice_Cream", 3.0, 7, "the cone: the cone chain, past the cake's"},
        {"Cone_Ice_Cream", 0.6, 7, "tapped while it is still flying in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ChoiceGame g;
        g->wait(c.tap_at);
        // The collider is looked up at the moment of the tap, so the row at 0.6 s hits the cone
        // where it is in flight.
        g->press_at(g.find(c.choice).collider_bounds().center());
        g->release();
        g->wait(0.45);
        EXPECT_EQ(g.stage().current_scene(), 1);
        EXPECT_EQ(g.interstitials(), 0);
        g->wait(0.05);
        EXPECT_EQ(g.stage().current_scene(), c.fridge);
        EXPECT_EQ(g.interstitials(), 1) << "asked for in the step of the load";
    }
}

TEST(RecipeChoice, BackKeyGoesToTheMainMenuWithAnAdvertInThatFrame) {
    ChoiceGame g;
    g->wait(1);
    g->back(1);
    // No wait comes in between, so the load must not be delayed as it is after a tap.
    EXPECT_EQ(g.stage().current_scene(), 0);
    EXPECT_EQ(g.interstitials(), 1);
}
