// Which step the hint hand shows among the moves on the screen, over a small kitchen of five
// things: the pulse first, a half-done step next, then what is dragged, then the newest buttons
// (a choice before the arrow that slides it), the swipe last; each showing sets a move back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/interaction/hint_choice.h"
#include "stage/stage.h"
#include "support/fixture.h"

namespace {

using Kind = stage::Move::Kind;

// Mould reports its name when pressed (a choice); Arrow is bigger than it, and slides the row.
constexpr const char* kitchen = R"({"index": 0, "name": "Kitchen", "back": "none", "objects": [
  {"name": "Jug", "position": [-1, 1, 0], "sprite": {"name": "box", "order": 1}, "collider": true},
  {"name": "Bowl", "position": [1, 1, 0], "sprite": {"name": "wide", "order": 1}},
  {"name": "Mould", "position": [-1, -1, 0], "sprite": {"name": "box", "order": 1}, "collider": {"size": [0.8, 0.8]}, "components": ["GetName"]},
  {"name": "Arrow", "position": [1, -1, 0], "sprite": {"name": "wide", "order": 1}, "collider": {"size": [2, 1]}},
  {"name": "Next", "position": [2, 3, 0], "sprite": {"name": "box", "order": 1}, "collider": {"size": [0.5, 0.5]}},
  {"name": "Cloth", "position": [0, -3, 0], "sprite": {"name": "wide", "order": 1}, "collider": {"size": [2, 1]}}
]})";

struct Kitchen {
    testing_support::SceneGame game{kitchen, "", true};
    Kitchen() { game->step_frames(1); }
    stage::StageObject& at(const char* name) { return game->find(name); }
    stage::Move tap(const char* name, bool marked = false) { return {.kind = Kind::Tap, .object = &at(name), .marked = marked}; }
    stage::Move drag(const char* name, bool marked = false) {
        return {.kind = Kind::Drag, .object = &at(name), .targets = {&at("Bowl")}, .marked = marked};
    }
    stage::Move press(const char* name) { return {.kind = Kind::Press, .object = &at(name), .area = at(name).collider_bounds()}; }
    stage::Move swipe(const char* name) { return {.kind = Kind::Swipe, .object = &at(name), .area = at(name).collider_bounds()}; }
};

std::string what(const std::optional<stage::Move>& m) { return m ? m->describe() : "nothing"; }

TEST(HintChoice, ThePulseThenAHalfDoneStepThenADragThenTheButtonsAndTheSwipeLast) {
    struct Case {
        const char* why;
        std::function<std::vector<stage::Move>(Kitchen&)> moves;
        const char* shown;
    };
    const Case cases[] = {
        {"a pulsing button before a drag and a press",
         [](Kitchen& k) { return std::vector{k.drag("Jug"), k.press("Cloth"), k.tap("Next", true)}; }, "tap Next (pulsing)"},
        {"a half-done step before a drag", [](Kitchen& k) { return std::vector{k.drag("Jug"), k.press("Cloth"), k.tap("Next")}; },
         "press Cloth"},
        {"a drag before a button", [](Kitchen& k) { return std::vector{k.tap("Next"), k.drag("Jug")}; }, "drag Jug onto Bowl"},
        {"a choice before the bigger arrow that slides it", [](Kitchen& k) { return std::vector{k.tap("Arrow"), k.tap("Mould")}; },
         "tap Mould"},
        {"of two plain buttons, the bigger", [](Kitchen& k) { return std::vector{k.tap("Next"), k.tap("Arrow")}; }, "tap Arrow"},
        {"a button before the swipe of a row", [](Kitchen& k) { return std::vector{k.swipe("Cloth"), k.tap("Next")}; }, "tap Next"},
        {"a pulsing swipe is still a swipe", [](Kitchen& k) {
             stage::Move row = k.swipe("Cloth");
             row.marked = true;
             return std::vector{row, k.tap("Next")};
         }, "tap Next"},
        {"nothing on the screen", [](Kitchen&) { return std::vector<stage::Move>{}; }, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Kitchen k;
        game::HintChoice choice;
        const auto moves = c.moves(k);
        choice.look(moves, 0);
        EXPECT_EQ(what(choice.next(moves)), c.shown);
    }
}

// What has just come in is the next step: the next button after a choice, not the choices.
TEST(HintChoice, TheNewestButtonsComeFirstAndThoseThatCameTogetherAreOne) {
    Kitchen k;
    game::HintChoice choice;
    choice.look({k.tap("Mould"), k.tap("Arrow")}, 0);
    const std::vector later{k.tap("Mould"), k.tap("Arrow"), k.tap("Next")};
    choice.look(later, 0.5);
    EXPECT_EQ(what(choice.next(later)), "tap Mould") << "the next button came with the others";
    game::HintChoice again;
    again.look({k.tap("Mould"), k.tap("Arrow")}, 0);
    again.look(later, 3);
    EXPECT_EQ(what(again.next(later)), "tap Next") << "it came three seconds after them";
}

// A pulse passed by once is still shown again; passed by twice, the other things get their
// turn. A step done that stays on offer (the press that puts on another topping) gives way to
// the buttons after one showing.
TEST(HintChoice, EachShowingSetsAMoveBack) {
    Kitchen k;
    game::HintChoice choice;
    const std::vector moves{k.drag("Jug", true), k.tap("Next"), k.tap("Arrow")};
    choice.look(moves, 0);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        const auto next = choice.next(moves);
        ASSERT_TRUE(next);
        shown.push_back(next->describe());
        choice.shown(*next);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"drag Jug onto Bowl (pulsing)", "drag Jug onto Bowl (pulsing)", "tap Arrow",
                                               "tap Next", "drag Jug onto Bowl (pulsing)"}));

    const std::vector placing{k.press("Cloth"), k.tap("Next")};
    game::HintChoice toppings;
    toppings.look(placing, 0);
    toppings.shown(*toppings.next(placing));
    EXPECT_EQ(what(toppings.next(placing)), "tap Next");
}

}  // namespace
