#pragma once

#include <string_view>

#include "game/frame/scene_flow.h"

namespace game {

struct DragRules;

// The controller side of a drag: a cooking-scene controller whose objects carry its scene's
// drag component. The drag rules find it by its class when they need it and call its members
// through typed hooks, and the pulse operations it inherits.
class DragHost : public CookingController {
public:
    // Attaches a new drag component of the scene's kind.
    void drag(stage::StageObject& Givenobject);
    // Removes the object's drag component of the scene's kind at the end of the frame: the
    // running step goes on to its end, and no pointer callback reaches the component after it.
    void dragdestroy(stage::StageObject& Givenobject);

    // The objects and sprites the rules of the scene's drag kind name for this controller, and
    // the controller fields they read, so that the scene check finds a mistyped one.
    void needs(stage::SceneNeeds& needs) override;

protected:
    // The component type name of the scene's drag component ("Drag", "Drag3", ...) and its rules.
    virtual std::string_view drag_type() const = 0;
    virtual const DragRules& drag_rules() const = 0;
};

}  // namespace game
