#include "game/cake/decorating.h"

#include <algorithm>
#include <vector>

#include "game/frame/game_manager.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::Ease;
using stage::Vec2;
using stage::Vec3;

constexpr std::array<std::string_view, 5> moulds = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};

// Where taps place a candy, fruit piece or sprinkles: the box of "Panel_Object" over each
// mould's cake.
struct TapArea {
    Vec2 size, center;
};
constexpr std::array<TapArea, 5> tap_areas = {{{{2.41f, 1.67f}, {-0.1f, -0.3f}},
                                                {{3.01f, 1.38f}, {-0.1f, -0.3f}},
                                                {{1.79f, 2.41f}, {-0.1f, -0.27f}},
                                                {{3.24f, 2.1f}, {-0.1f, -0.12f}},
                                                {{2.38f, 2.52f}, {-0.1f, -0.29f}}}};

// Where the candle stands on "Candle_Holder": the round cake's top is higher.
constexpr std::array<Vec3, 5> candle_places = {
    {{0, 1.635f, 0}, {0, 1.42f, 0}, {0, 1.42f, 0}, {0, 1.42f, 0}, {0, 1.42f, 0}}};

// Out of every view, as the next buttons and the icons wait before they come in.
constexpr float parked_x = 14;

std::string plain_cake(int mould) { return std::string(moulds[static_cast<std::size_t>(mould)]) + "_Cake"; }

}  // namespace

int mould_index(std::string_view shape_name) {
    const auto it = std::find(moulds.begin(), moulds.end(), shape_name);
    return it == moulds.end() ? -1 : static_cast<int>(it - moulds.begin());
}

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
    for (const Mould& m : shape) {
        needs.field(m.cake, "the decorating scene (a mould's cake)");
        needs.field(m.cream_panel, "the decorating scene (a mould's cream panel)");
        needs.field(m.scroll, "the decorating scene (a cream panel's scroll view)");
        needs.field(m.col, "the decorating scene (a mould's rubbing targets)");
    }
    for (stage::StageObject* const* panel : {&plate_panel, &plate_scroll, &candle_panel, &candle_scroll, &candy_panel,
                                             &candy_scroll, &fruit_panel, &fruit_scroll, &sprinkle_panel,
                                             &sprinkle_scroll})
        needs.field(*panel, "the decorating scene (a selection panel)");
    for (int m = 0; m < 5; ++m) needs.object(plain_cake(m), "the cream (a plain cake)");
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

    const int mould = mould_index(state.shape_name);
    if (mould < 0) co_return;

    Mould& m = shape[static_cast<std::size_t>(mould)];
    m.cake->set_active(true);
    co_await wait(0.5);

    m.cream_panel->set_active(true);
    start_routine(AutoScroll(*m.scroll, 0, 1, 1));
}

void SceneFive::shape1_panel_work() { cream_chosen(0); }
void SceneFive::shape2_panel_work() { cream_chosen(1); }
void SceneFive::shape3_panel_work() { cream_chosen(2); }
void SceneFive::shape4_panel_work() { cream_chosen(3); }
void SceneFive::shape5_panel_work() { cream_chosen(4); }

stage::TimedRoutine SceneFive::wait1() { return after_cream(0); }
stage::TimedRoutine SceneFive::wait2() { return after_cream(1); }
stage::TimedRoutine SceneFive::wait3() { return after_cream(2); }
stage::TimedRoutine SceneFive::wait4() { return after_cream(3); }
stage::TimedRoutine SceneFive::wait5() { return after_cream(4); }

// The dabs the finger leaves take the chosen cream's colour too, so that rubbing looks like
// spreading that cream: "DPM_" and the flavour, the cream button's name less the mould's number
// it ends in (a scene names an object once, so each mould's panel numbers its creams).
void SceneFive::cream_chosen(int mould) {
    play_sound("Topping_Sound");

    container = stage().tapped_button();

    stage::SpriteRenderer& cover = find("Cream_Cake").sprite();
    cover.sprite = std::string(moulds[static_cast<std::size_t>(mould)]) + "_" + container;
    cover.visible = true;
    find("DPM").sprite().sprite = "DPM_" + container.substr(0, container.find_last_not_of("0123456789") + 1);

    static constexpr std::array<stage::TimedRoutine (SceneFive::*)(), 5> routines = {
        &SceneFive::wait1, &SceneFive::wait2, &SceneFive::wait3, &SceneFive::wait4, &SceneFive::wait5};
    start_routine((this->*routines[static_cast<std::size_t>(mould)])());
}

stage::TimedRoutine SceneFive::after_cream(int mould) {
    Mould& m = shape[static_cast<std::size_t>(mould)];
    co_await wait(0.5);

    m.cream_panel->set_active(false);
    find(plain_cake(mould)).collider().enabled = true;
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

    container = stage().tapped_button();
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

    bring_in(find("Candle_Icon"), {-2.4f, 2.13f}).ease(Ease::OutBack);
    co_await wait(0.5);

    bring_in(find("Candy_Icon"), {-0.82f, 1.96f}).ease(Ease::OutBack);
    co_await wait(0.5);

    bring_in(find("Fruit_Icon"), {0.81f, 1.96f}).ease(Ease::OutBack);
    co_await wait(0.5);

    bring_in(find("Sprinkle_Icon"), {2.44f, 1.96f}).ease(Ease::OutBack);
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

    container = stage().tapped_button();

    const stage::StageObject& templ = find("Candle_Prefab");
    Obj_1 = &stage().clone(templ, templ.position(), &holder);
    Obj_1->sprite().sprite = container;

    if (const int mould = mould_index(GameManager::Instance().shape_name); mould >= 0)
        local_jump(*Obj_1, candle_places[static_cast<std::size_t>(mould)], 2, 1, 0.5f);

    scale_to(*Obj_1, Vec2{1, 1}).delay(0.3f).ease(Ease::OutBack);

    a = 1;
}

void SceneFive::candy_panel_work() {
    play_sound("Topping_Sound");

    container = stage().tapped_button();
    candy_helper = true;

    stage::BoxCollider& area = find("Panel_Object").collider();
    area.enabled = true;

    if (const int mould = mould_index(GameManager::Instance().shape_name); mould >= 0) {
        area.size = tap_areas[static_cast<std::size_t>(mould)].size;
        area.center = tap_areas[static_cast<std::size_t>(mould)].center;
    }

    find("Indication2").sprite().visible = true;
}

void SceneFive::per_frame() {
    if (!helper && a == 1 && b == 1) {
        helper = true;
        bring_in(find("Next_Button1"), {2.56f, 0.7f});
    }
}

bool SceneFive::picks(stage::StageObject& item) const {
    return item.has_button() && item.button().handler == "candy_panel_work";
}

stage::TimedRoutine SceneFive::next_btn1() {
    play_sound("Winning_Sound");
    find("Sparkles").particles().play();

    find("Cake_Plate").keep_across_scenes();
    co_await wait(0.5);

    flow().load_next(Advert::Interstitial);
}

void PanelWork::place(Vec2 w) {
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

stage::Bounds PanelWork::drop_area() const {
    stage::BoxCollider box = owner().collider();
    if (const int mould = mould_index(GameManager::Instance().shape_name); mould >= 0) {
        box.size = tap_areas[static_cast<std::size_t>(mould)].size;
        box.center = tap_areas[static_cast<std::size_t>(mould)].center;
    }
    const Vec3 scale = owner().world_scale();
    const Vec2 c = owner().position().xy() + Vec2{box.center.x * scale.x, box.center.y * scale.y};
    const Vec2 half{box.size.x * scale.x / 2, box.size.y * scale.y / 2};
    return {c - half, c + half};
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
