#include "game/cake/decorating.h"

#include <vector>

#include "game/cake/moulds.h"
#include "game/frame/game_manager.h"
#include "game/frame/get_name.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::Ease;
using stage::Vec2;
using stage::Vec3;

// Out of every view, as the next buttons and the icons wait before they come in.
constexpr float parked_x = 14;

}  // namespace

void SceneFive::fields(stage::Fields& f) {
    f.object("shape1_cream_panel", shape[0].cream_panel);
    f.object("shape2_cream_panel", shape[1].cream_panel);
    f.object("shape3_cream_panel", shape[2].cream_panel);
    f.object("shape4_cream_panel", shape[3].cream_panel);
    f.object("shape5_cream_panel", shape[4].cream_panel);
    f.object("shape1_scroll", shape[0].scroll);
    f.object("shape2_scroll", shape[1].scroll);
    f.object("shape3_scroll", shape[2].scroll);
    f.object("shape4_scroll", shape[3].scroll);
    f.object("shape5_scroll", shape[4].scroll);
    f.object("shape1", shape[0].cake);
    f.object("shape2", shape[1].cake);
    f.object("shape3", shape[2].cake);
    f.object("shape4", shape[3].cake);
    f.object("shape5", shape[4].cake);
    f.object("shape1_col", shape[0].col);
    f.object("shape2_col", shape[1].col);
    f.object("shape3_col", shape[2].col);
    f.object("shape4_col", shape[3].col);
    f.object("shape5_col", shape[4].col);
    f.object("plate_panel", plate_panel);
    f.object("plate_scroll", plate_scroll);
    f.object("candle_panel", candle_panel);
    f.object("candle_scroll", candle_scroll);
    f.object("candy_panel", candy_panel);
    f.object("candy_scroll", candy_scroll);
    f.object("fruit_panel", fruit_panel);
    f.object("fruit_scroll", fruit_scroll);
    f.object("sprinkle_panel", sprinkle_panel);
    f.object("sprinkle_scroll", sprinkle_scroll);
}

void SceneFive::handlers(stage::Handlers& h) {
    h.add("shape1_panel_work", this, &SceneFive::shape1_panel_work);
    h.add("shape2_panel_work", this, &SceneFive::shape2_panel_work);
    h.add("shape3_panel_work", this, &SceneFive::shape3_panel_work);
    h.add("shape4_panel_work", this, &SceneFive::shape4_panel_work);
    h.add("shape5_panel_work", this, &SceneFive::shape5_panel_work);
    h.add("plate_panel_Work", this, &SceneFive::plate_panel_Work);
    h.add("next_btn", this, &SceneFive::next_btn);
    h.add("candle_icon_btn", this, &SceneFive::candle_icon_btn);
    h.add("candy_icon_btn", this, &SceneFive::candy_icon_btn);
    h.add("fruit_icon_btn", this, &SceneFive::fruit_icon_btn);
    h.add("sprinkle_icon_btn", this, &SceneFive::sprinkle_icon_btn);
    h.add("candle_panel_work", this, &SceneFive::candle_panel_work);
    h.add("candy_panel_work", this, &SceneFive::candy_panel_work);
    h.add("next_btn1", this, &SceneFive::next_btn1);
}

void SceneFive::needs(stage::SceneNeeds& needs) {
    for (const MouldObjects& m : shape) {
        needs.field(m.cake, "the decorating scene (a mould's cake)");
        needs.field(m.cream_panel, "the decorating scene (a mould's cream panel)");
        needs.field(m.scroll, "the decorating scene (a cream panel's scroll view)");
        needs.field(m.col, "the decorating scene (a mould's rubbing targets)");
    }
    for (stage::StageObject* const* panel : {&plate_panel, &plate_scroll, &candle_panel, &candle_scroll, &candy_panel,
                                             &candy_scroll, &fruit_panel, &fruit_scroll, &sprinkle_panel,
                                             &sprinkle_scroll})
        needs.field(*panel, "the decorating scene (a selection panel)");
    for (const Mould& m : moulds) needs.object(m.cake, "the cream (a plain cake)");
    for (std::string_view name : {"Cream_Cake", "Indication1", "Indication2", "Topping_Sound", "DPM"})
        needs.object(name, "the cream");
    needs.path("Ind_path", "the cream (the rubbing hint)");
    for (std::string_view name : {"Cake_Plate", "Next_Button", "Sparkles", "Candle_Icon", "Candy_Icon", "Fruit_Icon",
                                  "Sprinkle_Icon", "Candle_Holder", "Candle_Prefab", "Panel_Object", "Next_Button1",
                                  "Winning_Sound"})
        needs.object(name, "the toppings");
}

void SceneFive::start() { start_routine(opening()); }

stage::TimedRoutine SceneFive::opening() {
    GameManager& state = GameManager::Instance();
    state.Raycast = 0;
    state.CountRay = 0;

    stage::StageObject& hint = find("Indication2");
    const Vec3 r = hint.rotation();
    rotate_to(hint, {40, r.y, r.z}).speed(100).ease(Ease::OutExpo).loop(stage::Loop::Restart);
    // The tilt does not show on a flat picture: the scene's own squash shows the hand tapping.
    stage().play_animation("indication2_tap");

    const Mould* mould = find_mould(state.shape_name);
    if (!mould) co_return;

    MouldObjects& m = shape[index_of(*mould)];
    m.cake->set_active(true);
    co_await wait(0.5);

    m.cream_panel->set_active(true);
    start_routine(AutoScroll(*m.scroll, 0, 1, 1));
}

void SceneFive::shape1_panel_work() { cream_chosen(moulds[0]); }
void SceneFive::shape2_panel_work() { cream_chosen(moulds[1]); }
void SceneFive::shape3_panel_work() { cream_chosen(moulds[2]); }
void SceneFive::shape4_panel_work() { cream_chosen(moulds[3]); }
void SceneFive::shape5_panel_work() { cream_chosen(moulds[4]); }

stage::TimedRoutine SceneFive::wait1() { return after_cream(moulds[0]); }
stage::TimedRoutine SceneFive::wait2() { return after_cream(moulds[1]); }
stage::TimedRoutine SceneFive::wait3() { return after_cream(moulds[2]); }
stage::TimedRoutine SceneFive::wait4() { return after_cream(moulds[3]); }
stage::TimedRoutine SceneFive::wait5() { return after_cream(moulds[4]); }

// The dabs the finger leaves take the chosen cream's colour too, so that rubbing looks like
// spreading that cream: "DPM_" and the flavour, the cream button's name less the mould's number
// it ends in (a scene names an object once, so each mould's panel numbers its creams).
void SceneFive::cream_chosen(const Mould& mould) {
    play_sound("Topping_Sound");

    container = pressed_name(stage());

    stage::SpriteRenderer& cover = find("Cream_Cake").sprite();
    cover.sprite = mould.cream_cover(container);
    cover.visible = true;
    find("DPM").sprite().sprite = "DPM_" + container.substr(0, container.find_last_not_of("0123456789") + 1);

    static constexpr std::array<stage::TimedRoutine (SceneFive::*)(), 5> routines = {
        &SceneFive::wait1, &SceneFive::wait2, &SceneFive::wait3, &SceneFive::wait4, &SceneFive::wait5};
    start_routine((this->*routines[index_of(mould)])());
}

stage::TimedRoutine SceneFive::after_cream(const Mould& mould) {
    MouldObjects& m = shape[index_of(mould)];
    co_await wait(0.5);

    m.cream_panel->set_active(false);
    find(mould.cake).collider().enabled = true;
    m.col->set_active(true);
    stage::StageObject& hand = find("Indication1");
    hand.sprite().visible = true;
    move_path(hand, "Ind_path", 1).ease(Ease::OutExpo).loop(stage::Loop::PingPong);
    co_await wait(2);

    hand.sprite().visible = false;
}

void SceneFive::cream_complete() { start_routine(cream_wait()); }

stage::TimedRoutine SceneFive::cream_wait() {
    co_await wait(0.5);

    plate_panel->set_active(true);
    start_routine(AutoScroll(*plate_scroll, 0, 1, 1));
}

void SceneFive::plate_panel_Work() {
    play_sound("Topping_Sound");

    container = pressed_name(stage());
    find("Cake_Plate").sprite().sprite = container;

    bring_in(find("Next_Button"), {2.56f, 2});
}

// The button goes dead as it leaves, and leaves beyond every window's view (x 14), so that no
// second tap runs the icons in again.
stage::TimedRoutine SceneFive::next_btn() {
    stage::StageObject& next = find("Next_Button");
    next.button().enabled = false;
    find("Sparkles").particles().play();
    co_await wait(0.5);

    plate_panel->set_active(false);
    move_to(next, Vec2{parked_x, 2});
    co_await wait(0.5);

    bring_in(find("Candle_Icon"), {-2.25f, 2.13f}).ease(Ease::OutBack);
    co_await wait(0.5);

    bring_in(find("Candy_Icon"), {-0.75f, 1.96f}).ease(Ease::OutBack);
    co_await wait(0.5);

    bring_in(find("Fruit_Icon"), {0.75f, 1.96f}).ease(Ease::OutBack);
    co_await wait(0.5);

    bring_in(find("Sprinkle_Icon"), {2.25f, 1.96f}).ease(Ease::OutBack);
}

void SceneFive::open_topping_panel(stage::StageObject* panel, stage::StageObject* scroll) {
    for (stage::StageObject* p : {candle_panel, candy_panel, fruit_panel, sprinkle_panel}) p->set_active(p == panel);

    start_routine(AutoScroll(*scroll, 0, 1, 1));

    candy_helper = false;
}

void SceneFive::candle_icon_btn() { open_topping_panel(candle_panel, candle_scroll); }
void SceneFive::candy_icon_btn() { open_topping_panel(candy_panel, candy_scroll); }
void SceneFive::fruit_icon_btn() { open_topping_panel(fruit_panel, fruit_scroll); }
void SceneFive::sprinkle_icon_btn() { open_topping_panel(sprinkle_panel, sprinkle_scroll); }

void SceneFive::candle_panel_work() {
    play_sound("Topping_Sound");

    stage::StageObject& holder = find("Candle_Holder");
    for (stage::StageObject* candle : std::vector(holder.children())) candle->destroy();

    const Vec2 pointer = stage().input().pointer_screen;
    curScreenPoint = {pointer.x, pointer.y, 0};

    container = pressed_name(stage());

    const stage::StageObject& templ = find("Candle_Prefab");
    Obj_1 = &stage().clone(templ, templ.position(), &holder);
    Obj_1->sprite().sprite = container;

    if (const Mould* mould = find_mould(GameManager::Instance().shape_name))
        local_jump(*Obj_1, mould->candle_place, 2, 1, 0.5f);

    scale_to(*Obj_1, Vec2{1, 1}).delay(0.3f).ease(Ease::OutBack);

    a = 1;
}

void SceneFive::candy_panel_work() {
    play_sound("Topping_Sound");

    container = pressed_name(stage());
    candy_helper = true;

    stage::BoxCollider& area = find("Panel_Object").collider();
    area.enabled = true;

    if (const Mould* mould = find_mould(GameManager::Instance().shape_name)) {
        area.size = mould->tap_size;
        area.center = mould->tap_center;
    }

    find("Indication2").sprite().visible = true;
}

void SceneFive::per_frame() {
    if (!helper && a == 1 && b == 1) {
        helper = true;
        bring_in(find("Next_Button1"), {2.56f, 0.7f});
    }
}

stage::TimedRoutine SceneFive::next_btn1() {
    play_sound("Winning_Sound");
    find("Sparkles").particles().play();

    find("Cake_Plate").keep_across_scenes();
    co_await wait(0.5);

    flow().load_next(Advert::Interstitial);
}

void PanelWork::on_pointer_down() {
    const Vec2 w = pressed_world_point();

    find("Indication2").sprite().visible = false;

    SceneFive* scene = stage().find_component<SceneFive>();
    if (!scene || !scene->candy_helper) return;

    play_sound("Down_Sound");

    stage::StageObject& templ = find("Candy_Prefab");
    templ.sprite().sprite = scene->container;

    Obj_1 = &stage().clone(templ, {w.x, w.y, 0}, &find("Candy_Holder"));
    Obj_1->sprite().visible = true;

    scene->b = 1;
}

bool PanelWork::armed() const {
    const SceneFive* scene = stage().find_component<SceneFive>();
    return scene && scene->candy_helper;
}

void PanelWork::needs(stage::SceneNeeds& needs) {
    for (std::string_view name : {"Indication2", "Down_Sound", "Candy_Prefab", "Candy_Holder"})
        needs.object(name, "the toppings (placing them)");
}

}  // namespace game
