/*
 * Unfolds and folds the pause menu around PauseBtn and carries out its buttons. A tap reaches
 * Pause_Menu_Get_Name, which matches its object's name to a method of the scene's Pause_Menu_New.
 * Scene changes wait half a second and then go through SceneFlow with an interstitial, while
 * outside addresses pass the grown-up gate first. The colliders switched by pause() and close()
 * also decide what offers() puts forward.
 */
#include "game/menus/pause_menu.h"

#include <memory>
#include <stdexcept>

#include "game/ads/mediation.h"
#include "game/frame/game_context.h"
#include "game/frame/game_manager.h"
#include "game/frame/parental_gate.h"
#include "game/frame/scene_flow.h"
#include "game/menus/grownups_corner.h"
#include "game/menus/links_fun.h"
#include "game/settings.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

void Pause_Menu_New::fields(stage::Fields& f) {
    f.boolean("Right", Right);
    f.scene("home_scene", home_scene);
    f.scene("recipe_choice", recipe_choice);
}

void Pause_Menu_New::handlers(stage::Handlers& h) {
    using Way = stage::Handlers::Way;
    h.add("pause", this, &Pause_Menu_New::pause, Way::Aside);
    h.add("close", this, &Pause_Menu_New::close);
    h.add("home", this, &Pause_Menu_New::home, Way::Back);
    h.add("restart", this, &Pause_Menu_New::restart, Way::Back);
    h.add("back", this, &Pause_Menu_New::back, Way::Back);
    h.add("rate", this, &Pause_Menu_New::rate, Way::Outside);
    h.add("facebook", this, &Pause_Menu_New::facebook, Way::Outside);
    h.add("corner", this, &Pause_Menu_New::corner, Way::Outside);
}

// These are the names that the methods below hand to find(), so a renamed or added button has to
// change here too.
void Pause_Menu_New::needs(stage::SceneNeeds& needs) {
    for (const char* name : {"PauseBtn", "rate", "back", "home", "restart", "close", "fb", "sound", "corner", "Pause_Veil"})
        needs.object(name, "the pause menu");
}

// The veil stands over the whole screen whatever its shape: the scene under it takes no tap.
void Pause_Menu_New::update() {
    stage::StageObject& veil = find("Pause_Veil");
    if (!veil.sprite().visible) return;
    const stage::Camera& camera = stage().camera();
    // Follows the camera each frame and keeps the veil's own z, so its depth stays as the scene
    // set it. A half width of 5 gives a scale of 10.5: the full view plus half a unit to spare.
    veil.set_position({camera.position().x, camera.position().y, veil.position().z});
    veil.set_scale({2 * camera.half_width() + 0.5f, 2 * camera.half_height() + 0.5f, 1});
}

// Picture and collider switch together, since a veil with only one of them would let taps through
// or block them unseen. update() also takes the visible flag as its sign to follow the camera.
void Pause_Menu_New::show_veil(bool shown) {
    stage::StageObject& veil = find("Pause_Veil");
    veil.sprite().visible = shown;
    veil.collider().enabled = shown;
}

// Reaches only the direct children of PauseBtn and leaves its own collider alone. Each child needs
// a collider.
void Pause_Menu_New::set_buttons_tappable(bool on) {
    stage::StageObject& pause_btn = find("PauseBtn");
    for (std::size_t i = 0; i < pause_btn.child_count(); ++i) pause_btn.child(i).collider().enabled = on;
}

void Pause_Menu_New::pause() {
    local_move_y(find("rate"), -4.05f, 0.5f);
    local_move_y(find("back"), -2.69f, 0.5f);
    // Right mirrors this one slide: -1.48 when set, 1.48 otherwise.
    local_move_x(find("home"), Right ? -1.48f : 1.48f, 0.5f);
    local_move_y(find("restart"), -1.41f, 0.5f);
    local_move_y(find("close"), -5.42f, 0.5f);
    local_move_x(find("fb"), 2.88f, 0.5f);
    local_move_y(find("sound"), -6.8f, 0.5f);
    // Beside the sound button, as far from the child's side of the menu as the social button.
    local_move_to(find("corner"), {1.44f, -6.8f, 0}, 0.5f);

    // The slides have only been started here, so the buttons take taps while still moving.
    set_buttons_tappable(true);
    show_veil(true);

    Mediation::Service().ShowInterstitial();
}

void Pause_Menu_New::close() {
    set_buttons_tappable(false);
    show_veil(false);

    // Read once, so all eight buttons head for the place PauseBtn has at this moment.
    const stage::Vec3 folded = find("PauseBtn").position();
    for (const char* button : {"rate", "back", "home", "restart", "close", "fb", "sound", "corner"})
        move_to(find(button), folded, 0.5f).ease(stage::Ease::OutQuad);
}

stage::TimedRoutine Pause_Menu_New::w_home() {
    co_await wait(0.5);

    SceneFlow(stage()).load(home_scene, Advert::Interstitial);
}

stage::TimedRoutine Pause_Menu_New::w_restart() {
    co_await wait(0.5);

    SceneFlow(stage()).load(stage().current_scene(), Advert::Interstitial);
}

stage::TimedRoutine Pause_Menu_New::w_back() {
    co_await wait(0.5);

    // Worked out after the wait, from the scene and scene_manage as they stand then.
    const int target = pause_back_target(stage().current_scene(), GameManager::Instance().scene_manage,
                                         stage().scene_index(recipe_choice));
    SceneFlow(stage()).load(target, Advert::Interstitial);
}

stage::TimedRoutine Pause_Menu_New::w_rate() {
    co_await wait(0.5);

    open_behind_gate("the game's store page", context_.settings.store_page);
}

void Pause_Menu_New::facebook() {
    // The address comes from the scene's own component, not straight from the settings as the
    // store page does.
    auto* links = stage().find_component<Links_Fun>();
    if (!links) throw std::runtime_error("no \"Links_Fun\" in scene \"" + stage().scene_name() + "\" for the social button");
    log(links->facebook);
    open_behind_gate("the social page", links->facebook);
}

void Pause_Menu_New::corner() { open_corner(context_); }

void Pause_Menu_New::open_behind_gate(const std::string& what, const std::string& address) {
    stage::Services& services = stage().services();
    // The gate may run this after the call has returned, so the address is copied; services is
    // held by reference and must outlive the answer.
    behind_gate(context_, what, [&services, address] { services.open_url(address); });
}

void Pause_Menu_Get_Name::offers(stage::Offers& offers) const {
    if (!owner().has_collider() || !owner().collider().enabled) return;
    // Only close is offered as a press; a live button of another name, such as fb, is set aside.
    if (owner().name() != "close") return offers.aside(owner());
    offers.add({.kind = stage::Offer::Kind::Press, .object = &owner(), .area = owner().collider_bounds()});
}

void Pause_Menu_Get_Name::on_pointer_down() {
    // The object's name is the whole link to its action: fb leads to facebook(), while a name not
    // listed, such as sound, does nothing here.
    name = owner().name();
    auto* menu = stage().find_component<Pause_Menu_New>();
    if (!menu) throw std::runtime_error("no \"Pause_Menu_New\" in scene \"" + stage().scene_name() + "\"");
    if (name == "PauseBtn") menu->pause();
    if (name == "close") menu->close();
    if (name == "home") menu->home();
    if (name == "restart") menu->restart();
    if (name == "back") menu->back();
    if (name == "rate") menu->rate();
    if (name == "fb") menu->facebook();
    if (name == "corner") menu->corner();
}

}  // namespace game
