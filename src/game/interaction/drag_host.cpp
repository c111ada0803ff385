/*
 * Gives a controller the calls that attach and remove drag components on scene objects, matched by
 * the type name its subclass returns from drag_type().
 */
#include "game/interaction/drag_host.h"

#include <stdexcept>
#include <string>

#include "game/interaction/drag_mechanism.h"
#include "stage/stage.h"

namespace game {

void DragHost::drag(stage::StageObject& Givenobject) {
    const std::string type(drag_type());
    auto component = stage().registry().create(type);
    if (!component) throw std::logic_error("no component \"" + type + "\" is registered");
    Givenobject.add_component(std::move(component));
}

void DragHost::dragdestroy(stage::StageObject& Givenobject) {
    // Components already pending removal are skipped, so a repeated call in the same frame does
    // not remove one twice.
    for (const auto& c : Givenobject.components())
        if (!c->removal_pending() && c->type_name() == drag_type()) {
            Givenobject.remove_component(*c);
            return;
        }
}

void DragHost::needs(stage::SceneNeeds& needs) { rule_needs(drag_rules(), drag_type(), *this, needs); }

}  // namespace game
