/*
 * Turns a press on the food into a bite. The press is converted to a world point and given to
 * AddMask, which compares it with the tasting controller's rectangle and, inside it, plays the
 * sound, clones the mask and crumb templates there, raises the shared eat count and reports the
 * mask's bounds to the controller. offers publishes the same rectangle, and needs names the scene
 * objects that AddMask looks up.
 */
#include "game/interaction/eating.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/frame/game_manager.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

void BiteRule::AddMask(stage::Stage& stage, float x, float y) const {
    stage.log("Rect Start");
    BiteHost* tasting = tasting_.find(stage);
    if (!tasting)
        throw std::runtime_error("no \"" + std::string(tasting_.type_name) + "\" in scene \"" + stage.scene_name() + "\"");

    // Strict on all sides, with posx1 left, posx2 right, posy1 top and posy2 bottom. A press on an
    // edge makes no bite.
    if (x < tasting->posx2 && x > tasting->posx1 && y < tasting->posy1 && y > tasting->posy2) {
        stage.find("Eat_Sound").audio().play();
        stage::StageObject& bite = stage.clone(stage.find("DepthMask"), {x, y, 0});
        bite.set_rotation({0, 0, 0});
        stage::StageObject& crumbs = stage.clone(stage.find("EatParticle"), {x, y, 0});
        crumbs.set_rotation({0, 0, 0});
        // The template never plays, so every copy would scatter its crumbs alike without this.
        crumbs.particles().seed += static_cast<unsigned>(GameManager::Instance().eat) * 7919u;
        crumbs.particles().play();
        // Raised after the seed is taken: with eat at 2 these crumbs add 15838 to the template's
        // seed and the next ones 23757.
        ++GameManager::Instance().eat;
        // A mask whose sprite is not in the sprite table still shows and counts, but the
        // controller is not told of it.
        if (const auto where = mask_bounds(bite)) tasting->bitten(*where);
        stage.log("In To The Rect Start");
    }
    stage.log("Rect End");
}

std::optional<stage::Bounds> mask_bounds(const stage::StageObject& mask) {
    const stage::SpriteInfo* info = mask.stage().sprites().find(mask.mask().sprite);
    if (!info) return std::nullopt;
    const stage::Vec2 s = mask.shown_scale();
    // Corners are relative to the pivot: size (2, 1) and pivot (0.5, 0) give (-1, 0) to (1, 1).
    // Unrotated, at scale 2 and position (5, 3), the result is (3, 3) to (7, 5).
    const stage::Vec2 lo{-info->pivot.x * info->size.x, -info->pivot.y * info->size.y};
    const stage::Vec2 hi{(1 - info->pivot.x) * info->size.x, (1 - info->pivot.y) * info->size.y};
    stage::Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    // All four corners are needed, since rotation can make any of them the outermost.
    for (const stage::Vec2 c : {lo, stage::Vec2{hi.x, lo.y}, hi, stage::Vec2{lo.x, hi.y}}) {
        const stage::Vec2 w = stage::rotate_z({c.x * s.x, c.y * s.y}, mask.rotation().z) + mask.position().xy();
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

std::optional<stage::Bounds> BiteRule::area(stage::Stage& stage) const {
    const BiteHost* tasting = tasting_.find(stage);
    if (!tasting) return std::nullopt;
    return stage::Bounds{{tasting->posx1, tasting->posy2}, {tasting->posx2, tasting->posy1}};
}

void EatMechanism::offers(stage::Offers& offers) const {
    if (const auto bites = fsScript.area(stage()); bites && owner().has_collider() && owner().collider().enabled)
        offers.add({.kind = stage::Offer::Kind::Press, .object = &owner(), .area = *bites});
}

void EatMechanism::on_pointer_down() {
    const stage::Vec2 w = stage().camera().screen_to_world(stage().input().pointer_screen);
    offset = {w.x, w.y, screenPoint.z};
    // Throws when the tasting controller is missing, and then the event below is not raised. A
    // press outside the rectangle still raises it.
    fsScript.AddMask(stage(), offset.x, offset.y);
    stage().input().cursor_visible = true;
    ActionDownEvent.raise();
}

void EatMechanism::needs(stage::SceneNeeds& needs) {
    const std::string who = "the bites of \"" + std::string(fsScript.tasting_type()) + "\"";
    needs.object("Eat_Sound", who + " (munching sound)");
    needs.object("DepthMask", who + " (bite mask template)");
    needs.object("EatParticle", who + " (crumb template)");
}

}  // namespace game
