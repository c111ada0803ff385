#include "game/kitchen/panel_carry.h"

#include "game/kitchen/selection_panels.h"
#include "game/kitchen/tap_placing.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

// Above everything of the scene but the pause menu and the dialogs: it comes out of its panel.
constexpr int carried_order = 21;
// Outside a list, a finger this far from where it went down carries the item.
constexpr float pull_distance = 0.3f;
constexpr float fly_back_seconds = 0.3f;

stage::StageObject* list_of(stage::StageObject& item) {
    for (stage::StageObject* o = item.parent(); o; o = o->parent())
        if (o->has_scroll()) return o;
    return nullptr;
}

// What the item shows in its slot: its first child with a picture, else itself.
const stage::StageObject& look_of(const stage::StageObject& item) {
    for (const stage::StageObject* c : item.children())
        if (c->has_sprite()) return *c;
    return item;
}

}  // namespace

stage::Vec2 PanelCarry::pointer() const { return stage().camera().screen_to_world(stage().input().pointer_screen); }

void PanelCarry::on_pointer_down() {
    if (ghost_) ghost_->destroy();
    ghost_ = nullptr;
    pressed_at_ = pointer();
    view_ = list_of(owner());
    view_offset_ = view_ ? view_->scroll().offset : 0;
}

// Out of the band of its list, up or down (sideways the list slides), or, outside a list, a
// little way from where the finger went down.
bool PanelCarry::pulled_out(stage::Vec2 at) const {
    if (const auto clip = stage::Stage::scroll_frame(owner()).clip) return at.y < clip->min.y || at.y > clip->max.y;
    const stage::Vec2 d = at - pressed_at_;
    return d.x * d.x + d.y * d.y > pull_distance * pull_distance;
}

void PanelCarry::lift() {
    stage().claim_press();
    // The list stays where the finger found it, however it went out of the band.
    if (view_) view_->scroll().offset = view_offset_;

    const stage::StageObject& look = look_of(owner());
    // It hangs on the panel, outside the list's window: it goes when the panel goes.
    stage::StageObject* panel = view_ ? view_->parent() : owner().parent();
    ghost_ = &stage().create(owner().name() + "_Carried", panel);
    stage::SpriteRenderer& picture = ghost_->add_sprite(look.sprite().sprite);
    picture.order = carried_order;
    picture.flip_x = look.sprite().flip_x;
    const stage::Vec3 scale = look.world_scale(), held = panel ? panel->world_scale() : stage::Vec3{1, 1, 1};
    ghost_->set_scale({scale.x / held.x, scale.y / held.y, scale.z / held.z});
    ghost_->set_rotation(look.rotation());
    ghost_->set_position(look.position());
    look_middle_ = ghost_->renderer_bounds().center() - look.position().xy();
    play_sound("Pick_Sound");
}

void PanelCarry::on_drag() {
    const stage::Vec2 at = pointer();
    if (!ghost_) {
        if (!owner().has_button() || !owner().button().enabled || !pulled_out(at)) return;
        lift();
    }
    if (view_) view_->scroll().offset = view_offset_;
    const stage::Vec2 to = at - look_middle_;
    ghost_->set_position({to.x, to.y, 0});
}

void PanelCarry::on_pointer_up() {
    if (!ghost_) return;
    stage::StageObject& ghost = *ghost_;
    ghost_ = nullptr;

    const TapPlacing* dish = stage().find_component<TapPlacing>();
    SelectionPanels* scene = stage().find_component<SelectionPanels>();
    if (dish && scene && dish->drop_area().contains(pointer())) {
        ghost.destroy();
        scene->carried(owner());
        return;
    }
    play_sound("Leave_Sound");
    start_routine(fly_back(ghost));
}

stage::TimedRoutine PanelCarry::fly_back(stage::StageObject& ghost) {
    const stage::StageObject& look = look_of(owner());
    stage::Vec3 home = look.position();
    home.x -= stage::Stage::scroll_frame(look).shift;
    move_to(ghost, home, fly_back_seconds);
    co_await wait(fly_back_seconds);

    ghost.destroy();
}

// The panel went away under the finger (it hides the look, which hangs on it, and the release
// never came here): the look goes once the panel is back.
void PanelCarry::update() {
    if (ghost_ && !stage().input().primary_held) {
        ghost_->destroy();
        ghost_ = nullptr;
    }
}

void PanelCarry::offers(stage::Offers& offers) const {
    if (!owner().has_button() || !owner().button().enabled) return;
    const TapPlacing* dish = stage().find_component<TapPlacing>();
    if (!dish || !stage().find_component<SelectionPanels>()) return;
    offers.add({.kind = stage::Offer::Kind::Carry, .object = &owner(), .area = dish->drop_area()});
}

void PanelCarry::needs(stage::SceneNeeds& needs) {
    needs.object("Pick_Sound", "a panel item carried (the sound of lifting it)");
    needs.object("Leave_Sound", "a panel item carried (the sound of a return)");
}

}  // namespace game
