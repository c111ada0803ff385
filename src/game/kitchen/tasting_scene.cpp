#include "game/kitchen/tasting_scene.h"

#include <algorithm>
#include <optional>

#include "game/frame/dish_photo.h"
#include "game/frame/game_manager.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

bool overlap(const stage::Bounds& a, const stage::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool within(const stage::Bounds& inner, const stage::Bounds& outer) {
    return outer.min.x <= inner.min.x && inner.max.x <= outer.max.x && outer.min.y <= inner.min.y &&
           inner.max.y <= outer.max.y;
}

bool is_food(const stage::StageObject& o) {
    return o.active() && o.has_sprite() && o.sprite().visible && o.sprite().mask == stage::MaskInteraction::VisibleOutsideMask;
}

// Whether a point lies in the oval that fills a box: the round shape of a bite, a scoop, a cake.
bool in_oval(stage::Vec2 p, const stage::Bounds& box, float shrink = 1) {
    const stage::Vec2 half = box.size() * (0.5f * shrink);
    if (half.x <= 0 || half.y <= 0) return false;
    const float dx = (p.x - box.center().x) / half.x, dy = (p.y - box.center().y) / half.y;
    return dx * dx + dy * dy <= 1;
}

bool inside(stage::Vec2 p, const stage::Bounds& box) {
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
}

// Every sprite under the dish is cut where a bite lies, and shows whole again (eat again brings
// the dish back as it came). Masks that came along with it (the dabs that rubbed the cream on)
// have done their work in the decorating scene: here only bites cut.
void make_edible(stage::StageObject& o, bool own_sprite_is_food) {
    if (own_sprite_is_food && o.has_sprite()) o.sprite().mask = stage::MaskInteraction::VisibleOutsideMask;
    if (o.has_sprite()) o.sprite().cut_away = false;
    if (o.has_mask()) o.mask().enabled = false;
    for (stage::StageObject* child : o.children()) make_edible(*child, true);
}

}  // namespace

// A part eaten whole: what of it lies beyond the bite area is cut away at once by plain square
// masks, which stay in this scene like the bites (eat again brings the dish back whole, and the
// photo, which draws no mask, keeps it); what lies inside is left to the bites. What stands on it
// goes with it.
void TastingScene::eat_whole(stage::StageObject& o) {
    if (is_food(o) && eaten_whole_.insert(o.serial()).second) {
        const stage::Bounds shown = o.renderer_bounds();
        const stage::Bounds beyond[] = {{{shown.min.x, std::max(shown.min.y, posy1)}, shown.max},
                                        {shown.min, {shown.max.x, std::min(shown.max.y, posy2)}},
                                        {shown.min, {std::min(shown.max.x, posx1), shown.max.y}},
                                        {{std::max(shown.min.x, posx2), shown.min.y}, shown.max}};
        for (const stage::Bounds& b : beyond) {
            if (b.size().x <= 0 || b.size().y <= 0) continue;
            stage::StageObject& cut = stage().create("Beyond_Bite");
            cut.set_position({b.center().x, b.center().y, 0});
            cut.set_scale({b.size().x, b.size().y, 1});
            cut.add_mask().sprite = "Mask_Square";
        }
    }
    for (stage::StageObject* child : o.children()) eat_whole(*child);
}

// What a bite does to the parts of the dish beyond the cut: `reach` is where some bite's mask can
// lie. A part wholly within it is left to the bites. One that reaches further goes whole, what
// stands on it with it, when this bite touches it; one that no bite can touch at all goes with
// what it stands on. The dish's body, as big as the bite area or bigger, is left to the bites.
void TastingScene::eat_beyond_reach(stage::StageObject& o, const stage::Bounds& bite, const stage::Bounds& reach,
                                    bool under_bitten) {
    if (is_food(o)) {
        const stage::Bounds shown = o.renderer_bounds();
        // Bigger than the bite area, it is the dish itself, which the bite area was made for.
        const bool topping = shown.size().x < posx2 - posx1 && shown.size().y < posy1 - posy2;
        if (topping && !within(shown, reach) && (overlap(shown, bite) || (under_bitten && !overlap(shown, reach)))) {
            eat_whole(o);
            return;
        }
        under_bitten = overlap(shown, bite);
    }
    for (stage::StageObject* child : o.children()) eat_beyond_reach(*child, bite, reach, under_bitten);
}

bool TastingScene::is_body(const stage::StageObject& o) const {
    return !o.name().empty() && std::find(recipe_.body.begin(), recipe_.body.end(), o.name()) != recipe_.body.end();
}

// What a topping stands on is the dish's body under it, where a bite can reach: where the body's
// round shape lies, or for a topping stuck to its side, where its box lies; one put beside the
// body stands on the part of the body that holds it (the scoop), or on nothing but itself. It is taken when three quarters of it lie under bites (a bite's
// round mask, a little inside its edge, so that nothing is counted eaten that still shows).
bool TastingScene::stands_on_eaten(const stage::Bounds& topping, const std::vector<stage::Bounds>& body,
                                   const stage::Bounds* holder, const stage::Bounds& reach) const {
    constexpr int across = 8;
    const auto footing_eaten = [&](const auto& stands_on, const stage::Bounds& under) {
        int footing = 0, eaten = 0;
        for (int i = 0; i < across; ++i)
            for (int j = 0; j < across; ++j) {
                const stage::Vec2 p{under.min.x + under.size().x * (i + 0.5f) / across,
                                    under.min.y + under.size().y * (j + 0.5f) / across};
                if (!inside(p, reach) || !stands_on(p)) continue;
                ++footing;
                eaten += std::any_of(bites_.begin(), bites_.end(), [p](const stage::Bounds& b) { return in_oval(p, b, 0.9f); });
            }
        return footing == 0 ? std::optional<bool>{} : std::optional<bool>{eaten * 4 >= footing * 3};
    };
    const auto on_round_body = [&body](stage::Vec2 p) {
        return std::any_of(body.begin(), body.end(), [p](const stage::Bounds& b) { return in_oval(p, b); });
    };
    const auto on_body_box = [&body](stage::Vec2 p) {
        return std::any_of(body.begin(), body.end(), [p](const stage::Bounds& b) { return inside(p, b); });
    };
    if (const auto eaten = footing_eaten(on_round_body, topping)) return *eaten;
    if (const auto eaten = footing_eaten(on_body_box, topping)) return *eaten;
    if (holder)
        if (const auto eaten = footing_eaten([holder](stage::Vec2 p) { return in_oval(p, *holder); }, *holder)) return *eaten;
    return footing_eaten([](stage::Vec2) { return true; }, topping).value_or(false);
}

// A topping whose footing the bites have taken goes whole, what stands on it with it: cut away,
// so that nothing of it floats where the dish was, while the photo still shows it.
void TastingScene::go_with_what_they_stand_on(stage::StageObject& o, const std::vector<stage::Bounds>& body,
                                              std::optional<stage::Bounds> holder, const stage::Bounds& reach) {
    if (is_food(o) && is_body(o)) holder = o.renderer_bounds();
    else if (is_food(o) && !o.sprite().cut_away && stands_on_eaten(o.renderer_bounds(), body, holder ? &*holder : nullptr, reach)) {
        const auto cut = [](stage::StageObject& part, const auto& self) -> void {
            if (part.has_sprite()) part.sprite().cut_away = true;
            for (stage::StageObject* child : part.children()) self(*child, self);
        };
        cut(o, cut);
        return;
    }
    for (stage::StageObject* child : o.children()) go_with_what_they_stand_on(*child, body, holder, reach);
}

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

void TastingScene::bitten(const stage::Bounds& bite) {
    stage::StageObject* dish = stage().try_find(recipe_.dish);
    if (!dish) return;
    // A bite's mask lies centred on a tap strictly inside the bite area, and it is round: beyond
    // the area's edge it surely covers only about half its reach.
    const stage::Vec2 half = bite.size() * 0.25f;
    const stage::Bounds reach{{posx1 - half.x, posy2 - half.y}, {posx2 + half.x, posy1 + half.y}};
    eat_beyond_reach(*dish, bite, reach, false);

    bites_.push_back(bite);
    std::vector<stage::Bounds> body;
    const auto find_body = [this, &body](const stage::StageObject& o, const auto& self) -> void {
        if (is_food(o) && is_body(o)) body.push_back(o.renderer_bounds());
        for (const stage::StageObject* child : o.children()) self(*child, self);
    };
    find_body(*dish, find_body);
    go_with_what_they_stand_on(*dish, body, std::nullopt, reach);
}

void TastingScene::per_frame() {
    const int eat = GameManager::Instance().eat;
    // The hand shows where to tap until the first bite, so that it never hides one.
    if (eat > 0) find("Eat_Hint").sprite().visible = false;

    if (helper || eat != 5) return;
    helper = true;
    move_y(find("Text"), 10);
    move_to(find("Eat_Again"), recipe_.eat_again);
    // Home and replay slide in from the sides and settle without swinging past their places,
    // and rate drops from above into the gap between them: none passes over another.
    move_to(find("Home"), recipe_.home).ease(stage::Ease::OutCubic);
    move_to(find("Rate-Us"), recipe_.rate).ease(stage::Ease::OutBounce);
    move_to(find("Replay"), recipe_.replay).ease(stage::Ease::OutCubic);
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
