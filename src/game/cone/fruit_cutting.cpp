#include "game/cone/fruit_cutting.h"

#include <string>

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

void add_fruit_cutting_rules(DragRules& table) {
    RulesFor<SceneEight> knife(table);
    knife.hold({.object = "Knife", .pulse = true, .indication = "Knife_Indication"});
    knife.knife("Knife", "Knife_Indication",
                {{&SceneEight::apple, &SceneEight::apple_drag},
                 {&SceneEight::blueberry, &SceneEight::blueberry_drag},
                 {&SceneEight::kiwi, &SceneEight::kiwi_drag},
                 {&SceneEight::pineapple, &SceneEight::pineapple_drag},
                 {&SceneEight::raspberry, &SceneEight::raspberry_drag},
                 {&SceneEight::grapes, &SceneEight::grape_drag}});
}

std::string_view SceneEight::drag_type() const { return Drag5::type_name; }

const DragRules& SceneEight::drag_rules() const { return Drag5::table(); }

void SceneEight::fields(stage::Fields& f) {
    f.object("apple", apple);
    f.object("blueberry", blueberry);
    f.object("kiwi", kiwi);
    f.object("pineapple", pineapple);
    f.object("raspberry", raspberry);
    f.object("grapes", grapes);
}

void SceneEight::handlers(stage::Handlers& h) {
    h.add("apple_btn", this, &SceneEight::apple_btn);
    h.add("blueberry_btn", this, &SceneEight::blueberry_btn);
    h.add("kiwi_btn", this, &SceneEight::kiwi_btn);
    h.add("pineapple_btn", this, &SceneEight::pineapple_btn);
    h.add("raspberry_btn", this, &SceneEight::raspberry_btn);
    h.add("grape_btn", this, &SceneEight::grape_btn);
    h.add("next_btn", this, &SceneEight::next_btn);
}

void SceneEight::needs(stage::SceneNeeds& needs) {
    DragHost::needs(needs);
    for (stage::StageObject* const* board : {&apple, &blueberry, &kiwi, &pineapple, &raspberry, &grapes})
        needs.field(*board, "the fruit cutting (a fruit on the board)");
    needs.object("Fruits", "the fruit choice");
    for (const Fruit& fruit : fruits) needs.object(fruit.name, "the fruit choice");
    for (const auto* cuts : {&apple_cuts, &kiwi_cuts, &pineapple_cuts})
        for (const Cut& cut : *cuts) needs.object(cut.slice, "the fruit cutting (a slice)");
    for (const Cut* cut : {&blueberry_cut, &raspberry_cut, &grape_cut})
        needs.object(cut->slice, "the fruit cutting (a slice)");
    for (std::string_view name : {"Knife", "Cut_Sound", "Winning_Sound", "Fruit_Text", "Next_Button", "Sparkles"})
        needs.object(name, "the fruit cutting");
}

stage::TimedRoutine SceneEight::apple_btn() { return choose(fruits[0], apple); }
stage::TimedRoutine SceneEight::blueberry_btn() { return choose(fruits[1], blueberry); }
stage::TimedRoutine SceneEight::kiwi_btn() { return choose(fruits[2], kiwi); }
stage::TimedRoutine SceneEight::pineapple_btn() { return choose(fruits[3], pineapple); }
stage::TimedRoutine SceneEight::raspberry_btn() { return choose(fruits[4], raspberry); }
stage::TimedRoutine SceneEight::grape_btn() { return choose(fruits[5], grapes); }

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

void SceneEight::apple_drag() { start_routine(apple_wait()); }
void SceneEight::blueberry_drag() { start_routine(blueberry_wait()); }
void SceneEight::kiwi_drag() { start_routine(kiwi_wait()); }
void SceneEight::pineapple_drag() { start_routine(pineapple_wait()); }
void SceneEight::raspberry_drag() { start_routine(raspberry_wait()); }
void SceneEight::grape_drag() { start_routine(grape_wait()); }

stage::TimedRoutine SceneEight::apple_wait() { return three_cuts(apple_cuts); }
stage::TimedRoutine SceneEight::kiwi_wait() { return three_cuts(kiwi_cuts); }
stage::TimedRoutine SceneEight::pineapple_wait() { return three_cuts(pineapple_cuts); }
stage::TimedRoutine SceneEight::blueberry_wait() { return one_cut(blueberry_cut); }
stage::TimedRoutine SceneEight::raspberry_wait() { return one_cut(raspberry_cut); }
stage::TimedRoutine SceneEight::grape_wait() { return one_cut(grape_cut); }

// `a` is read once the knife comes down, so two fruits cut by one drop each take the next cut
// the counter gives at that moment.
stage::TimedRoutine SceneEight::three_cuts(const Cut (&cuts)[3]) {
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
