#include "game/cone/fruit_cutting.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/cone/drag5.h"
#include "game/cone/fruits.h"
#include "game/frame/game_manager.h"
#include "game/interaction/typed_rules.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::Ease;
using stage::Vec2;
using stage::Vec3;

// Where the knife waits to be dragged, and where it goes once the fruit is cut: out of view to
// the right.
constexpr Vec2 knife_rest{2.48f, -1.99f};
constexpr Vec2 knife_gone{10.48f, -1.99f};
// Above the board and the fruit while it waits or is carried back.
constexpr int knife_up_order = 12;

}  // namespace

// One cut: where the knife comes down and in front of which pieces it is drawn, the slice that
// comes off and where it comes to lie on the board.
struct SceneEight::Cut {
    Vec2 knife;
    int knife_order;
    std::string_view slice;
    Vec2 slice_at;
};

namespace {

constexpr SceneEight::Cut apple_cuts[3] = {{{-0.695f, -2.213f}, 9, "Apple_Slice1", {-0.8335f, -1.621f}},
                                          {{-0.147f, -2.395f}, 7, "Apple_Slice2", {-0.6502f, -1.582f}},
                                          {{0.4097f, -2.554f}, 5, "Apple_Slice4", {-0.206f, -1.59f}}};
constexpr SceneEight::Cut kiwi_cuts[3] = {{{-0.72f, -2.6f}, 9, "Kiwi_Slice1", {-0.94f, -1.59f}},
                                         {{-0.25f, -2.29f}, 7, "Kiwi_Slice2", {-0.67f, -1.59f}},
                                         {{0.44f, -2.53f}, 5, "Kiwi_Slice4", {-0.07f, -1.59f}}};
constexpr SceneEight::Cut pineapple_cuts[3] = {{{-0.78f, -2.34f}, 9, "Pineapple_Slice1", {-0.98f, -1.59f}},
                                              {{-0.29f, -2.73f}, 7, "Pineapple_Slice2", {-0.69f, -1.59f}},
                                              {{0.22f, -2.63f}, 5, "Pineapple_Slice4", {-0.05f, -1.59f}}};
constexpr SceneEight::Cut blueberry_cut{{-0.03f, -2.47f}, 5, "Blueberry_Slice1", {-0.86f, -1.59f}};
constexpr SceneEight::Cut raspberry_cut{{0.03f, -2.32f}, 5, "Raspberry_Slice1", {-0.86f, -1.59f}};
constexpr SceneEight::Cut grape_cut{{-0.11f, -2.26f}, 5, "Grape_Slice1", {-0.89f, -1.59f}};

}  // namespace

// One fruit of the scene, in the order of the fruit table: the field of its board object (and
// the field's name in the scene file), the handler a tap on it in the choice is bound to, and
// the cuts the knife makes in it.
struct SceneEight::FruitOnBoard {
    std::string_view field;
    stage::StageObject* SceneEight::*on_board;
    std::string_view tap;
    std::span<const Cut> cuts;
};

namespace {

constexpr SceneEight::FruitOnBoard fruits_on_board[] = {
    {"apple", &SceneEight::apple, "apple_btn", apple_cuts},
    {"blueberry", &SceneEight::blueberry, "blueberry_btn", {&blueberry_cut, 1}},
    {"kiwi", &SceneEight::kiwi, "kiwi_btn", kiwi_cuts},
    {"pineapple", &SceneEight::pineapple, "pineapple_btn", pineapple_cuts},
    {"raspberry", &SceneEight::raspberry, "raspberry_btn", {&raspberry_cut, 1}},
    {"grapes", &SceneEight::grapes, "grape_btn", {&grape_cut, 1}},
};
static_assert(std::size(fruits_on_board) == fruits.size());

}  // namespace

void add_fruit_cutting_rules(DragRules& table) {
    RulesFor<SceneEight> knife(table);
    knife.hold({.object = "Knife", .pulse = true, .indication = "Knife_Indication"});
    std::vector<RulesFor<SceneEight>::OnBoard> board;
    for (const SceneEight::FruitOnBoard& fruit : fruits_on_board)
        board.emplace_back(fruit.on_board, [&fruit](SceneEight& scene) { return scene.cut(fruit); });
    knife.knife("Knife", "Knife_Indication", std::move(board));
}

std::string_view SceneEight::drag_type() const { return Drag5::type_name; }

const DragRules& SceneEight::drag_rules() const { return Drag5::table(); }

void SceneEight::fields(stage::Fields& f) {
    for (const FruitOnBoard& fruit : fruits_on_board) f.object(fruit.field, this->*fruit.on_board);
}

void SceneEight::handlers(stage::Handlers& h) {
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        const FruitOnBoard& fruit = fruits_on_board[i];
        h.add(std::string(fruit.tap), this, [this, i, &fruit] { return choose(fruits[i], this->*fruit.on_board); });
    }
    h.add("next_btn", this, &SceneEight::next_btn);
}

void SceneEight::needs(stage::SceneNeeds& needs) {
    DragHost::needs(needs);
    needs.object("Fruits", "the fruit choice");
    for (const Fruit& fruit : fruits) needs.object(fruit.name, "the fruit choice");
    for (const FruitOnBoard& fruit : fruits_on_board) {
        needs.field(this->*fruit.on_board, "the fruit cutting (a fruit on the board)");
        for (const Cut& cut : fruit.cuts) needs.object(cut.slice, "the fruit cutting (a slice)");
    }
    for (std::string_view name : {"Knife", "Cut_Sound", "Winning_Sound", "Fruit_Text", "Next_Button", "Sparkles"})
        needs.object(name, "the fruit cutting");
}

// Nothing holds back a second fruit tapped before the choice closes: it comes onto the board too,
// and the one knife drop cuts every fruit shown there.
// The choice is held from the tap on: a fruit tapped second finds it already hidden by the first.
stage::TimedRoutine SceneEight::choose(const Fruit& fruit, stage::StageObject* on_board) {
    stage::StageObject& choice = find("Fruits");
    local_jump(find(fruit.name), Vec3{-0.41f, -1.71f, 0}, 2, 1, 0.5f);
    co_await wait(0.6);

    choice.set_active(false);
    on_board->set_active(true);
    co_await wait(0.5);

    move_to(find("Knife"), knife_rest).ease(Ease::OutExpo);
    co_await wait(0.5);

    offer_knife();
    GameManager::Instance().fruit = fruit.number;
}

// Two fruits chosen together both offer the knife; it takes one drag and one pulse, so that one
// drop cuts both once.
void SceneEight::offer_knife() {
    stage::StageObject& knife = find("Knife");
    for (const auto& c : knife.components())
        if (!c->removal_pending() && c->type_name() == Drag5::type_name) return;
    Scalebuttoneffect(knife);
    drag(knife);
}

stage::TimedRoutine SceneEight::cut(const FruitOnBoard& fruit) {
    return fruit.cuts.size() == 3 ? three_cuts(fruit.cuts) : one_cut(fruit.cuts.front());
}

// `a` is read once the knife comes down, so two fruits cut by one drop each take the next cut
// the counter gives at that moment.
stage::TimedRoutine SceneEight::three_cuts(std::span<const Cut> cuts) {
    co_await wait(0.3);

    const int done = a;
    const bool last = done >= 2;
    const Cut& cut = cuts[last ? 2 : done];
    stage::StageObject& knife = knife_down(cut);
    co_await wait(0.5);

    slice_off(cut);
    co_await wait(0.3);

    knife.sprite().order = last ? 5 : knife_up_order;
    move_to(knife, last ? knife_gone : knife_rest).ease(Ease::OutExpo);
    co_await wait(0.5);

    if (last) {
        next_btn_in();
    } else {
        offer_knife();
    }
    ++a;
}

stage::TimedRoutine SceneEight::one_cut(const Cut& cut) {
    co_await wait(0.3);

    stage::StageObject& knife = knife_down(cut);
    co_await wait(0.5);

    slice_off(cut);
    co_await wait(0.3);

    knife.sprite().order = knife_up_order;
    move_to(knife, knife_gone).ease(Ease::OutExpo);
    co_await wait(0.5);

    next_btn_in();
}

stage::StageObject& SceneEight::knife_down(const Cut& cut) {
    play_sound("Cut_Sound");
    stage::StageObject& knife = find("Knife");
    move_to(knife, cut.knife).ease(Ease::OutExpo);
    knife.sprite().order = cut.knife_order;
    return knife;
}

void SceneEight::slice_off(const Cut& cut) {
    local_move_to(find(cut.slice), Vec3{cut.slice_at.x, cut.slice_at.y, 0}, 0.3f).ease(Ease::OutQuad);
}

void SceneEight::per_frame() {
    if (told_ || stage().pressed_object() != &find("Knife")) return;
    told_ = true;
    move_y(find("Fruit_Text"), 10).ease(Ease::OutExpo);
}

void SceneEight::next_btn_in() {
    play_sound("Winning_Sound");
    move_y(find("Fruit_Text"), 10).ease(Ease::OutExpo);
    bring_in(find("Next_Button"), {2.56f, 4.16f});
    find("Sparkles").particles().play();
}

stage::TimedRoutine SceneEight::next_btn() {
    co_await wait(0.3);

    flow().load_next(Advert::None);
}

}  // namespace game
