#include "game/kitchen/tasting_scene.h"

#include "game/frame/dish_photo.h"
#include "game/frame/game_manager.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

// Every sprite under the dish is cut where a bite lies. Masks that came along with it (the dabs
// that rubbed the cream on) have done their work in the decorating scene: here only bites cut.
void make_edible(stage::StageObject& o, bool own_sprite_is_food) {
    if (own_sprite_is_food && o.has_sprite()) o.sprite().mask = stage::MaskInteraction::VisibleOutsideMask;
    if (o.has_mask()) o.mask().enabled = false;
    for (stage::StageObject* child : o.children()) make_edible(*child, true);
}

}  // namespace

void TastingScene::fields(stage::Fields& f) {
    f.number("posx1", posx1);
    f.number("posx2", posx2);
    f.number("posy1", posy1);
    f.number("posy2", posy2);
    f.scene("home_scene", home_scene);
    f.scene("recipe_choice", recipe_choice);
}

void TastingScene::handlers(stage::Handlers& h) {
    using Way = stage::Handlers::Way;
    h.add("eat_again_btn", this, &TastingScene::eat_again_btn, Way::Back);
    h.add("home_btn", this, &TastingScene::home_btn, Way::Back);
    h.add("replay_btn", this, &TastingScene::replay_btn, Way::Back);
    h.add("rate_btn", this, &TastingScene::rate_btn, Way::Outside);
    h.add("photo_btn", this, &TastingScene::photo_btn, Way::Aside);
}

// The dish is not among them: it arrives with the scene change, from the decorating scene.
void TastingScene::needs(stage::SceneNeeds& needs) {
    for (std::string_view name : {"Text", "Eat_Hint", "Eat_Again", "Home", "Rate-Us", "Replay", "Photo", "Photo_Flash"})
        needs.object(name, "the tasting scene");
}

void TastingScene::start() {
    GameManager::Instance().eat = 0;

    set_bite_area();

    move_to(find("Text"), stage::Vec2{0, 2.87f});

    make_dish_edible();
}

void TastingScene::per_frame() {
    const int eat = GameManager::Instance().eat;
    // The hand shows where to tap until the first bite, so that it never hides one.
    if (eat > 0) find("Eat_Hint").sprite().visible = false;

    if (helper || eat != 5) return;
    helper = true;
    move_y(find("Text"), 10);
    move_to(find("Eat_Again"), recipe_.eat_again);
    move_to(find("Home"), recipe_.home).ease(stage::Ease::OutBack);
    move_to(find("Rate-Us"), recipe_.rate).ease(stage::Ease::OutBounce);
    move_to(find("Replay"), recipe_.replay).ease(stage::Ease::OutBack);
    move_to(find("Photo"), recipe_.photo).ease(stage::Ease::OutBack);
}

stage::TimedRoutine TastingScene::eat_again_btn() {
    co_await wait(0.3);

    flow().load(stage().current_scene(), Advert::None);
}

stage::TimedRoutine TastingScene::home_btn() {
    co_await wait(0.3);

    remove_dish();
    flow().load(home_scene, Advert::Interstitial);
}

stage::TimedRoutine TastingScene::replay_btn() {
    co_await wait(0.3);

    remove_dish();
    flow().load(recipe_choice, Advert::Interstitial);
}

stage::TimedRoutine TastingScene::rate_btn() {
    co_await wait(0.3);

    rate();
}

namespace {
// How long the flash takes to whiten the screen, and to clear again.
constexpr float flash_in = 0.06f, flash_out = 0.45f;
}  // namespace

// The shutter and the flash come at once, whether the photo is kept or not: the child pressed a
// camera. The photo is drawn while the flash is at its whitest, so the moment it takes is not
// seen. A photo that could not be kept is a line in the log and a shake of the button. One flash
// is one photo: taps while it is on (a double tap, an eager child) take none.
stage::TimedRoutine TastingScene::photo_btn() {
    if (flashing_) co_return;
    flashing_ = true;
    play_sound("Shutter_Sound");
    flash();
    co_await wait(flash_in);

    const DishPhoto photo = take_dish_photo(context_, stage(), recipe_.dish);
    log(photo.log_line);
    if (!photo.kept) start_routine(shake(find("Photo")));
    co_await wait(flash_out);
    flashing_ = false;
}

void TastingScene::flash() {
    stage::StageObject& white = find("Photo_Flash");
    kill_tweens(white);
    fade_to(white, 0.9f, flash_in).ease(stage::Ease::Linear).on_complete([this, &white] {
        fade_to(white, 0, flash_out).ease(stage::Ease::OutQuad);
    });
}

// No, no: a quick swing to each side and back to rest. Only the button's turn: a button still
// sliding in goes on sliding.
stage::TimedRoutine TastingScene::shake(stage::StageObject& button) {
    for (const float degrees : {14.0f, -14.0f, 10.0f, -10.0f, 0.0f}) {
        rotate_to(button, {0, 0, degrees}, 0.07f).ease(stage::Ease::Linear);
        co_await wait(0.07);
    }
}

void TastingScene::make_dish_edible() {
    if (stage::StageObject* dish = stage().try_find(recipe_.dish)) make_edible(*dish, recipe_.dish_sprite_is_food);
}

// A tasting scene reached without its decorating scene (a test, a picture of the scene alone)
// has no dish to take away, and its way home must still work.
void TastingScene::remove_dish() {
    if (stage::StageObject* dish = stage().try_find(recipe_.dish)) stage().destroy(*dish);
}

}  // namespace game
