#include <gtest/gtest.h>

#include <string>

#include "game/cone/fruit_cutting.h"
#include "game/frame/effects.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/kitchen_game.h"
#include "support/checks.h"

using game::GameManager;
using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

// The fruit cutting scene with stand-ins for the mix scene its back key leads to, the machine
// scene its next button leads to, and the recipe choice the pause menu names.
class Cutting : public scene_testing::KitchenGame {
public:
    Cutting() : KitchenGame("09-fruit_cutting.json", 9, {stand_in(1, "Scene1"), stand_in(8, "Scene7"), stand_in(10)}, "Drag5") {}

    int drags() { return KitchenGame::drags("Knife"); }
    bool pulsing() { return KitchenGame::pulsing("Knife"); }
    bool mark_shown() { return any("Knife_Indication").sprite().visible; }
    // Taps the fruit and waits until the knife is ready at its place beside the board.
    void choose(std::string_view fruit) {
        tap(fruit);
        (*this)->wait(2.7);
    }
    // Takes the knife by its handle and carries it so that its position ends at `to`; still held.
    void carry_to(stage::Vec2 to, int frames = 8) {
        (*this)->press_at(find("Knife").collider_bounds().center());
        const stage::Vec2 grip = (*this)->pointer() - find("Knife").position().xy();
        (*this)->move_to(to + grip, frames);
    }
    // Drops the knife on its mark and lets the cut run to its end.
    void cut() {
        carry_to(any("Knife_Indication").renderer_bounds().center());
        (*this)->release();
        (*this)->wait(2.7);
    }
    stage::Vec2 local(std::string_view slice) { return find(slice).local_position().xy(); }
};

using testing_support::expect_at;

struct Fruit {
    const char* tap;
    const char* board;
    int id;
    std::vector<const char*> slices;  // in the order the cuts free them
};

const std::vector<Fruit> fruits = {
    {"Apple", "Apple_Board", 1, {"Apple_Slice1", "Apple_Slice2", "Apple_Slice4"}},
    {"Blueberry", "Blueberry_Board", 2, {"Blueberry_Slice1"}},
    {"Kiwi", "Kiwi_Board", 3, {"Kiwi_Slice1", "Kiwi_Slice2", "Kiwi_Slice4"}},
    {"Pineapple", "Pineapple_Board", 4, {"Pineapple_Slice1", "Pineapple_Slice2", "Pineapple_Slice4"}},
    {"Raspberry", "Raspberry_Board", 5, {"Raspberry_Slice1"}},
    {"Grapes", "Grapes_Board", 6, {"Grape_Slice1"}},
};

}  // namespace

// The fruit jumps onto the board, the choice goes, the knife comes in and becomes draggable; only
// then is the fruit remembered, an earlier pass's value kept until that moment.
TEST(FruitChoice, TheFruitGoesOnTheBoardAndTheKnifeComesReady) {
    for (const Fruit& f : fruits) {
        SCOPED_TRACE(f.tap);
        GameManager::Instance().fruit = 7;
        Cutting g;
        EXPECT_FALSE(g.any(f.board).active_self());
        g.tap(f.tap);
        g->wait(0.55);
        EXPECT_TRUE(g.any("Fruits").active_self());
        g->wait(0.1);
        EXPECT_FALSE(g.any("Fruits").active_self());
        EXPECT_TRUE(g.any(f.board).active_self());
        g->wait(0.9);
        EXPECT_EQ(g.drags(), 0);
        EXPECT_EQ(GameManager::Instance().fruit, 7) << "not before the knife is ready";
        g->wait(0.15);
        EXPECT_EQ(g.drags(), 1);
        EXPECT_TRUE(g.pulsing());
        EXPECT_EQ(GameManager::Instance().fruit, f.id);
        g->wait(0.6);
        expect_at(g.find("Knife").position().xy(), 2.48f, -1.99f, "the knife beside the board");
    }
}

// Each accepted drop frees the next slice, to its place; after the last the knife leaves for good
// and the next button comes in, leading to the machine scene.
TEST(FruitCutting, EveryFruitTakesItsCutsAndEndsWithTheNextButton) {
    struct Place {
        float x, y;
    };
    const std::vector<std::vector<Place>> places = {
        {{-0.8335f, -1.621f}, {-0.6502f, -1.582f}, {-0.206f, -1.59f}}, {{-0.86f, -1.59f}},
        {{-0.94f, -1.59f}, {-0.67f, -1.59f}, {-0.07f, -1.59f}},        {{-0.98f, -1.59f}, {-0.69f, -1.59f}, {-0.05f, -1.59f}},
        {{-0.86f, -1.59f}},                                            {{-0.89f, -1.59f}}};
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        const Fruit& f = fruits[i];
        SCOPED_TRACE(f.tap);
        Cutting g;
        g.choose(f.tap);
        const stage::Vec2 start = g.local(f.slices[0]);
        for (std::size_t c = 0; c < f.slices.size(); ++c) {
            SCOPED_TRACE(c);
            ASSERT_EQ(g.drags(), 1) << "the knife is offered for every cut";
            for (std::size_t later = c; later < f.slices.size(); ++later)
                expect_at(g.local(f.slices[later]), start.x, start.y, "not cut yet");
            const int cuts = g.plays("Cut_Sound");
            g.cut();
            EXPECT_EQ(g.plays("Cut_Sound"), cuts + 1);
            expect_at(g.local(f.slices[c]), places[i][c].x, places[i][c].y, f.slices[c]);
        }
        EXPECT_EQ(g.drags(), 0) << "the knife cannot be picked up again";
        expect_at(g.find("Knife").position().xy(), 10.48f, -1.99f, "the knife gone");
        expect_at(g.find("Next_Button").position().xy(), 2.56f, 4.16f, "the next button in");
        EXPECT_NEAR(g.find("Fruit_Text").position().y, 10, 1e-3f);
        EXPECT_EQ(g.plays("Winning_Sound"), 1);
        g.tap("Next_Button");
        g->wait(0.4);
        EXPECT_EQ(g->stage().current_scene(), 10);
    }
}

// While the knife is held its mark shows; let go outside the mark it returns, pulses again and
// the mark hides, and no cut is counted: the next drop still makes the first cut.
TEST(FruitCutting, AKnifeLetGoOutsideItsMarkGoesBack) {
    Cutting g;
    g.choose("Kiwi");
    const stage::Vec3 rest = g.find("Knife").position();
    g.carry_to({1.2f, 0.5f});
    EXPECT_TRUE(g.mark_shown());
    EXPECT_FALSE(g.pulsing());
    const int leaves = g.plays("Leave_Sound");
    g->release();
    g->wait(0.1);
    EXPECT_EQ(g.find("Knife").position().x, rest.x);
    EXPECT_EQ(g.find("Knife").position().y, rest.y);
    EXPECT_EQ(g.plays("Leave_Sound"), leaves + 1);
    EXPECT_FALSE(g.mark_shown());
    EXPECT_TRUE(g.pulsing());
    EXPECT_EQ(g.drags(), 1);
    g.cut();
    expect_at(g.local("Kiwi_Slice1"), -0.94f, -1.59f, "the first cut");
    expect_at(g.local("Kiwi_Slice2"), -0.15f, -2.0f, "the second slice still on the fruit");
}

// The knife is taken while still held, once its position is strictly inside the mark: at the
// mark's edge it is not yet.
TEST(FruitCutting, TheKnifeIsAcceptedStrictlyInsideItsMarkBeforeItIsLetGo) {
    Cutting g;
    g.choose("Raspberry");
    const stage::Bounds mark = g.any("Knife_Indication").renderer_bounds();
    // Round the mark, not across it, to its left edge.
    g.carry_to({2.0f, 2.5f});
    const stage::Vec2 grip = g->pointer() - g.find("Knife").position().xy();
    g->move_to(stage::Vec2{-1.5f, 2.5f} + grip, 6);
    // A thousandth short of the edge: the pointer's way through the screen's pixels rounds a
    // position laid exactly on it to either side.
    g->move_to(stage::Vec2{mark.min.x - 0.001f, mark.center().y} + grip, 6);
    EXPECT_EQ(g.drags(), 1) << "at the left edge";
    EXPECT_TRUE(g.mark_shown());
    g->move_to(g->pointer() + stage::Vec2{0.05f, 0}, 1);
    EXPECT_EQ(g.drags(), 0) << "just inside, still held";
    EXPECT_FALSE(g.mark_shown());
    const int leaves = g.plays("Leave_Sound");
    g->release();
    g->wait(0.1);
    EXPECT_EQ(g.plays("Leave_Sound"), leaves) << "no return";
    EXPECT_GT(g.find("Knife").position().x, mark.min.x);
}

// Nothing stops a second fruit tapped before the choice closes: both come onto the board, and one
// knife drop cuts both.
TEST(FruitChoice, ASecondFruitTappedWithinTheChoiceIsCutByTheSameDrop) {
    Cutting g;
    g.tap("Blueberry");
    g->wait(0.3);
    g.tap("Grapes");
    g->wait(3.0);
    EXPECT_TRUE(g.any("Blueberry_Board").active_self());
    EXPECT_TRUE(g.any("Grapes_Board").active_self());
    EXPECT_EQ(GameManager::Instance().fruit, 6) << "the fruit tapped last";
    EXPECT_EQ(g.drags(), 1) << "one knife to drag";
    g.cut();
    expect_at(g.local("Blueberry_Slice1"), -0.86f, -1.59f, "the blueberry cut");
    expect_at(g.local("Grape_Slice1"), -0.89f, -1.59f, "the grapes cut");
    EXPECT_EQ(g.drags(), 0);
    EXPECT_EQ(g->log_count("error"), 0);
}

TEST(FruitCutting, TheBackKeyLeadsToTheMixScene) {
    Cutting g;
    g->wait(0.1);
    g->back(3);
    g->wait(0.1);
    EXPECT_EQ(g->stage().scene_name(), "Scene7");
}

// The instruction and its picture lie clear of the pause button, stay while the child chooses and
// the knife comes in, and fly away as the knife is first taken up, even if it is let go astray.
TEST(FruitCutting, TheInstructionGoesAsTheKnifeIsTakenUp) {
    Cutting g;
    g->wait(0.5);
    const stage::Bounds pause = g.find("PauseBtn").collider_bounds();
    for (const char* part : {"Text_Ribbon", "Ribbon_Picture"}) {
        const stage::Bounds b = g.find(part).renderer_bounds();
        EXPECT_TRUE(b.max.y < pause.min.y || b.min.x > pause.max.x || b.max.x < pause.min.x)
            << part << " touches the pause button";
    }
    EXPECT_EQ(g.find("Ribbon_Picture").sprite().sprite, "Ribbon_Knife_Fruit");
    const float shown_at = g.find("Fruit_Text").position().y;
    g.choose("Kiwi");
    EXPECT_EQ(g.find("Fruit_Text").position().y, shown_at) << "still there while the knife waits";
    g->press_at(g.find("Knife").collider_bounds().center());
    g->move_to(g->pointer() + stage::Vec2{1.0f, 1.0f}, 6);
    g->release();
    g->wait(1.1);
    EXPECT_NEAR(g.find("Fruit_Text").position().y, 10, 1e-3f) << "gone at the knife's first touch";
    g.cut();
    EXPECT_NEAR(g.find("Fruit_Text").position().y, 10, 1e-3f);
}
