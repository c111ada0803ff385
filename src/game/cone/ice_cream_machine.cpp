/*
 * Runs the machine scene as one chain in which each step, on ending, opens the next: bowl, fruit
 * board, cone panel, flavour panel, machine button, handle, next button. Drops on the two marks
 * and button taps enter through short handlers; the timed parts are routines that start tweens and
 * then wait beside them, so the waits and the tween lengths have to be changed together.
 * GameManager links the scene to its neighbours: its fruit is read here, its cone and flavour are
 * written here as sprite names.
 */
#include "game/cone/ice_cream_machine.h"

#include <optional>
#include <string>

#include "game/cone/cones.h"
#include "game/cone/drag5.h"
#include "game/cone/fruits.h"
#include "game/frame/effects.h"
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
using stage::Vec3;

// The board fields in the order of the fruit table.
constexpr stage::StageObject* Scene_9::*board_fruits[] = {&Scene_9::apple,     &Scene_9::blueberry, &Scene_9::kiwi,
                                                          &Scene_9::pineapple, &Scene_9::raspberry, &Scene_9::grapes};

}  // namespace

// Both objects pulse, and each is tied to its mark twice: by the field that holds the mark and by
// the mark's object name in the hand-over. The two have to mean the same object, as bowl_ind and
// "Bowl_Indication" do.
void add_ice_cream_machine_rules(DragRules& table) {
    RulesFor<Scene_9> machine(table);
    machine.hold({.object = "Bowl", .pulse = true, .field = RulesFor<Scene_9>::field(&Scene_9::bowl_ind)});
    machine.hold({.object = "Board", .pulse = true, .field = RulesFor<Scene_9>::field(&Scene_9::borad_ind)});
    machine.hand_over("Bowl", "Bowl_Indication", &Scene_9::bowl_drag);
    machine.hand_over("Board", "Board_Ind", &Scene_9::board_drag);
}

std::string_view Scene_9::drag_type() const { return Drag5::type_name; }

const DragRules& Scene_9::drag_rules() const { return Drag5::table(); }

void Scene_9::fields(stage::Fields& f) {
    f.object("cone_bg", cone_bg);
    f.object("cn", cn);
    f.object("dpm", dpm);
    f.object("flavour_bg", flavour_bg);
    f.object("bowl_ind", bowl_ind);
    f.object("apple", apple);
    f.object("kiwi", kiwi);
    f.object("raspberry", raspberry);
    f.object("grapes", grapes);
    f.object("pineapple", pineapple);
    f.object("blueberry", blueberry);
    f.object("borad_ind", borad_ind);
}

void Scene_9::handlers(stage::Handlers& h) {
    h.add("right_btn", this, [this] { slide_row(1); });
    h.add("left_btn", this, [this] { slide_row(-1); });
    h.add("cone_btn", this, &Scene_9::cone_btn);
    h.add("flavour_btn", this, &Scene_9::flavour_btn);
    h.add("ice_cream_btn", this, &Scene_9::ice_cream_btn);
    h.add("machine_btn", this, &Scene_9::machine_btn);
    h.add("machine_handle_btn", this, &Scene_9::machine_handle_btn);
    h.add("next_btn", this, &Scene_9::next_btn);
}

void Scene_9::needs(stage::SceneNeeds& needs) {
    DragHost::needs(needs);
    for (stage::StageObject* const* panel : {&cone_bg, &flavour_bg})
        needs.field(*panel, "the ice cream machine (a choice panel)");
    needs.field(cn, "the ice cream machine (the cone in it)");
    needs.field(dpm, "the ice cream machine (the handle pulled)");
    for (stage::StageObject* Scene_9::*board : board_fruits)
        needs.field(this->*board, "the ice cream machine (a fruit on the board)");
    for (std::string_view name : {"Bowl", "Mixing", "Mixer_Particle", "Pouring_Sound"}) needs.object(name, "the pouring");
    for (std::string_view name : {"Board", "Fruits", "Drop_Sound"}) needs.object(name, "the fruit dropping in");
    // The drops of all six fruits are required, though one at most plays, because the choice is
    // known only when the scene runs. The same goes for the board objects above and for both
    // pictures of each cone below.
    for (const Fruit& fruit : fruits) needs.object(fruit.drop, "the fruit dropping in");
    needs.object("Cone_Container", "the cone row");
    for (const Cone& cone : cones) {
        needs.object(cone.name, "the cone row");
        needs.sprite(cone.front(), "the cone in the machine");
        needs.sprite(cone.back(), "the cone in the machine");
    }
    for (const Flavour& flavour : flavours) {
        needs.object(flavour.name, "the flavour choice");
        needs.sprite(flavour.in_machine, "the ice cream in the machine");
    }
    for (std::string_view name : {"Flavour_Button", "Ice_Cream", "Machine_Button", "Machine_Handle1", "Machine_Handle2",
                                  "Machine_Part1", "Machine_Sound", "Next_Button", "Winning_Sound", "Sparkles"})
        needs.object(name, "the ice cream machine");
    needs.sprite("on button", "the machine switched on");
}

void Scene_9::start() { start_routine(opening()); }

stage::TimedRoutine Scene_9::opening() {
    co_await wait(0.5);

    stage::StageObject& bowl = find("Bowl");
    move_to(bowl, Vec2{-1.83f, -2.53f});
    Scalebuttoneffect(bowl);
    drag(bowl);
}

// The tilt and bowl_wait start together, so the routine's first half second runs while the bowl is
// still on its way over the machine.
void Scene_9::bowl_drag() {
    stage::StageObject& bowl = find("Bowl");
    move_to(bowl, Vec2{-0.06f, 3.69f});
    rotate_z(bowl, -42.85f);
    start_routine(bowl_wait());
}

// Counted from the drop, the mix pours from 0.5 s to 2.5 s, the bowl turns upright at 3 s, leaves
// at 3.5 s, and the board comes in at 4 s. "Mixing" shrinks to nothing over the same 2 s as the
// particles run, so a longer pour needs both numbers changed.
stage::TimedRoutine Scene_9::bowl_wait() {
    co_await wait(0.5);

    find("Mixer_Particle").particles().play();
    play_sound("Pouring_Sound");
    scale_to(find("Mixing"), Vec2{0, 0}, 2).ease(Ease::Linear);
    co_await wait(2);

    find("Mixer_Particle").particles().stop();
    stop_sound("Pouring_Sound");
    co_await wait(0.5);

    rotate_z(find("Bowl"), 0);
    co_await wait(0.5);

    // Off to the right, over the machine's top: leaving left it would pass over the pause button.
    move_x(find("Bowl"), 10).ease(Ease::Linear);
    co_await wait(0.5);

    // The fruit is switched on before the board sets off, so it rides in with it. With no fruit
    // chosen the board comes in empty and can still be dragged.
    if (stage::StageObject* fruit = board_fruit()) fruit->set_active(true);
    stage::StageObject& board = find("Board");
    move_to(board, Vec2{-1.69f, -2.72f});
    Scalebuttoneffect(board);
    drag(board);
}

// Goes from number to table place to field: fruit 5 is the raspberry, at index 4, and
// board_fruits[4] is &Scene_9::raspberry. The class declares its fields in another order, so
// board_fruits is what has to follow the fruit table.
stage::StageObject* Scene_9::board_fruit() const {
    const Fruit* fruit = find_fruit(GameManager::Instance().fruit);
    return fruit ? this->*board_fruits[index_of(*fruit)] : nullptr;
}

void Scene_9::board_drag() {
    stage::StageObject& board = find("Board");
    move_to(board, Vec2{-0.15f, 3.76f});
    rotate_z(board, -27.4f);
    start_routine(board_wait());
}

// With no fruit chosen (the scene played on its own) nothing drops, and the chain goes on.
stage::TimedRoutine Scene_9::board_wait() {
    stage::StageObject& on_board = find("Fruits");
    // Looked up once, ahead of the waits, so that the particles started are the very ones stopped
    // 1.5 s later. The null drop is tested at both places, while the sound and the timing stay the
    // same without a fruit.
    const Fruit* fruit = find_fruit(GameManager::Instance().fruit);
    stage::StageObject* drop = fruit ? &find(fruit->drop) : nullptr;
    co_await wait(0.5);

    if (drop) drop->particles().play();
    play_sound("Drop_Sound");
    co_await wait(1.5);

    if (drop) drop->particles().stop();
    stop_sound("Drop_Sound");
    // Hides "Fruits" as a whole, whichever fruit was shown, before the board turns upright again;
    // otherwise the tipped fruit would still be lying on it.
    on_board.set_active(false);
    co_await wait(0.5);

    stage::StageObject& board = find("Board");
    rotate_z(board, 0);
    co_await wait(0.5);

    // The camera shows no depth: the board fades as it goes, so that it does leave the view, and
    // is put away once gone, since its collider up there, nearest the camera, would take the
    // pause button's taps.
    const Vec3 at = board.position();
    move_to(board, Vec3{at.x, at.y, -10}).on_complete([&board] { board.set_active(false); });
    fade_to(board, 0, 1);
    // The cone panel opens half a second after the board sets off. It does not wait for the move's
    // on_complete, which only puts the board away.
    co_await wait(0.5);

    cone_bg->set_active(true);
}

// The next stop is sought from where the row is now, not from a kept index, so a tap in mid-slide
// counts from the row's place at that moment. When next_stop gives none, the tap does nothing.
void Scene_9::slide_row(int step) {
    stage::StageObject& row = find("Cone_Container");
    if (const std::optional<float> to = next_stop(cone_row_stops, row.local_position().x, step))
        move_x(row, *to).speed(50).ease(Ease::OutExpo);
}

// The tapped button's own sprite name becomes the choice. It is stored before the wait but read
// again after it, so if a second cone is tapped within the 0.3 s, both runs put the later one in
// the machine.
stage::TimedRoutine Scene_9::cone_btn() {
    GameManager& state = GameManager::Instance();
    state.cone = find(pressed_name(stage())).sprite().sprite;
    co_await wait(0.3);

    cone_bg->set_active(false);
    cn->set_active(true);

    // A cone the table lacks stands where the scene has it, showing its pictures all the same.
    if (const Cone* cone = find_cone(state.cone))
        cn->set_local_position({cone->machine_place.x, cone->machine_place.y, 0});

    // The order of the children matters: child 0 takes the back picture, child 1 the front again,
    // like cn itself. No wait lies between switching cn on and setting these, so its earlier
    // pictures are not left showing for a frame.
    cn->sprite().sprite = cone_front(state.cone);
    cn->child(0).sprite().sprite = cone_back(state.cone);
    cn->child(1).sprite().sprite = cone_front(state.cone);

    stage::StageObject& flavour_button = find("Flavour_Button");
    flavour_button.button().enabled = true;
    pulse_once(flavour_button);
}

// Ends the pulse and disables the button that cone_btn enabled, then opens the panel whose buttons
// lead to ice_cream_btn.
void Scene_9::flavour_btn() {
    stage::StageObject& flavour_button = find("Flavour_Button");
    Scalebuttoneffectdestroy(flavour_button);
    flavour_button.button().enabled = false;
    flavour_bg->set_active(true);
}

stage::TimedRoutine Scene_9::ice_cream_btn() {
    GameManager& state = GameManager::Instance();
    state.flavour = find(pressed_name(stage())).sprite().sprite;
    // The panel's sprite name is only the key; the machine shows the flavour's in_machine picture.
    // It is set now, but machine_handle_btn is what turns "Ice_Cream" visible, so the order of
    // these two steps must hold.
    find("Ice_Cream").sprite().sprite = flavour_of(state.flavour).in_machine;
    co_await wait(0.3);

    flavour_bg->set_active(false);
    stage::StageObject& machine = find("Machine_Button");
    machine.button().enabled = true;
    pulse_once(machine);
}

void Scene_9::machine_btn() {
    stage::StageObject& machine = find("Machine_Button");
    Scalebuttoneffectdestroy(machine);
    machine.button().enabled = false;
    machine.sprite().sprite = "on button";

    // The handle becomes tappable only here, so the ice cream can't be drawn before the machine is
    // on, by which time a flavour has been chosen.
    stage::StageObject& handle = find("Machine_Handle1");
    handle.button().enabled = true;
    Scalebuttoneffect(handle);
}

// The ice cream grows out of the nozzle into the cone as the holder lowers it.
stage::TimedRoutine Scene_9::machine_handle_btn() {
    // The handle is two objects: "Machine_Handle1" takes the tap, "Machine_Handle2" is just the
    // pulled picture. Only their sprites are swapped. The first one's picture returns after 3 s
    // but its button stays disabled, so the handle is pulled once.
    stage::StageObject& handle = find("Machine_Handle1");
    stage::StageObject& pulled = find("Machine_Handle2");
    stage::StageObject& ice_cream = find("Ice_Cream");
    Scalebuttoneffectdestroy(handle);
    dpm->set_active(true);
    ice_cream.sprite().visible = true;
    handle.button().enabled = false;
    handle.sprite().visible = false;
    pulled.sprite().visible = true;
    move_y(find("Machine_Part1"), -1.61f, 3).ease(Ease::Linear);
    // The full size has to be read before shrinking, as it is the tween's target. A scale of (1,
    // 1, 1) starts at (0.3, 0.3, 1) and is back to full after 3 s, the same 3 s as the holder's
    // descent and the wait below.
    const Vec3 full = ice_cream.scale();
    ice_cream.set_scale({full.x * 0.3f, full.y * 0.3f, full.z});
    scale_to(ice_cream, full, 3).ease(Ease::OutQuad);
    play_sound("Machine_Sound");
    co_await wait(3);

    handle.sprite().visible = true;
    pulled.sprite().visible = false;
    co_await wait(0.5);

    // The way onward appears only now, 3.5 s after the pull, so the child can't leave by it while
    // the ice cream is still growing.
    bring_in(find("Next_Button"), {2.56f, 4.16f});
    play_sound("Winning_Sound");
    find("Sparkles").particles().play();
}

stage::TimedRoutine Scene_9::next_btn() {
    co_await wait(0.3);

    flow().load_next(Advert::Interstitial);
}

// A ScaleBtnEffect already on the object means that it pulses, and the call is then skipped.
void Scene_9::pulse_once(stage::StageObject& object) {
    if (!object.get_component<ScaleBtnEffect>()) Scalebuttoneffect(object);
}

}  // namespace game
