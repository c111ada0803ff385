/*
 * Carries a dragged object from press to release, driven by the tables in rules_. A press stores
 * the grip and the starting place and applies the matching hold rules; a drag step moves the
 * object, confines it and then tests the drops; a release puts it back and applies the release
 * side of the holds. An accepted drop has the controller remove this component, so no release step
 * follows it. The pointer steps look up a rule's controller anew each time and throw when the
 * scene has none. offers and rule_needs read the same tables to report what they name.
 */
#include "game/interaction/drag_mechanism.h"

#include <algorithm>
#include <stdexcept>

#include "game/interaction/drag_host.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {
namespace {

// The sprite is read live, so one object can match different rules as its picture changes. An
// object without a sprite matches only rules that leave the sprite empty.
bool matches(const std::string& object, const std::string& sprite, const stage::StageObject& o) {
    if (o.name() != object) return false;
    return sprite.empty() || (o.has_sprite() && o.sprite().sprite == sprite);
}

// The host must not be empty here, as its find hook is called without a check. A rule that uses a
// controller therefore has to name one.
DragHost& controller(stage::Stage& stage, const HostRef& host) {
    if (DragHost* found = host.find(stage)) return *found;
    throw std::runtime_error("no \"" + std::string(host.type_name) + "\" in scene \"" + stage.scene_name() + "\"");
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
    holding_ = true;
    const stage::Vec3 p = owner().position();
    const stage::Vec3 w = pointer_world();
    // An object at (3, 2) gripped at (2.5, 2) gets the offset (0.5, 0), so moving the pointer to
    // (4, 1) puts it at (4.5, 1) instead of jumping to the pointer. The offset also carries the
    // object's z, which keeps its depth during the drag.
    offset = p - w;
    stage().input().cursor_visible = true;
    pos = p;
    play_sound("Pick_Sound");
    apply_holds(true);
    ActionDownEvent.raise();
}

void DragMechanism::on_drag() {
    if (!holding_) return;
    const stage::Vec3 n = pointer_world() + offset;
    owner().set_position(n);

    for (const ConfineRule& rule : rules_.confined)
        if (rule.object == owner().name()) confine(rule, n);

    // The first rule that matches wins, so table order decides between overlapping targets. The
    // test uses n, where the pointer has taken the object, even if confine has just pushed it back
    // from there.
    for (const DropRule& rule : rules_.drops) {
        if (!matches(rule.object, rule.sprite, owner()) || !strictly_inside(rule.target, n)) continue;
        accept(rule);
        // The component is on its way out: one drop is all it takes.
        break;
    }

    ActionMoveEvent.raise();
}

void DragMechanism::on_pointer_up() {
    // The grip is cleared as it is tested, so a release without a press taken by this component
    // moves nothing, plays nothing and raises no event.
    if (!std::exchange(holding_, false)) return;
    stage().input().cursor_visible = true;
    owner().set_position(pos);
    play_sound("Leave_Sound");
    apply_holds(false);
    ActionUpEvent.raise();
}

void DragMechanism::offers(stage::Offers& offers) const {
    for (const ConfineRule& rule : rules_.confined)
        if (rule.object == owner().name())
            offers.add({.kind = stage::Offer::Kind::Steer, .object = &owner(), .area = rule.zone});
    // A target the press itself brings out (a hold rule's field) counts as shown.
    std::vector<const stage::StageObject*> shown_on_press;
    // Only looks up what a press would activate and activates nothing. A missing controller is
    // passed over here, while the press itself would throw.
    for (const HoldRule& rule : rules_.holds)
        if (rule.field && matches(rule.object, rule.sprite, owner()))
            if (DragHost* host = rule.host.find(stage()))
                if (stage::StageObject* o = rule.field(*host)) shown_on_press.push_back(o);
    stage::Offer drop{.kind = stage::Offer::Kind::Drag, .object = &owner()};
    for (const DropRule& rule : rules_.drops) {
        if (!matches(rule.object, rule.sprite, owner())) continue;
        stage::StageObject* target = stage().find_any(rule.target);
        if (!target || !target->has_sprite()) continue;
        // find_any can return an inactive target, which counts only if the press would bring it
        // out.
        if (target->active() || std::find(shown_on_press.begin(), shown_on_press.end(), target) != shown_on_press.end())
            drop.targets.push_back(target);
    }
    if (!drop.targets.empty()) offers.add(std::move(drop));
}

// Rules are matched again on release, against the sprite shown by then. When several matching
// rules set the same thing, the last one in the table stands.
void DragMechanism::apply_holds(bool pressed) {
    for (const HoldRule& rule : rules_.holds) {
        if (!matches(rule.object, rule.sprite, owner())) continue;
        if (rule.pulse) {
            DragHost& host = controller(stage(), rule.host);
            // A press stops the pulse; a release starts it again unless the rule says Off, in
            // which case it is stopped once more.
            if (pressed || rule.release_pulse == Pulse::Off) host.Scalebuttoneffectdestroy(owner());
            else host.Scalebuttoneffect(owner());
        }
        // An order the rule leaves unset keeps the current one. With press_order 10 and
        // release_order 3 the object is drawn at 10 while held and at 3 afterwards.
        if (const auto order = pressed ? rule.press_order : rule.release_order) owner().sprite().order = *order;
        if (!rule.indication.empty()) find(rule.indication).sprite().visible = pressed;
        if (rule.field) {
            stage::StageObject* target = rule.field(controller(stage(), rule.host));
            if (!target) throw std::runtime_error("\"" + std::string(rule.host.type_name) + "\" has no object in the field the rule for \"" + rule.object + "\" reads");
            target->set_active(pressed);
        }
        if (!rule.sound.empty()) {
            if (pressed) play_sound(rule.sound);
            else stop_sound(rule.sound);
        }
    }
}

void DragMechanism::confine(const ConfineRule& rule, stage::Vec3 at) {
    // The hook returns a reference, so this writes the controller's own flag. It is worked out
    // from the position before the limits push it back.
    bool& inside = rule.flag(controller(stage(), rule.host));
    inside = rule.zone.min.x < at.x && at.x < rule.zone.max.x && rule.zone.min.y < at.y && at.y < rule.zone.max.y;

    stage::Vec3 p = at;
    // With min_x -2, max_x 2 and min_y 0, the position (-3, -1, 5) becomes (-2, -1, 0) and then
    // (-2, 0, 0). There is no upper limit on y. The next drag step starts from the pointer again,
    // so pushes do not add up.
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

// The controller is looked up before the switch changes anything. The component lives on until the
// end of the frame, so owner() and find still work after dragdestroy. The release side of the
// holds is not applied, so what the press changed stays unless the branch or a drop handler
// changes it.
void DragMechanism::accept(const DropRule& rule) {
    DragHost& host = controller(stage(), rule.host);
    switch (rule.kind) {
        case AcceptKind::Place:
            host.dragdestroy(owner());
            owner().set_active(false);
            find(rule.target).sprite().sprite = rule.placed_sprite;
            ++rule.counter(host);
            play_sound("Position_Sound");
            break;
        case AcceptKind::HandOver:
            host.dragdestroy(owner());
            find(rule.target).set_active(false);
            // Runs after the target has been switched off, so whatever the handler does to the
            // target stands.
            rule.on_drop(host);
            break;
        case AcceptKind::Knife:
            host.dragdestroy(owner());
            find(rule.target).sprite().visible = false;
            // Each fruit is checked just before its own call, so a handler that shows or hides a
            // later fruit decides whether that one is called. An empty field is skipped.
            for (const BoardFruit& f : rule.board)
                if (stage::StageObject* fruit = f.fruit(host); fruit && fruit->active()) f.on_drop(host);
            break;
    }
}

void rule_needs(const DragRules& rules, std::string_view drag_type, DragHost& host, stage::SceneNeeds& needs) {
    const std::string who = "the drag rules of \"" + std::string(drag_type) + "\"";
    auto serves = [&](const HostRef& h) { return h.empty() || h.is(host); };
    // The text tells where a name comes from: for "Drag", rule "Flour" and role "target" it reads:
    // the drag rules of "Drag" for "Flour" (target).
    auto object = [&](const std::string& name, const std::string& rule, const char* role) {
        needs.object(name, who + " for \"" + rule + "\" (" + role + ")");
    };
    auto sprite = [&](const std::string& name, const std::string& rule, const char* role) {
        if (!name.empty()) needs.sprite(name, who + " for \"" + rule + "\" (" + role + ")");
    };
    bool any = false;
    for (const HoldRule& r : rules.holds) {
        if (!serves(r.host)) continue;
        any = true;
        object(r.object, r.object, "dragged object");
        sprite(r.sprite, r.object, "sprite it shows");
        if (!r.indication.empty()) object(r.indication, r.object, "indication");
        if (!r.sound.empty()) object(r.sound, r.object, "sound held");
        if (r.field) needs.field(r.field(host), who + " for \"" + r.object + "\" (controller field)");
    }
    for (const ConfineRule& r : rules.confined) {
        if (!serves(r.host)) continue;
        any = true;
        object(r.object, r.object, "dragged object");
    }
    for (const DropRule& r : rules.drops) {
        if (!serves(r.host)) continue;
        any = true;
        object(r.object, r.object, "dragged object");
        sprite(r.sprite, r.object, "sprite it shows");
        object(r.target, r.object, "target");
        sprite(r.placed_sprite, r.object, "placed sprite");
        if (r.kind == AcceptKind::Place) object("Position_Sound", r.object, "sound of a place");
        for (const BoardFruit& f : r.board) needs.field(f.fruit(host), who + " for \"" + r.object + "\" (board fruit)");
    }
    // Without a rule for this controller the press and return sounds are not asked for either.
    if (!any) return;
    needs.object("Pick_Sound", who + " (sound of a press)");
    needs.object("Leave_Sound", who + " (sound of a return)");
}

}  // namespace game
