#include "game/cake/decorating.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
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

// A selection panel and its scroll view, as the scene file names them: "candle" is the fields
// candle_panel and candle_scroll.
struct Panel {
    std::string_view name;
    stage::StageObject* SceneFive::*panel;
    stage::StageObject* SceneFive::*scroll;
    std::string_view icon;  // what opens it, for a topping's panel
};

constexpr Panel panels[] = {{"plate", &SceneFive::plate_panel, &SceneFive::plate_scroll, ""},
                             {"candle", &SceneFive::candle_panel, &SceneFive::candle_scroll, "Candle_Icon"},
                             {"candy", &SceneFive::candy_panel, &SceneFive::candy_scroll, "Candy_Icon"},
                             {"fruit", &SceneFive::fruit_panel, &SceneFive::fruit_scroll, "Fruit_Icon"},
                             {"sprinkle", &SceneFive::sprinkle_panel, &SceneFive::sprinkle_scroll, "Sprinkle_Icon"}};
// The panels of the toppings, all but the plate's, each opened by its icon's button (candle_icon_btn, ...).
constexpr std::span<const Panel> toppings{panels + 1, std::size(panels) - 1};

// A mould's objects and its cream buttons carry its number: shape1, shape1_cream_panel,
// shape1_scroll, shape1_col and the handler shape1_panel_work, in the order of the mould table.
std::string mould_field(std::size_t index, std::string_view part) {
    return "shape" + std::to_string(index + 1) + std::string(part);
}

// The dabs the finger leaves take the chosen cream's colour: "DPM_" and the flavour, the cream
// button's name less the mould's number it ends in (a scene names an object once, so each
// mould's panel numbers its creams).
std::string dabs_of(std::string_view cream_button) {
    return "DPM_" + std::string(cream_button.substr(0, cream_button.find_last_not_of("0123456789") + 1));
}

}  // namespace

void SceneFive::fields(stage::Fields& f) {
    for (std::size_t i = 0; i < shape.size(); ++i) {
        f.object(mould_field(i, "_cream_panel"), shape[i].cream_panel);
        f.object(mould_field(i, "_scroll"), shape[i].scroll);
        f.object(mould_field(i, ""), shape[i].cake);
        f.object(mould_field(i, "_col"), shape[i].col);
    }
    for (const Panel& p : panels) {
        f.object(std::string(p.name) + "_panel", this->*p.panel);
        f.object(std::string(p.name) + "_scroll", this->*p.scroll);
    }
}

void SceneFive::handlers(stage::Handlers& h) {
    for (std::size_t i = 0; i < moulds.size(); ++i)
        h.add(mould_field(i, "_panel_work"), this, [this, i] { cream_chosen(moulds[i]); });
    h.add("plate_panel_Work", this, &SceneFive::plate_panel_Work);
    h.add("next_btn", this, &SceneFive::next_btn);
    for (const Panel& p : toppings)
        h.add(std::string(p.name) + "_icon_btn", this, [this, &p] { open_topping_panel(this->*p.panel, this->*p.scroll); });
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
    for (const Panel& p : panels) {
        needs.field(this->*p.panel, "the decorating scene (a selection panel)");
        needs.field(this->*p.scroll, "the decorating scene (a selection panel)");
    }
    for (const Mould& m : moulds) needs.object(m.cake, "the cream (a plain cake)");
    // The cover and the dabs are named after the cream button pressed: every button of a
    // mould's panel names its pictures, so that they come with this scene.
    for (std::size_t i = 0; i < moulds.size(); ++i)
        for (const std::string& button : needs.buttons_running(mould_field(i, "_panel_work"))) {
            needs.sprite(moulds[i].cream_cover(button), "the cream (the cake's cover in the chosen cream)");
            needs.sprite(dabs_of(button), "the cream (the dabs a rubbing finger leaves)");
        }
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

// The dabs the finger leaves take the chosen cream's colour too, so that rubbing looks like
// spreading that cream.
void SceneFive::cream_chosen(const Mould& mould) {
    play_sound("Topping_Sound");

    container = pressed_name(stage());

    stage::SpriteRenderer& cover = find("Cream_Cake").sprite();
    cover.sprite = mould.cream_cover(container);
    cover.visible = true;
    find("DPM").sprite().sprite = dabs_of(container);

    start_routine(after_cream(mould));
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

// The final next button waits for a candle and a candy, fruit or sprinkle: with one of them on,
// a child who does not think of the other is stuck, so the icons of what is still missing are
// what the game points at next (the hint hand, the highlight), until its panel is open.
void SceneFive::offers(stage::Offers& offers) const {
    if (helper || a == b) return;
    const std::span<const Panel> missing = a == 0 ? toppings.first(1) : toppings.subspan(1);
    for (const Panel& p : missing)
        if ((this->*p.panel)->active()) return;
    for (const Panel& p : missing) offers.mark(find(p.icon));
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
    co_await wait(0.5);

    // Kept in the step of the load that takes it to the tasting scene: a back press in the
    // half second before leaves it here, with the scene it belongs to.
    find("Cake_Plate").keep_across_scenes();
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
    if (const Mould* mould = find_mould(GameManager::Instance().shape_name)) {
        box.size = mould->tap_size;
        box.center = mould->tap_center;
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
