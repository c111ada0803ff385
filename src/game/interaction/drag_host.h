#pragma once

#include <string>
#include <string_view>

#include "game/frame/scene_flow.h"

namespace game {

// The controller side of a drag: a cooking-scene controller whose objects carry its scene's
// drag component. The drag rules find it by its type name when they need it and call the
// operations below, the pulse on and off, and its handlers by name (the drop handlers,
// `milk_drag` and the like, are declared with its tap handlers).
class DragHost : public CookingController {
public:
    // Attaches a new drag component of the scene's kind.
    void drag(stage::StageObject& Givenobject);
    // Removes the object's drag component of the scene's kind at the end of the frame: the
    // running step goes on to its end, and no pointer callback reaches the component after it.
    void dragdestroy(stage::StageObject& Givenobject);

    // Controller state the rules name; nullptr when the controller has none of that name.
    virtual int* counter(std::string_view name);
    virtual bool* flag(std::string_view name);
    virtual stage::StageObject* object_field(std::string_view name);

    // Runs the handler of that name as a tap on a button bound to it would.
    void call_handler(const std::string& name);

protected:
    // The component type name of the scene's drag component ("Drag", "Drag3", ...).
    virtual std::string_view drag_type() const = 0;
};

// The scene's first component of that type, as a drag controller. Throws when there is none.
DragHost& find_drag_host(stage::Stage& stage, std::string_view controller);

}  // namespace game
