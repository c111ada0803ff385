#include "game/cone/decorating.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "game/cone/cones.h"
#include "game/frame/game_manager.h"
#include "game/frame/get_name.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::Ease;
using stage::Vec2;
using stage::Vec3;

// Out of every window's view: the icons leave there, so that none of them can be tapped again.
constexpr float parked_x = 14;

// Where a tail or a unicorn piece belongs: the middle of the scoop, this far above its foot.
constexpr Vec2 scoop_middle = {0, 0.5f};

// A selection panel as the scene file names its parts: "ear" is the fields ear_panel,
// ear_scroll and ear_array (the sprites it offers) and the handler ear_panel_work of its buttons.
struct Panel {
    std::string_view name;
    stage::StageObject* Scene_10::*panel;
    stage::StageObject* Scene_10::*scroll;
    std::vector<std::string> Scene_10::*sprites;
    bool picked = false;  // a topping picked, then dropped wherever the child taps
    std::string_view icon{};  // what opens it, in the unicorn stage
};

// The unicorn stage's panels, each opened by its icon (ear_icon_btn, ...).
const Panel unicorn_panels[] = {
    {"ear", &Scene_10::ear_panel, &Scene_10::ear_scroll, &Scene_10::ear_array, false, "Ear-Icon"},
    {"tail", &Scene_10::tail_panel, &Scene_10::tail_scroll, &Scene_10::tail_array, false, "Tail-Icon"},
    {"unicorn", &Scene_10::unicorn_panel, &Scene_10::unicorn_scroll, &Scene_10::unicorn_array, false, "Unicorn-icon"},
};
// The topping stage's panels, each opened by its jar (candy_jar_btn, ...).
const Panel topping_panels[] = {
    {"candy", &Scene_10::candy_panel, &Scene_10::candy_scroll, &Scene_10::candy_array, true},
    {"fruit", &Scene_10::fruit_panel, &Scene_10::fruit_scroll, &Scene_10::fruit_array, true},
    {"ice_cream", &Scene_10::ice_cream_panel, &Scene_10::ice_cream_scroll, &Scene_10::ice_cream_array},
    {"sprinkle", &Scene_10::sprinkle_panel, &Scene_10::sprinkle_scroll, &Scene_10::sprinkle_array, true},
    {"syrup", &Scene_10::syrup_panel, &Scene_10::syrup_scroll, &Scene_10::syrup_array, true},
};

const std::span<const Panel> both_stages[] = {unicorn_panels, topping_panels};

std::string part(const Panel& panel, std::string_view suffix) { return std::string(panel.name) + std::string(suffix); }

}  // namespace

std::optional<Vec3> ear_jump_target(std::string_view ear) {
    constexpr std::string_view prefix = "Ear-";
    if (!ear.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = ear.substr(prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The names exactly: "Ear-01" or "Ear-+1" is no ear.
    if (error != std::errc{} || end != digits.data() + digits.size() || std::to_string(n) != digits) return std::nullopt;
    if (n == 1 || n == 2) return Vec3{0, 10, 0};
    if (n >= 3 && n <= 6) return Vec3{0, 2, 0};
    if (n >= 7 && n <= 10) return Vec3{0, 0, 0};
    return std::nullopt;
}

void Scene_10::fields(stage::Fields& f) {
    for (std::span<const Panel> stage_panels : both_stages)
        for (const Panel& p : stage_panels) {
            f.object(part(p, "_panel"), this->*p.panel);
            f.object(part(p, "_scroll"), this->*p.scroll);
            f.texts(part(p, "_array"), this->*p.sprites);
        }
    f.boolean("object_helper", object_helper);
}

void Scene_10::handlers(stage::Handlers& h) {
    for (const Panel& p : unicorn_panels)
        h.add(part(p, "_icon_btn"), this, [this, &p] { open_unicorn_panel(this->*p.panel, this->*p.scroll); });
    h.add("ear_panel_work", this, &Scene_10::ear_panel_work);
    h.add("tail_panel_work", this, [this] { tail_or_unicorn(tail_array); });
    h.add("unicorn_panel_work", this, [this] { tail_or_unicorn(unicorn_array); });
    h.add("next_btn", this, &Scene_10::next_btn);

    for (const Panel& p : topping_panels) {
        h.add(part(p, "_jar_btn"), this, [this, &p] { open_topping_panel(this->*p.panel, this->*p.scroll); });
        if (p.picked) h.add(part(p, "_panel_work"), this, [this, &p] { pick_topping(this->*p.sprites); });
    }
    h.add("ice_cream_panel_work", this, &Scene_10::ice_cream_panel_work);
    h.add("next_btn1", this, &Scene_10::next_btn1);
}

void Scene_10::needs(stage::SceneNeeds& needs) {
    for (std::span<const Panel> stage_panels : both_stages)
        for (const Panel& p : stage_panels) {
            needs.field(this->*p.panel, "the cone decorating scene (a selection panel)");
            needs.field(this->*p.scroll, "the cone decorating scene (a selection panel)");
            for (const std::string& sprite : this->*p.sprites) {
                needs.sprite(sprite, "the cone decorating scene (a panel's pieces)");
                needs.object(sprite, "the cone decorating scene (the panel button of a piece)");
            }
        }
    for (const Cone& cone : cones) {
        needs.sprite(cone.front(), "the cone decorating scene (the chosen cone)");
        needs.sprite(cone.back(), "the cone decorating scene (the chosen cone)");
    }
    for (std::string_view name :
         {"Cone", "Cone_Back", "Ice_Cream", "Main_Object1", "Ear_Container", "Tail_Container", "Ice_Cream_Container",
          "Indication1", "Ear-Icon", "Tail-Icon", "Unicorn-icon", "Fruit_Jar", "Ice_Cream_Candy", "Candy_Jar",
          "Sprinkle_Jar", "Syrup_Jar", "Next_Button", "Next_Button1", "Panel_Sound", "Topping_Sound", "Winning_Sound",
          "Sparkles"})
        needs.object(name, "the cone decorating scene");
}

void Scene_10::start() { start_routine(opening()); }

stage::TimedRoutine Scene_10::opening() {
    const GameManager& state = GameManager::Instance();

    stage::StageObject& indicator = find("Indication1");
    const Vec3 r = indicator.rotation();
    rotate_to(indicator, {r.x, r.y, 40}).speed(100).loop(stage::Loop::Restart);

    if (const Cone* chosen = find_cone(state.cone)) {
        stage::StageObject& cone = find("Cone");
        cone.sprite().sprite = chosen->front();
        cone.set_local_position({chosen->decorating_place.x, chosen->decorating_place.y, 0});
        find("Cone_Back").sprite().sprite = chosen->back();
    }

    // The flavour's name is the scoop's sprite; without a flavour chosen the scoop shows none.
    find("Ice_Cream").sprite().sprite = state.flavour;

    place_tail_slot();
    co_await wait(0.5);

    // The icons drop in from above through the banner strip's row and bounce there: each takes
    // taps once it has come to rest, so that a tap meant for the banner never opens a panel.
    const auto drop_in = [this](stage::StageObject& icon, Vec2 to) {
        bring_in(icon, to).ease(Ease::OutBounce).on_complete([&icon] { icon.button().enabled = true; });
        icon.button().enabled = false;
    };
    drop_in(find("Ear-Icon"), {-2.23f, 2.36f});
    co_await wait(0.3);

    drop_in(find("Tail-Icon"), {0, 2.36f});
    co_await wait(0.3);

    drop_in(find("Unicorn-icon"), {2.23f, 2.36f});
}

// A tail or a unicorn piece lands at the world place of "Tail_Container" taken as a place inside
// it, that is twice as far from the world's middle: the container stands halfway to the middle of
// the scoop, which each cone puts somewhere else.
void Scene_10::place_tail_slot() {
    stage::StageObject& slot = find("Tail_Container");
    const Vec3 foot = find("Ice_Cream").position();
    const Vec3 scale = slot.world_scale();
    slot.set_position({(foot.x + scoop_middle.x) / (1 + scale.x), (foot.y + scoop_middle.y) / (1 + scale.y),
                       slot.position().z});
}

void Scene_10::sweep_started() { log("L"); }

void Scene_10::open_unicorn_panel(stage::StageObject* panel, stage::StageObject* scroll) {
    play_sound("Panel_Sound");

    for (stage::StageObject* p : {ear_panel, tail_panel, unicorn_panel}) p->set_active(p == panel);

    start_routine(AutoScroll(*scroll, 0, 1, 1));
}

stage::StageObject& Scene_10::place_piece(std::string_view container_name, const std::vector<std::string>& sprites,
                                          std::optional<int> order) {
    play_sound("Topping_Sound");

    stage::StageObject& slot = find(container_name);
    for (stage::StageObject* placed : std::vector(slot.children())) placed->destroy();

    container = pressed_name(stage());

    Obj_1 = &stage().clone(find("Main_Object1"), {0, 0, 0});

    for (const std::string& sprite : sprites)
        if (sprite == container) Obj_1->sprite().sprite = sprite;

    if (order) Obj_1->sprite().order = *order;

    Obj_1->set_parent(&slot);
    return *Obj_1;
}

void Scene_10::ear_panel_work() {
    stage::StageObject& ear = place_piece("Ear_Container", ear_array, std::nullopt);

    if (const std::optional<Vec3> to = ear_jump_target(container)) local_jump(ear, *to, 2, 1, 0.5f);

    scale_to(ear, Vec2{1, 1}).delay(0.3f);

    a = 1;
}

// The tail and the unicorn pieces jump to the container's own world place taken as a place
// inside it: the opening has set the container halfway to where the pieces belong.
void Scene_10::tail_or_unicorn(const std::vector<std::string>& sprites) {
    stage::StageObject& piece = place_piece("Tail_Container", sprites, 11);

    const Vec3 slot = find("Tail_Container").position();
    local_jump(piece, {slot.x, slot.y, 0}, 2, 1, 0.5f);

    scale_to(piece, Vec2{1, 1}).delay(0.3f);

    b = 1;
}

// The first next button waits for an ear and a tail or unicorn piece: with one of them on, a
// child who does not think of the other is stuck, so the icons of what is still missing are what
// the game points at next (the hint hand, the highlight), until one of their panels is open.
void Scene_10::offers(stage::Offers& offers) const {
    if (helper1 || a == b) return;
    const std::span<const Panel> missing = a == 0 ? std::span(unicorn_panels).first(1) : std::span(unicorn_panels).subspan(1);
    for (const Panel& p : missing)
        if ((this->*p.panel)->active()) return;
    for (const Panel& p : missing) offers.mark(find(p.icon));
}

void Scene_10::per_frame() {
    if (!helper1 && a == 1 && b == 1) {
        helper1 = true;
        bring_in(find("Next_Button"), {2.56f, 0.7f});
    }
}

// The icons leave beyond every window's view (x ±14), so that no panel of the unicorn stage can
// be opened again on a wide screen.
stage::TimedRoutine Scene_10::next_btn() {
    stage::StageObject& next = find("Next_Button");
    next.button().enabled = false;
    find("Sparkles").particles().play();
    co_await wait(0.3);

    move_to(next, Vec2{parked_x, 0.7f});
    move_x(find("Unicorn-icon"), parked_x);
    move_x(find("Ear-Icon"), -parked_x);
    find("Tail-Icon").set_active(false);
    for (stage::StageObject* p : {tail_panel, unicorn_panel, ear_panel}) p->set_active(false);
    co_await wait(0.5);

    bring_in(find("Fruit_Jar"), {-0.91f, 2.24f});
    co_await wait(0.3);

    bring_in(find("Ice_Cream_Candy"), {0.68f, 2.24f});
    co_await wait(0.3);

    bring_in(find("Candy_Jar"), {-2.45f, 2.24f});
    co_await wait(0.3);

    bring_in(find("Sprinkle_Jar"), {2.3f, 2.24f});
    co_await wait(0.3);

    bring_in(find("Syrup_Jar"), {-2.3f, 0.64f});
}

void Scene_10::open_topping_panel(stage::StageObject* panel, stage::StageObject* scroll) {
    play_sound("Panel_Sound");

    for (stage::StageObject* p : {candy_panel, fruit_panel, ice_cream_panel, sprinkle_panel, syrup_panel})
        p->set_active(p == panel);

    start_routine(AutoScroll(*scroll, 0, 1, 1));

    object_helper = false;
    find("Indication1").sprite().visible = false;
}

void Scene_10::ice_cream_panel_work() {
    stage::StageObject& item = place_piece("Ice_Cream_Container", ice_cream_array, 10);

    local_jump(item, {0, 0, 0}, 2, 1, 0.5f);

    scale_to(item, Vec2{2, 2}).delay(0.3f);
}

void Scene_10::pick_topping(const std::vector<std::string>& sprites) {
    play_sound("Topping_Sound");

    container = pressed_name(stage());

    stage::StageObject& templ = find("Main_Object1");
    for (const std::string& sprite : sprites)
        if (sprite == container) templ.sprite().sprite = sprite;

    object_helper = true;
    find("Indication1").sprite().visible = true;
}

// Candies, fruit, sprinkles and syrup are picked and then dropped; the ears, tails, unicorn
// pieces and ice cream items go on at once.
bool Scene_10::picks(stage::StageObject& item) const {
    if (!item.has_button()) return false;
    const std::string& handler = item.button().handler;
    return std::any_of(std::begin(topping_panels), std::end(topping_panels),
                       [&](const Panel& p) { return p.picked && handler == part(p, "_panel_work"); });
}

stage::TimedRoutine Scene_10::next_btn1() {
    stage::StageObject& cone = find("Cone");
    find("Ice_Cream").set_parent(&cone);
    play_sound("Winning_Sound");
    find("Sparkles").particles().play();
    co_await wait(0.5);

    cone.keep_across_scenes();
    flow().load_next(Advert::None);
}

void PanelWork1::place(Vec2 w) {
    const Scene_10* scene = stage().find_component<Scene_10>();
    if (!scene || !scene->object_helper) return;

    find("Indication1").sprite().visible = false;
    play_sound("Down_Sound");

    Obj_1 = &stage().clone(find("Main_Object1"), {w.x, w.y, 0});

    scale_to(*Obj_1, Vec2{0.8f, 0.8f}).ease(Ease::OutBounce);

    Obj_1->sprite().order = 12;
    Obj_1->set_parent(&find("Objects_Container"));

    // Comes in, its button live as it starts, as a next button does; again with every copy.
    stage::StageObject& next = find("Next_Button1");
    next.button().enabled = true;
    move_to(next, Vec2{2.34f, 0.85f});
}

bool PanelWork1::armed() const {
    const Scene_10* scene = stage().find_component<Scene_10>();
    return scene && scene->object_helper;
}

void PanelWork1::needs(stage::SceneNeeds& needs) {
    for (std::string_view name : {"Indication1", "Down_Sound", "Main_Object1", "Objects_Container", "Next_Button1"})
        needs.object(name, "the cone decorating scene (dropping toppings)");
}

}  // namespace game
