/*
 * Runs the moulding and baking as a chain in which one step makes the next possible: the mould tap
 * leads to the draggable bowl, the dropped bowl to the pouring and the oven door, the door to the
 * draggable mould, the mould to the oven button, and that button to the baking and the next
 * button. Taps come in through the handlers and drops through the drag rule table; both lead into
 * timed routines. The chosen mould's name is kept in GameManager, outside the scene.
 */
#include "game/cake/moulding_baking.h"

#include <optional>
#include <utility>

#include "game/cake/moulds.h"
#include "game/frame/game_manager.h"
#include "game/frame/get_name.h"
#include "game/interaction/typed_rules.h"
#include "game/kitchen/row_stops.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::Ease;
using stage::Vec2;

// The objects that show the chosen mould: itself, the batter in it, its front rim, the cake.
constexpr std::string_view mould_parts[] = {"Shape", "Shape_Mixture", "Shape_Front", "Shape_Cake"};

// Where the emptied bowl goes: out of every view to the right, however wide the window (the
// camera shows up to 12 units either side).
constexpr float bowl_gone_x = 14;

}  // namespace

const DragRules& Drag2::table() {
    // Built on the first call and shared by every Drag2 and by the scene's drag_rules(), so both
    // work from the same rules. The two hand-overs tie a drop to the scene method that carries on
    // from it.
    static const DragRules rules = [] {
        DragRules table;
        RulesFor<SceneFour> r(table);
        r.hold({.object = "Bowl", .pulse = true, .field = RulesFor<SceneFour>::field(&SceneFour::bowl_ind)});
        r.hold({.object = "Shape", .pulse = true, .field = RulesFor<SceneFour>::field(&SceneFour::shape_ind)});
        r.hand_over("Bowl", "Bowl_Indication", &SceneFour::bowl_drag);
        r.hand_over("Shape", "Shape_Indication", &SceneFour::shape_drag);
        return table;
    }();
    return rules;
}

std::string_view SceneFour::drag_type() const { return Drag2::type_name; }

const DragRules& SceneFour::drag_rules() const { return Drag2::table(); }

void SceneFour::fields(stage::Fields& f) {
    f.object("shape_selection_bg", shape_selection_bg);
    f.object("bowl_ind", bowl_ind);
    f.object("shape_ind", shape_ind);
}

void SceneFour::handlers(stage::Handlers& h) {
    h.add("next_arrow", this, [this] { slide_row(1); });
    h.add("back_arrow", this, [this] { slide_row(-1); });
    h.add("shape_btn", this, &SceneFour::shape_btn);
    h.add("oven_door_btn", this, &SceneFour::oven_door_btn);
    h.add("oven_btn", this, &SceneFour::oven_btn);
    h.add("next_btn", this, &SceneFour::next_btn);
}

void SceneFour::needs(stage::SceneNeeds& needs) {
    DragHost::needs(needs);
    needs.field(shape_selection_bg, "the moulding scene (the mould selection)");
    needs.field(shape_ind, "the moulding scene (the mould's place in the oven)");
    needs.object("Shape_Container", "the mould selection (its row)");
    // Which mould will be tapped is not known beforehand, so the button and the four sprites of
    // each one are asked for.
    for (const Mould& mould : moulds) {
        needs.object(mould.name, "the mould selection");
        for (std::string_view sprite : {mould.name, mould.mixture, mould.front, mould.cake})
            needs.sprite(sprite, "the mould choice");
    }
    for (std::string_view part : mould_parts) needs.object(part, "the mould choice");
    for (std::string_view name : {"Bowl", "Bowl_Mixture", "Mixture_Particle", "Pouring_Sound"})
        needs.object(name, "the pouring");
    for (std::string_view name : {"Oven_Door_Close", "Oven_Door_Open", "Oven_Button", "Oven_Loading", "Oven_Sound",
                                  "Timer_Sound", "Done_Sound", "Winning_Sound", "Sparkles", "Next_Button"})
        needs.object(name, "the baking");
    for (std::string_view sprite : {"on-button", "loading-2", "loading-3"}) needs.sprite(sprite, "the baking");
    needs.path("Loading_Path", "the baking (the loading bar)");
    needs.animation("oven_door_close_scale", "the oven door");
}

void SceneFour::start() { start_routine(opening()); }

stage::TimedRoutine SceneFour::opening() {
    co_await wait(0.5);

    shape_selection_bg->set_active(true);
}

void SceneFour::slide_row(int step) {
    stage::StageObject& row = find("Shape_Container");
    // The stop is worked out from where the row is now: resting at -5.63, a step of +1 leads to
    // -10.82 and -1 to 0. When there is no further stop the row stays where it is.
    if (const std::optional<float> to = next_stop(mould_row_places, row.local_position().x, step))
        move_x(row, *to).speed(50).ease(Ease::OutExpo);
}

stage::TimedRoutine SceneFour::shape_btn() {
    GameManager::Instance().shape_name = pressed_name(stage());
    // Another mould tapped while the selection closes changes the choice; the mould and the bowl
    // come once, showing the mould tapped last.
    if (std::exchange(choosing_, true)) co_return;
    co_await wait(0.5);

    // The name is read after the wait, not taken from the tap that started this routine: Shape1
    // tapped first and Shape3 within the half second shows Shape3. The selection is hidden in the
    // same step, so what is shown agrees with shape_name.
    show_mould(mould_of(GameManager::Instance().shape_name));
    shape_selection_bg->set_active(false);
    move_to(find("Shape"), Vec2{-0.18f, -2.53f});
    co_await wait(0.5);

    move_to(find("Bowl"), Vec2{-0.15f, 2.75f});
    co_await wait(0.5);

    Scalebuttoneffect(find("Bowl"));
    // The bowl can be dragged only 1.5 seconds after the first tap: half a second before the mould
    // moves, half before the bowl moves, and half for the bowl to arrive.
    drag(find("Bowl"));
}

// The mould's place in the oven shows the mould with its batter and rim too, on itself and its
// first two children.
void SceneFour::show_mould(const Mould& mould) {
    find("Shape").sprite().sprite = mould.name;
    find("Shape_Mixture").sprite().sprite = mould.mixture;
    find("Shape_Front").sprite().sprite = mould.front;
    find("Shape_Cake").sprite().sprite = mould.cake;
    shape_ind->sprite().sprite = mould.name;
    shape_ind->child(0).sprite().sprite = mould.mixture;
    shape_ind->child(1).sprite().sprite = mould.front;
}

void SceneFour::bowl_drag() {
    stage::StageObject& bowl = find("Bowl");
    move_to(bowl, Vec2{0.987f, 0.103f});
    rotate_z(bowl, 67.08f);
    // The batter goes one order above the bowl so that it stays visible in front of it while both
    // are raised.
    bowl.sprite().order = 4;
    find("Bowl_Mixture").sprite().order = 5;
    start_routine(bowl_wait());
}

stage::TimedRoutine SceneFour::bowl_wait() {
    co_await wait(0.5);

    find("Mixture_Particle").particles().play();
    play_sound("Pouring_Sound");
    // The batter shrinks in the bowl while it grows in the mould. Both take 3 seconds, the same as
    // the wait below, so the particles and the sound stop when the mould is full; change the three
    // together.
    scale_to(find("Bowl_Mixture"), Vec2{0, 0}, 3).ease(Ease::Linear);
    scale_to(find("Shape_Mixture"), Vec2{1, 1}, 3).ease(Ease::Linear);
    co_await wait(3);

    find("Mixture_Particle").particles().stop();
    stop_sound("Pouring_Sound");
    co_await wait(0.5);

    rotate_z(find("Bowl"), 0);
    co_await wait(0.5);

    move_x(find("Bowl"), bowl_gone_x);
    co_await wait(0.5);

    // The door's button is switched on only here, after the pouring, so that the oven follows a
    // filled mould.
    find("Oven_Door_Close").button().enabled = true;
    stage().play_animation("oven_door_close_scale");
}

stage::TimedRoutine SceneFour::oven_door_btn() {
    // Paused, not reset: the door keeps the size it had, also when it closes again.
    find("Oven_Door_Close").button().enabled = false;
    stage().pause_animation("oven_door_close_scale");
    co_await wait(0.5);

    // Opening the door is a swap of two sprites. The closed door's object stays active, because
    // shape_wait() and oven_btn() show and hide it again.
    find("Oven_Door_Close").sprite().visible = false;
    find("Oven_Door_Open").sprite().visible = true;
    co_await wait(0.5);

    Scalebuttoneffect(find("Shape"));
    drag(find("Shape"));
}

void SceneFour::shape_drag() {
    move_to(find("Shape"), Vec2{-0.267f, -0.511f});
    start_routine(shape_wait());
}

stage::TimedRoutine SceneFour::shape_wait() {
    co_await wait(0.5);

    stage::StageObject& door = find("Oven_Door_Close");
    // Raised before the door is shown again, so that it is drawn in front of the mould now
    // standing in the oven.
    door.sprite().order = 10;
    find("Oven_Door_Open").sprite().visible = false;
    door.sprite().visible = true;
    co_await wait(0.5);

    find("Oven_Button").button().enabled = true;
    Scalebuttoneffect(find("Oven_Button"));
}

stage::TimedRoutine SceneFour::oven_btn() {
    stage::StageObject& button = find("Oven_Button");
    // The pulse and the button are switched off before the first wait, so a second tap during the
    // baking does not start it again.
    Scalebuttoneffectdestroy(button);
    button.button().enabled = false;
    button.sprite().sprite = "on-button";
    co_await wait(0.3);

    play_sound("Oven_Sound");
    play_sound("Timer_Sound");
    // The bar travels for 4 seconds while the three waits below add up to 3.9, so the door opens
    // just as the bar reaches its end. The bar's sprite changes after 1.3 and 2.6 seconds; a new
    // baking time means changing the path's length and the waits together.
    move_path(find("Oven_Loading"), "Loading_Path", 4).ease(Ease::Linear);
    co_await wait(1.3);

    find("Oven_Loading").sprite().sprite = "loading-2";
    // Batter and cake change places while the closed door is still shown, so the child first sees
    // the cake when the door opens.
    find("Shape_Cake").sprite().visible = true;
    find("Shape_Mixture").sprite().visible = false;
    co_await wait(1.3);

    find("Oven_Loading").sprite().sprite = "loading-3";
    co_await wait(1.3);

    find("Oven_Door_Close").sprite().visible = false;
    find("Oven_Door_Open").sprite().visible = true;
    stop_sound("Oven_Sound");
    stop_sound("Timer_Sound");
    play_sound("Done_Sound");
    co_await wait(0.5);

    // Only the height changes, from -0.511 to -2.57: the mould comes straight down out of the
    // oven.
    move_to(find("Shape"), Vec2{-0.267f, -2.57f});
    co_await wait(0.5);

    play_sound("Winning_Sound");
    find("Sparkles").particles().play();
    bring_in(find("Next_Button"), {2.56f, 4.16f});
}

stage::TimedRoutine SceneFour::next_btn() {
    co_await wait(0.5);

    flow().load_next(Advert::None);
}

}  // namespace game
