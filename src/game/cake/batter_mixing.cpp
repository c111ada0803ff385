/*
 * Runs the batter scene as a fixed chain in which each step opens the next. The opening slides the
 * ingredients in and offers the milk; from there a drop accepted by Drag1's table calls a handler,
 * which places the object and starts a timed routine that leads to the next offer. The order is
 * milk, baking powder, yoghurt, flour, then two taps on the egg, after which the blender icon
 * comes in for BlenderStage. A spoon's sprite links routines and table: the routines change it and
 * the rules read it.
 */
#include "game/cake/batter_mixing.h"

#include "game/kitchen/blender_rules.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

// The five layers are the ones the steps below add to the bowl, under the same names, so a renamed
// layer has to change here, in its step and in needs().
const BlenderRecipe batter_blender{
    .layers = {"Egg_in_Bowl", "Flour_in_Bowl", "Yogurt_in_Bowl", "Bp_in_Bowl", "Milk_in_Bowl"},
    .mixed = "Mixxing-5",
    .arrival_wait = 0.5,
    .bottom_order_ready = 6,
    .bottom_order_finished = 10,
    .zone = {{-0.71f, -0.93f}, {0.9f, 0.06f}},
    .min_x = -0.91f,
    .max_x = 1.01f,
    .min_y = -0.93f,
    .celebration = Celebration::WithTheBlendersExit,
};

namespace {

using stage::Ease;
using stage::Vec2;

// What the spoon slides in to, under its parent: the place where it waits to be picked up.
constexpr stage::Vec3 spoon_waits_at{0.17f, 2.32f, 0};

}  // namespace

SceneThree::SceneThree() : BlenderStage(batter_blender) {}

std::string_view SceneThree::drag_type() const { return Drag1::type_name; }
const DragRules& SceneThree::drag_rules() const { return Drag1::table(); }

// Built once, on the first call, and shared by Drag1 and SceneThree::drag_rules(). A spoon is
// dropped twice, and its sprite picks the mark: Spoon wearing Spoon-1 goes to Spoon_Indication1
// and runs spoon_drag, which leads to the sprite Spoon-2, so its next drop goes to
// Spoon_Indication2 and runs spoon1_drag.
const DragRules& Drag1::table() {
    static const DragRules table = [] {
        DragRules rules;
        RulesFor<SceneThree> r(rules);
        r.hold({.object = "Milk", .press_order = 12, .release_order = 8, .pulse = true, .indication = "Milk_Indication"});
        r.hold({.object = "Spoon", .pulse = true});
        r.hold({.object = "Spoon", .sprite = "Spoon-1", .indication = "Spoon_Indication1"});
        r.hold({.object = "Spoon", .sprite = "Spoon-2", .indication = "Spoon_Indication2"});
        r.hold({.object = "Spoon2", .pulse = true});
        r.hold({.object = "Spoon2", .sprite = "Spoon-1", .indication = "Spoon2_Indication1"});
        // "Spoon" is here the sprite with yoghurt on it, not the object of that name.
        r.hold({.object = "Spoon2", .sprite = "Spoon", .indication = "Spoon2_Indication2"});
        r.hold({.object = "Flour_Spoon", .pulse = true, .field = RulesFor<SceneThree>::field(&SceneThree::flour_spoon_ind)});
        r.hand_over("Milk", "Milk_Indication", &SceneThree::milk_drag);
        r.hand_over("Spoon", "Spoon_Indication1", &SceneThree::spoon_drag, "Spoon-1");
        r.hand_over("Spoon", "Spoon_Indication2", &SceneThree::spoon1_drag, "Spoon-2");
        r.hand_over("Spoon2", "Spoon2_Indication1", &SceneThree::spoon2_drag, "Spoon-1");
        r.hand_over("Spoon2", "Spoon2_Indication2", &SceneThree::spoon2_drag2, "Spoon");
        r.hand_over("Flour_Spoon", "Flour_Spoon_Indication", &SceneThree::flour_spoon_drag);
        blender_rules<SceneThree>(rules, batter_blender);
        return rules;
    }();
    return table;
}

void SceneThree::fields(stage::Fields& f) {
    f.object("flour_spoon_ind", flour_spoon_ind);
    BlenderStage::fields(f);
}

void SceneThree::handlers(stage::Handlers& h) {
    BlenderStage::handlers(h);
    h.add("egg1_btn", this, &SceneThree::egg1_btn);
    h.add("egg2_btn", this, &SceneThree::egg2_btn);
}

void SceneThree::needs(stage::SceneNeeds& needs) {
    BlenderStage::needs(needs);
    // The steps look these up by name while they run, so a name used by a new step belongs in
    // these lists too.
    for (std::string_view name : {"Milk", "Baking_Powder", "Yogurt", "Egg", "Flour", "Flour_Spoon", "Spoon", "Spoon2",
                                  "Egg_Anim", "Flour_in_Spoon"})
        needs.object(name, "the batter scene");
    for (std::string_view name : {"Milk_in_Bowl", "Bp_in_Bowl", "Yogurt_in_Bowl", "Flour_in_Bowl", "Egg_in_Bowl"})
        needs.object(name, "the batter scene (a layer in the bowl)");
    for (std::string_view name : {"Milk_Sound", "Baking_Sound", "Yogurt_Sound", "Flour_Sound", "Egg_Crack_Sound"})
        needs.object(name, "the batter scene (a sound)");
    for (std::string_view name : {"Milk_Particle", "Baking_Particle", "Yogurt_Particle", "Flour_Particle"})
        needs.object(name, "the batter scene (a pour)");
    needs.sprite("Spoon-1", "the batter scene (a spoon that goes back empty)");
    needs.sprite("Spoon-2", "the batter scene (the spoon with baking powder)");
    needs.sprite("Spoon", "the batter scene (the spoon with yoghurt)");
}

void SceneThree::start() { start_routine(opening()); }

void SceneThree::per_frame() { stirring_check(); }

stage::TimedRoutine SceneThree::opening() {
    // The egg slides in early but must not take a tap before the flour is in; flour_wait turns the
    // button on again.
    find("Egg").button().enabled = false;
    co_await wait(0.5);

    move_to(find("Milk"), Vec2{2.37f, -0.82f}).ease(Ease::OutBack);
    co_await wait(0.3);

    move_to(find("Baking_Powder"), Vec2{-0.2f, -0.55f}).ease(Ease::OutBack);
    co_await wait(0.3);

    move_to(find("Yogurt"), Vec2{-2.48f, -0.58f}).ease(Ease::OutBack);
    co_await wait(0.3);

    move_to(find("Egg"), Vec2{-2.48f, -2.38f}).ease(Ease::OutBounce);
    co_await wait(0.3);

    move_to(find("Flour"), Vec2{2.07f, -3.04f}).ease(Ease::OutBounce);
    move_to(find("Flour_Spoon"), Vec2{2.29f, -2.61f});
    // Comes 0.5 + 4 x 0.3 = 1.7 seconds after the start, as the flour and its spoon set off.
    offer("Milk");
}

void SceneThree::milk_drag() {
    stage::StageObject& milk = find("Milk");
    move_to(milk, Vec2{0.3400772f, 0.04812193f});
    rotate_z(milk, 73.261f);
    milk.sprite().order = 5;
    start_routine(milk_wait());
}

// Pours for 3 seconds, then clears the milk away. With the waits around the pour, 0.5 + 3 + 0.5 +
// 0.5 + 0.5, the spoon sets off 5 seconds after the drop.
stage::TimedRoutine SceneThree::milk_wait() {
    co_await wait(0.5);

    start_pour("Milk_Particle", "Milk_Sound", "Milk_in_Bowl");
    co_await wait(3);

    stop_pour("Milk_Particle", "Milk_Sound");
    co_await wait(0.5);

    rotate_z(find("Milk"), 0);
    co_await wait(0.5);

    move_x(find("Milk"), 10).ease(Ease::Linear);
    co_await wait(0.5);

    local_move_to(find("Spoon"), spoon_waits_at, 0.5f).on_complete([this] { offer("Spoon"); });
}

// What tells the two spoons' runs apart.
struct SceneThree::SpoonRun {
    std::string_view spoon;
    Vec2 dips_at;           // in its ingredient, drawn behind it
    std::string_view full;  // its sprite with the ingredient on it
    Vec2 pours_at;          // over the bowl
    std::string_view pour, sound, layer;
    std::string_view ingredient;
    float ingredient_leaves_to;  // world x
    void (*then)(SceneThree&);  // what the last step of its pour brings
};

// The last member carries the chain on: this run brings in Spoon2, and the yoghurt run offers
// Flour_Spoon.
const SceneThree::SpoonRun SceneThree::baking_powder_spoon{
    "Spoon", {0.45175f, 0.43786f}, "Spoon-2", {0.318f, -0.539f}, "Baking_Particle", "Baking_Sound", "Bp_in_Bowl",
    "Baking_Powder", 10, [](SceneThree& s) { s.slide_in_spoon2(); }};
const SceneThree::SpoonRun SceneThree::yoghurt_spoon{
    "Spoon2", {-1.942f, 0.349f}, "Spoon", {-0.32f, -0.663f}, "Yogurt_Particle", "Yogurt_Sound", "Yogurt_in_Bowl",
    "Yogurt", -10, [](SceneThree& s) { s.offer("Flour_Spoon"); }};

void SceneThree::spoon_drag() {
    dip(baking_powder_spoon);
    start_routine(fill(baking_powder_spoon));
}

void SceneThree::spoon2_drag() {
    dip(yoghurt_spoon);
    start_routine(fill(yoghurt_spoon));
}

// The second drop of Spoon, now full, over the bowl; spoon_drag was its first. For Spoon2 the pair
// is spoon2_drag and spoon2_drag2.
void SceneThree::spoon1_drag() {
    move_to(find("Spoon"), baking_powder_spoon.pours_at);
    start_routine(pour(baking_powder_spoon));
}

void SceneThree::spoon2_drag2() {
    move_to(find("Spoon2"), yoghurt_spoon.pours_at);
    start_routine(pour(yoghurt_spoon));
}

void SceneThree::dip(const SpoonRun& s) {
    stage::StageObject& spoon = find(s.spoon);
    move_to(spoon, s.dips_at);
    spoon.sprite().order = 3;
}

// The routine keeps only a reference to its run across the waits. That holds because both runs are
// static constants; a temporary would be gone when the routine resumes.
stage::TimedRoutine SceneThree::fill(const SpoonRun& s) {
    co_await wait(0.5);

    // The full sprite also moves the drag table on to the second mark, so it has to be set before
    // the spoon is offered again.
    find(s.spoon).sprite().sprite = std::string(s.full);
    find(s.spoon).sprite().order = 10;
    co_await wait(0.5);

    offer(s.spoon);
}

stage::TimedRoutine SceneThree::pour(const SpoonRun& s) {
    co_await wait(0.5);

    find(s.spoon).sprite().order = 5;
    start_pour(s.pour, s.sound, s.layer);
    co_await wait(3);

    stop_pour(s.pour, s.sound);
    find(s.spoon).sprite().sprite = "Spoon-1";
    find(s.spoon).sprite().order = 10;
    co_await wait(0.5);

    move_x(find(s.spoon), -10).ease(Ease::Linear);
    co_await wait(0.3);

    move_x(find(s.ingredient), s.ingredient_leaves_to).ease(Ease::Linear);
    co_await wait(0.5);

    // Reached 0.5 + 3 + 0.5 + 0.3 + 0.5 = 4.8 seconds after the drop, with spoon and ingredient
    // already sent off.
    s.then(*this);
}

void SceneThree::slide_in_spoon2() {
    local_move_to(find("Spoon2"), spoon_waits_at, 0.5f).on_complete([this] { offer("Spoon2"); });
}

void SceneThree::flour_spoon_drag() {
    stage::StageObject& spoon = find("Flour_Spoon");
    move_to(spoon, Vec2{0.37743f, 0.1064f});
    // A tilt towards the bowl about x alone: y and z stay as they are.
    const stage::Vec3 r = spoon.rotation();
    rotate_to(spoon, {32.676f, r.y, r.z});
    start_routine(flour_wait());
}

stage::TimedRoutine SceneThree::flour_wait() {
    co_await wait(0.5);

    start_pour("Flour_Particle", "Flour_Sound", "Flour_in_Bowl");
    // Shrinks over the same 3 seconds as the pour, so the spoon is empty just as the flour stops;
    // the two times have to change together.
    scale_to(find("Flour_in_Spoon"), Vec2{0, 0}, 3).ease(Ease::Linear);
    co_await wait(3);

    stop_pour("Flour_Particle", "Flour_Sound");
    co_await wait(0.5);

    rotate_z(find("Flour_Spoon"), 0);
    co_await wait(0.5);

    move_x(find("Flour_Spoon"), 10).ease(Ease::Linear);
    move_x(find("Flour"), 10).ease(Ease::Linear);
    co_await wait(0.3);

    // Lifts the lock set in opening(). The egg is tapped, not dragged, so it gets a live button
    // and a pulse instead of an offer.
    find("Egg").button().enabled = true;
    Scalebuttoneffect(find("Egg"));
}

stage::TimedRoutine SceneThree::egg1_btn() {
    // Turned off before the first wait, so a second tap cannot start this routine again.
    find("Egg").button().enabled = false;
    Scalebuttoneffectdestroy(find("Egg"));
    co_await wait(0.2);

    // The egg leaves its cup: from here on the cup's scale no longer carries it. Its tap button
    // comes on as it sets off; until then the cup in front of it takes every tap.
    stage::StageObject& egg = find("Egg_Anim");
    egg.set_parent(nullptr);
    bring_in(egg, {-0.1784f, -0.6165f});
    Scalebuttoneffect(egg);
}

stage::TimedRoutine SceneThree::egg2_btn() {
    stage::StageObject& egg = find("Egg_Anim");
    egg.button().enabled = false;
    Scalebuttoneffectdestroy(egg);
    egg.animator().play();
    play_sound("Egg_Crack_Sound");
    co_await wait(1.5);

    // Shown 0.3 seconds before the cracked egg is hidden, so that the egg does not vanish before
    // its layer is in the bowl.
    find("Egg_in_Bowl").sprite().visible = true;
    co_await wait(0.3);

    find("Egg_Anim").set_active(false);
    move_x(find("Egg"), -10).ease(Ease::Linear);
    co_await wait(0.5);

    bring_in(find("Blender_Icon"), {2.3444f, 2.40214f}).ease(Ease::OutBounce);
    Scalebuttoneffect(find("Blender_Icon"));
}

}  // namespace game
