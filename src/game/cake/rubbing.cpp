#include "game/cake/rubbing.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/cake/moulds.h"
#include "game/frame/game_manager.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

constexpr std::string_view target_tag = "bee";

// The nearest collider under the finger, as the ray through the pointer meets it.
stage::StageObject* under_pointer(stage::Stage& stage, stage::Vec3& world) {
    const stage::Vec2 w = stage.camera().screen_to_world(stage.input().pointer_screen);
    world = {w.x, w.y, world.z};
    return stage.hit_test(w);
}

bool is_target(const stage::StageObject& o) { return o.has_collider() && o.collider().tag == target_tag; }

// The plain cake of the mould chosen, which the cream is rubbed onto.
bool is_plain_cake(const stage::StageObject& o) {
    const Mould* mould = find_mould(GameManager::Instance().shape_name);
    return mould && o.name() == mould->cake;
}

}  // namespace

void RaycastCheck6::start() { RayCastObject = &stage().create("RayCastObject"); }

// The cream goes where the cake is: a press on another collider (the pause button) draws
// nothing. In the frame that finishes the cream the plain cake and the targets are already
// going, so the ray meets none of them and no dab is left over the cream cover.
void RaycastCheck6::update() {
    if (!stage().input().primary_held) return;
    stage::Vec3 world{0, 0, screenPoint.z};
    const stage::StageObject* hit = under_pointer(stage(), world);
    if (!hit || !(is_target(*hit) || is_plain_cake(*hit))) return;

    offset = world;
    stage().clone(find("DPM"), {world.x, world.y, 0}, &find("GameObject"));
}

void RaycastCheck6::needs(stage::SceneNeeds& needs) {
    needs.object("DPM", "the cream dabs (their template)");
    needs.object("GameObject", "the cream dabs (their parent)");
}

void RayCastCount::start() {
    if (owner().has_collider()) owner().collider().tag = std::string(target_tag);
    owner().rename("ColliderContainer");
}

void RayCastCount::fixed_update() {
    GameManager& state = GameManager::Instance();
    if (state.Raycast != 0 || !stage().input().primary_held) return;
    stage::Vec3 world;
    stage::StageObject* hit = under_pointer(stage(), world);
    if (!hit || !is_target(*hit)) return;

    hit->collider().enabled = false;
    if (state.CountRay == cream_targets_before_finish) finish();
    state.CountRay += 1;
    hit->destroy();
}

void RayCastCount::offers(stage::Offers& offers) const {
    if (GameManager::Instance().Raycast != 0) return;
    stage::Offer rub{.kind = stage::Offer::Kind::Rub, .object = &owner()};
    for (const stage::StageObject* target : owner().children())
        if (target->active() && !target->destroy_pending() && is_target(*target) && target->collider().enabled)
            rub.spots.push_back(target->collider_bounds().center());
    if (!rub.spots.empty()) offers.add(std::move(rub));
}

void RayCastCount::finish() {
    GameManager& state = GameManager::Instance();
    find("ColliderContainer").destroy();
    find(mould_of(state.shape_name).cake).destroy();
    for (stage::StageObject* dab : std::vector(find("GameObject").children())) dab->destroy();
    state.Raycast += 1;
    auto* scene = stage().find_component<CreamSpreading>();
    if (!scene) throw std::logic_error("no controller in this scene takes the finished cream");
    scene->cream_complete();
}

void RayCastCount::needs(stage::SceneNeeds& needs) { needs.object("GameObject", "the finished cream (the dabs)"); }

}  // namespace game
