#include "game/interaction/drag_host.h"

#include <stdexcept>

#include "stage/stage.h"

namespace game {

void DragHost::drag(stage::StageObject& Givenobject) {
    const std::string type(drag_type());
    auto component = stage().registry().create(type);
    if (!component) throw std::logic_error("no component \"" + type + "\" is registered");
    Givenobject.add_component(std::move(component));
}

void DragHost::dragdestroy(stage::StageObject& Givenobject) {
    for (const auto& c : Givenobject.components())
        if (!c->removal_pending() && c->type_name() == drag_type()) {
            Givenobject.remove_component(*c);
            return;
        }
}

int* DragHost::counter(std::string_view) { return nullptr; }
bool* DragHost::flag(std::string_view) { return nullptr; }
stage::StageObject* DragHost::object_field(std::string_view) { return nullptr; }

void DragHost::call_handler(const std::string& name) {
    stage::Handlers h;
    handlers(h);
    const auto* fn = h.find(name);
    if (!fn) throw std::logic_error("\"" + type_name() + "\" has no handler \"" + name + "\"");
    (*fn)();
}

DragHost& find_drag_host(stage::Stage& stage, std::string_view controller) {
    for (stage::StageObject* o : stage.objects()) {
        if (o->destroy_pending()) continue;
        for (const auto& c : o->components()) {
            if (c->removal_pending() || c->type_name() != controller) continue;
            if (auto* host = dynamic_cast<DragHost*>(c.get())) return *host;
            throw std::logic_error("\"" + std::string(controller) + "\" does not take drops");
        }
    }
    throw std::runtime_error("no \"" + std::string(controller) + "\" in scene \"" + stage.scene_name() + "\"");
}

}  // namespace game
