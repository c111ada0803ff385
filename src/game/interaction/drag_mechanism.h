#pragma once

#include <string>
#include <string_view>

#include "game/interaction/drag_event.h"
#include "game/interaction/drag_rules.h"
#include "stage/component.h"

namespace stage {
class SceneNeeds;
}

namespace game {

class DragHost;

// The one drag-and-drop mechanism of every drag component: the object keeps its grip offset
// while it follows the pointer, is tested against its drop target on every drag step and
// accepted there and then, or goes back to where it was picked up when the pointer lets go.
// The component kinds differ only in the rules they carry.
class DragMechanism : public stage::Component {
public:
    void start() override;
    void on_pointer_down() override;
    void on_drag() override;
    void on_pointer_up() override;
    // Each drop target the rules name for the object as it shows now, and the zone it is
    // steered in where a rule confines it.
    void offers(stage::Offers& offers) const override;

    const DragRules& rules() const { return rules_; }

    // Raised at the end of every press, drag step (the accepting one too) and release.
    DragEvent ActionDownEvent;
    DragEvent ActionMoveEvent;
    DragEvent ActionUpEvent;

protected:
    explicit DragMechanism(const DragRules& rules) : rules_(rules) {}

private:
    stage::Vec3 pointer_world() const;
    void apply_holds(bool pressed);
    void confine(const ConfineRule& rule, stage::Vec3 at);
    bool strictly_inside(const std::string& target, stage::Vec3 at) const;
    void accept(const DropRule& rule);

    const DragRules& rules_;
    stage::Vec3 screenPoint;  // the pointer is turned into a world point at this depth: 0
    stage::Vec3 offset;       // object minus pointer at press: the grip
    stage::Vec3 pos;          // where the object was picked up
    // A component attached while its object is already held (a door opening under a finger)
    // sat out that press: it has no grip and no place to go back to, so it waits for the next.
    bool holding_ = false;
};

// Tells the scene check what the rules name for one of their controllers: every rule that
// works for `host`'s class, and the rules that need no controller.
void rule_needs(const DragRules& rules, std::string_view drag_type, DragHost& host, stage::SceneNeeds& needs);

}  // namespace game
