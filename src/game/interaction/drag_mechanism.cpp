#include "game/interaction/drag_mechanism.h"

#include "game/interaction/drag_host.h"
#include "stage/stage.h"

namespace game {
namespace {

bool matches(const std::string& object, const std::string& sprite, const stage::StageObject& o) {
    if (o.name() != object) return false;
    return sprite.empty() || (o.has_sprite() && o.sprite().sprite == sprite);
}

}  // namespace

void DragMechanism::start() {
    if (rules_.multi_touch_off) stage().input().multi_touch = false;
}

stage::Vec3 DragMechanism::pointer_world() const {
    const stage::Vec2 w = stage().camera().screen_to_world(stage().input().pointer_screen);
    return {w.x, w.y, screenPoint.z};
}

void DragMechanism::on_pointer_down() {
    const stage::Vec3 p = owner().position();
    const stage::Vec3 w = pointer_world();
    offset = p - w;
    stage().input().cursor_visible = true;
    pos = p;
    play_sound("Pick_Sound");
    apply_holds(true);
    ActionDownEvent.raise();
}

void DragMechanism::on_drag() {
    const stage::Vec3 n = pointer_world() + offset;
    owner().set_position(n);

    for (const ConfineRule& rule : rules_.confined)
        if (rule.object == owner().name()) confine(rule, n);

    for (const DropRule& rule : rules_.drops) {
        if (!matches(rule.object, rule.sprite, owner()) || !strictly_inside(rule.target, n)) continue;
        accept(rule);
        // The component is on its way out: one drop is all it takes.
        break;
    }

    ActionMoveEvent.raise();
}

void DragMechanism::on_pointer_up() {
    stage().input().cursor_visible = true;
    owner().set_position(pos);
    play_sound("Leave_Sound");
    apply_holds(false);
    ActionUpEvent.raise();
}

void DragMechanism::apply_holds(bool pressed) {
    for (const HoldRule& rule : rules_.holds) {
        if (!matches(rule.object, rule.sprite, owner())) continue;
        if (rule.pulse) {
            DragHost& host = find_drag_host(stage(), rule.controller);
            if (pressed) host.Scalebuttoneffectdestroy(owner());
            else host.Scalebuttoneffect(owner());
        }
        if (const auto order = pressed ? rule.press_order : rule.release_order) owner().sprite().order = *order;
        if (!rule.indication.empty()) find(rule.indication).sprite().visible = pressed;
        if (!rule.indication_field.empty()) {
            DragHost& host = find_drag_host(stage(), rule.controller);
            stage::StageObject* target = host.object_field(rule.indication_field);
            if (!target)
                throw std::logic_error("\"" + rule.controller + "\" has no object field \"" + rule.indication_field + "\"");
            target->set_active(pressed);
        }
        if (!rule.sound.empty()) {
            if (pressed) play_sound(rule.sound);
            else stop_sound(rule.sound);
        }
    }
}

void DragMechanism::confine(const ConfineRule& rule, stage::Vec3 at) {
    DragHost& host = find_drag_host(stage(), rule.controller);
    bool* inside = host.flag(rule.flag);
    if (!inside) throw std::logic_error("\"" + rule.controller + "\" has no flag \"" + rule.flag + "\"");
    *inside = rule.zone.min.x < at.x && at.x < rule.zone.max.x && rule.zone.min.y < at.y && at.y < rule.zone.max.y;

    stage::Vec3 p = at;
    if (p.x < rule.min_x) p = {rule.min_x, p.y, 0};
    if (p.x > rule.max_x) p = {rule.max_x, p.y, 0};
    if (p.y < rule.min_y) p = {p.x, rule.min_y, 0};
    owner().set_position(p);
}

// Strict on all four sides: a position on an edge is not inside. The target is looked up again
// for every comparison, as its bounds may be read while it moves.
bool DragMechanism::strictly_inside(const std::string& target, stage::Vec3 at) const {
    auto bounds = [&] { return find(target).renderer_bounds(); };
    return bounds().min.x < at.x && at.x < bounds().max.x && bounds().min.y < at.y && at.y < bounds().max.y;
}

void DragMechanism::accept(const DropRule& rule) {
    DragHost& host = find_drag_host(stage(), rule.controller);
    switch (rule.kind) {
        case AcceptKind::Place: {
            host.dragdestroy(owner());
            owner().set_active(false);
            find(rule.target).sprite().sprite = rule.placed_sprite;
            int* ing = host.counter("ing");
            if (!ing) throw std::logic_error("\"" + rule.controller + "\" has no counter \"ing\"");
            ++*ing;
            play_sound("Position_Sound");
            break;
        }
        case AcceptKind::HandOver:
            host.dragdestroy(owner());
            find(rule.target).set_active(false);
            host.call_handler(rule.handler);
            break;
        case AcceptKind::Knife:
            host.dragdestroy(owner());
            find(rule.target).sprite().visible = false;
            for (const auto& [fruit, handler] : rule.board)
                if (stage::StageObject* o = stage().find_any(fruit); o && o->active()) host.call_handler(handler);
            break;
    }
}

}  // namespace game
