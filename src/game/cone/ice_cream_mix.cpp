/*
 * Leads the child through the mix one ingredient at a time, then leaves the bowl to the blender
 * stage. Each ingredient takes the same path: offer() puts it forward, a rule in Drag4's table
 * calls its drop handler, the handler moves it over the bowl and starts a routine, and that
 * routine pours, clears the object away and offers the next. The order of the recipe therefore
 * lives in the last line of each routine. The sprite orders set on the way decide what an object
 * is drawn in front of or behind.
 */
#include "game/cone/ice_cream_mix.h"

#include "game/kitchen/blender_rules.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

// The zone's x bounds are the clamps themselves: a blender held against either side is not
// stirring.
const BlenderRecipe mix_blender{
    .layers = {"Egg_in_Bowl", "Ip_in_Bowl", "Yogurt_in_Bowl", "Sugar_in_Bowl", "Milk_in_Bowl"},
    .mixed = "Ice_Cream_Mixing-5",
    .arrival_wait = 0.8,
    .bottom_order_ready = 9,
    .bottom_order_finished = 11,
    .zone = {{-0.6336f, -0.75f}, {1.08f, 0.38f}},
    .min_x = -0.6336f,
    .max_x = 1.08f,
    .min_y = -0.75f,
    .celebration = Celebration::WithTheNextButton,
};

namespace {

using stage::Ease;
using stage::Vec2;

// Where the spoon slides in to, under its parent: lying on the table in front of the bowl.
constexpr stage::Vec3 spoon_waits_at{0, 2.21f, 0};

}  // namespace

SceneSeven::SceneSeven() : BlenderStage(mix_blender) {}

std::string_view SceneSeven::drag_type() const { return Drag4::type_name; }
const DragRules& SceneSeven::drag_rules() const { return Drag4::table(); }

// The table is a function-local static: built on the first call, then shared by Drag4's
// constructor and SceneSeven::drag_rules() for the rest of the program.
const DragRules& Drag4::table() {
    static const DragRules table = [] {
        DragRules rules;
        RulesFor<SceneSeven> r(rules);
        r.hold({.object = "Milk", .press_order = 12, .release_order = 10, .pulse = true, .indication = "Milk_Indication"});
        // The spoon makes two trips under one name. The pulse holds for both, while the mark
        // depends on the sprite: "spoon2", empty, goes to the yoghurt and "spoon1", loaded, to the
        // bowl. The two hand-overs below are told apart by the same sprite names, so renaming a
        // picture means changing it there and in the routines too.
        r.hold({.object = "Spoon", .pulse = true});
        r.hold({.object = "Spoon", .sprite = "spoon2", .indication = "Spoon_Indication1"});
        r.hold({.object = "Spoon", .sprite = "spoon1", .indication = "Spoon_Indication2"});
        // A sugar jar let go beside its mark stops pulsing: the one rule that is not the press's mirror.
        r.hold({.object = "Sugar", .press_order = 12, .release_order = 11, .pulse = true, .release_pulse = Pulse::Off,
                .indication = "Sugar_Indication"});
        r.hold({.object = "Ice_Cream_Powder", .pulse = true, .indication = "Ice_Cream_Powder_Indication"});
        r.hold({.object = "Egg", .pulse = true, .indication = "Egg_Indication"});
        r.hand_over("Milk", "Milk_Indication", &SceneSeven::milk_drag);
        r.hand_over("Spoon", "Spoon_Indication1", &SceneSeven::spoon_drag, "spoon2");
        r.hand_over("Spoon", "Spoon_Indication2", &SceneSeven::spoon1_drag, "spoon1");
        r.hand_over("Sugar", "Sugar_Indication", &SceneSeven::sugar_drag);
        r.hand_over("Ice_Cream_Powder", "Ice_Cream_Powder_Indication", &SceneSeven::ice_cream_powder_drag);
        r.hand_over("Egg", "Egg_Indication", &SceneSeven::egg_drag);
        blender_rules<SceneSeven>(rules, mix_blender);
        return rules;
    }();
    return table;
}

void SceneSeven::needs(stage::SceneNeeds& needs) {
    BlenderStage::needs(needs);
    for (std::string_view name : {"Milk", "Yogurt", "Sugar", "Ice_Cream_Powder", "Egg", "Spoon"})
        needs.object(name, "the ice cream mix");
    for (std::string_view name : {"Milk_in_Bowl", "Yogurt_in_Bowl", "Sugar_in_Bowl", "Ip_in_Bowl", "Egg_in_Bowl"})
        needs.object(name, "the ice cream mix (a layer in the bowl)");
    for (std::string_view name : {"Milk_Sound", "Yogurt_Sound", "Sugar_Sound", "Ice_Sound", "Egg_Crack_Sound"})
        needs.object(name, "the ice cream mix (a sound)");
    // Four pours for five layers: the egg has no stream, and egg_wait shows its layer directly.
    for (std::string_view name : {"Milk_Particle", "Yogurt_Particle", "Sugar_Particle", "Ip_Particle"})
        needs.object(name, "the ice cream mix (a pour)");
    needs.sprite("spoon1", "the ice cream mix (the spoon with yoghurt)");
    needs.sprite("spoon2", "the ice cream mix (the empty spoon)");
}

void SceneSeven::start() { start_routine(opening()); }

void SceneSeven::per_frame() { stirring_check(); }

// The five ingredients come in half a second apart, and the milk is offered at 3 s, when the egg
// has had its half second. The yoghurt is never offered itself; the spoon fetches from it.
stage::TimedRoutine SceneSeven::opening() {
    co_await wait(0.5);

    move_to(find("Milk"), Vec2{-2.36f, -0.5f}).ease(Ease::OutBack);
    co_await wait(0.5);

    move_to(find("Yogurt"), Vec2{2.41f, -0.96f}).ease(Ease::OutBack);
    co_await wait(0.5);

    move_to(find("Sugar"), Vec2{-2.28f, -2.44f}).ease(Ease::OutBounce);
    co_await wait(0.5);

    move_to(find("Ice_Cream_Powder"), Vec2{2.29f, -2.38f}).ease(Ease::OutBounce);
    co_await wait(0.5);

    move_to(find("Egg"), Vec2{-0.99f, -3.12f}).ease(Ease::OutBack);
    co_await wait(0.5);

    offer("Milk");
}

void SceneSeven::milk_drag() {
    stage::StageObject& milk = find("Milk");
    move_to(milk, Vec2{1.12f, 0.71f});
    rotate_z(milk, 103.65f);
    // Order 5 holds while the milk pours; milk_wait raises it to 15 once the carton turns upright.
    milk.sprite().order = 5;
    start_routine(milk_wait());
}

stage::TimedRoutine SceneSeven::milk_wait() {
    co_await wait(0.5);

    start_pour("Milk_Particle", "Milk_Sound", "Milk_in_Bowl");
    co_await wait(3);

    stop_pour("Milk_Particle", "Milk_Sound");
    co_await wait(0.5);

    rotate_z(find("Milk"), 0);
    find("Milk").sprite().order = 15;
    co_await wait(0.5);

    move_x(find("Milk"), 10).ease(Ease::Linear);
    co_await wait(0.5);

    // The spoon is offered from on_complete, so it can't be picked up while it is still sliding
    // in; the other routines offer after a fixed wait.
    local_move_to(find("Spoon"), spoon_waits_at, 0.5f).on_complete([this] { offer("Spoon"); });
}

void SceneSeven::spoon_drag() {
    stage::StageObject& spoon = find("Spoon");
    move_to(spoon, Vec2{2.61f, 0.44f});
    spoon.sprite().order = 10;
    start_routine(spoon_wait());
}

stage::TimedRoutine SceneSeven::spoon_wait() {
    co_await wait(0.5);

    // Changing the sprite is what moves the spoon on to its second trip: the offer below names the
    // same object, but the rules now match "spoon1" and its mark at the bowl.
    find("Spoon").sprite().sprite = "spoon1";
    find("Spoon").sprite().order = 12;
    co_await wait(0.5);

    offer("Spoon");
}

void SceneSeven::spoon1_drag() {
    move_to(find("Spoon"), Vec2{0.25f, -0.05f});
    start_routine(spoon1_wait());
}

// The spoon drops to order 5 only after half a second of travel, then pours for 3 s. It turns back
// into the empty "spoon2" before leaving to the left, and the yoghurt follows to the right 0.3 s
// later, its work done.
stage::TimedRoutine SceneSeven::spoon1_wait() {
    co_await wait(0.5);

    find("Spoon").sprite().order = 5;
    start_pour("Yogurt_Particle", "Yogurt_Sound", "Yogurt_in_Bowl");
    co_await wait(3);

    stop_pour("Yogurt_Particle", "Yogurt_Sound");
    find("Spoon").sprite().sprite = "spoon2";
    find("Spoon").sprite().order = 12;
    co_await wait(0.5);

    move_x(find("Spoon"), -10).ease(Ease::Linear);
    co_await wait(0.3);

    move_x(find("Yogurt"), 10).ease(Ease::Linear);
    co_await wait(0.5);

    offer("Sugar");
}

// The sugar jar and the ice cream powder box pour alike: tipped over the bowl, they pour for
// 3 s, come upright and leave; only their places, tilts, orders and what comes next differ.
struct SceneSeven::TippedPour {
    // The pours below fill these members by position. Stream, sound and layer are all string
    // views, so two of them swapped would still compile.
    std::string_view object;
    Vec2 pours_at;
    float tilt;       // degrees about z
    int pour_order;   // while it pours over the bowl
    std::string_view stream, sound, layer;
    float leaves_to;  // world x
    std::string_view next;  // the object offered once it has left
};

// Read in order: the sugar pours at (1.07, 0.109), tilted 112.04 degrees at order 7, leaves to the
// left at x -10, and then the powder is offered.
const SceneSeven::TippedPour SceneSeven::sugar_pour{
    "Sugar", {1.07f, 0.109f}, 112.04f, 7, "Sugar_Particle", "Sugar_Sound", "Sugar_in_Bowl", -10, "Ice_Cream_Powder"};
const SceneSeven::TippedPour SceneSeven::powder_pour{
    "Ice_Cream_Powder", {0.7f, 0.83f}, 116.85f, 8, "Ip_Particle", "Ice_Sound", "Ip_in_Bowl", 10.7f, "Egg"};

void SceneSeven::sugar_drag() {
    tip_over_the_bowl(sugar_pour);
    start_routine(pour_tipped(sugar_pour));
}

void SceneSeven::ice_cream_powder_drag() {
    tip_over_the_bowl(powder_pour);
    start_routine(pour_tipped(powder_pour));
}

void SceneSeven::tip_over_the_bowl(const TippedPour& p) {
    stage::StageObject& o = find(p.object);
    move_to(o, p.pours_at);
    rotate_z(o, p.tilt);
    o.sprite().order = p.pour_order;
}

// The pour is held by reference across about 5 s of waits, so it must outlive the routine, as the
// two static pours do; a temporary would be gone after the first wait. The next object is offered
// 0.5 s after this one starts to leave.
stage::TimedRoutine SceneSeven::pour_tipped(const TippedPour& p) {
    co_await wait(0.5);

    start_pour(p.stream, p.sound, p.layer);
    co_await wait(3);

    stop_pour(p.stream, p.sound);
    find(p.object).sprite().order = 12;
    co_await wait(0.5);

    rotate_z(find(p.object), 0);
    co_await wait(0.5);

    move_x(find(p.object), p.leaves_to).ease(Ease::Linear);
    co_await wait(0.5);

    offer(p.next);
}

void SceneSeven::egg_drag() {
    move_to(find("Egg"), Vec2{0.02f, -0.64f});
    start_routine(egg_wait());
}

stage::TimedRoutine SceneSeven::egg_wait() {
    co_await wait(0.5);

    find("Egg").animator().play();
    play_sound("Egg_Crack_Sound");
    co_await wait(1);

    // The layer appears and the egg goes in the same step, after the crack has played for 1 s, so
    // the bowl is not seen with both or with neither.
    find("Egg_in_Bowl").sprite().visible = true;
    find("Egg").set_active(false);
    co_await wait(0.5);

    // The last link of the chain: no further offer() follows, and the pulsing icon leads on to the
    // blending.
    bring_in(find("Blender_Icon"), {2.3444f, 2.40214f}).ease(Ease::OutBounce);
    Scalebuttoneffect(find("Blender_Icon"));
}


}  // namespace game
