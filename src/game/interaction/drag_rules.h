#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/math.h"

namespace stage {
class Component;
class Stage;
class StageObject;
}  // namespace stage

namespace game {

class DragHost;

// The rules one drag component carries for its scene's objects, chosen by the dragged object's
// name (and, where a rule names one, by the sprite the object shows at that moment). The rules
// reach their controller through typed hooks made from the controller's own members (see
// RulesFor in typed_rules.h), so a mistyped counter, flag, field or drop handler does not
// compile; what stays a name (objects, sprites) is checked when the scene loads.

// The controller class a rule works for, found in the running scene when the rule runs. One drag
// component may serve two scenes, so every rule that calls a controller names its own.
struct HostRef {
    std::string_view type_name{};
    DragHost* (*find)(stage::Stage& stage) = nullptr;  // the scene's one controller of the class
    bool (*is)(const stage::Component& c) = nullptr;   // whether a controller is of the class
    bool empty() const { return find == nullptr; }
};

using Handler = std::function<void(DragHost&)>;
using ObjectField = std::function<stage::StageObject*&(DragHost&)>;
using Counter = std::function<int&(DragHost&)>;
using Flag = std::function<bool&(DragHost&)>;

enum class Pulse { On, Off };

// What a press changes besides the common steps, undone by a release that was not accepted.
// Every hold rule that matches applies, in table order.
struct HoldRule {
    std::string object{};
    std::string sprite{};               // empty: whatever the object shows
    HostRef host{};                     // needed for the pulse and the field
    std::optional<int> press_order{};   // draw order while held
    std::optional<int> release_order{}; // draw order once let go
    bool pulse = false;                 // pulse off on press
    Pulse release_pulse = Pulse::On;    // with pulse: what a release that was not accepted does
    std::string indication{};           // renderer shown on press, hidden on release
    ObjectField field{};                // controller field whose object is activated, then deactivated
    std::string sound{};                // cue that plays while the object is held
};

enum class AcceptKind {
    // The ingredient vanishes into its place: the target shows the placed sprite, the counter counts it.
    Place,
    // The target goes away and the controller's drop handler carries the scene on.
    HandOver,
    // The mark's renderer hides and each fruit shown on the board gets its drop handler called.
    Knife,
};

// A fruit that may lie on the cutting board: the controller field that holds it, and its drop handler.
struct BoardFruit {
    ObjectField fruit;
    Handler on_drop;
};

// Accepted in the first drag step in which the object's position lies strictly inside the
// renderer bounds of `target`.
struct DropRule {
    std::string object{};
    std::string sprite{};  // empty: whatever the object shows
    std::string target{};
    HostRef host{};
    AcceptKind kind = AcceptKind::Place;
    std::string placed_sprite{};   // Place
    Counter counter{};             // Place
    Handler on_drop{};             // HandOver
    std::vector<BoardFruit> board{};  // Knife: tested in this order; the active ones are called
};

// An object dragged inside limits and never accepted (the blender over the bowl). After the
// object has followed the pointer, the controller's flag is set to whether its position lies
// strictly inside `zone`; then the position is pushed back to x >= min_x, x <= max_x and
// y >= min_y, in that order, each push also setting z to 0.
struct ConfineRule {
    std::string object{};
    HostRef host{};
    Flag flag{};
    stage::Bounds zone{};
    float min_x = 0, max_x = 0, min_y = 0;
};

struct DragRules {
    bool multi_touch_off = true;  // switched off for good when the component starts
    std::vector<HoldRule> holds;
    std::vector<ConfineRule> confined;
    std::vector<DropRule> drops;  // in the order they are tested
};

}  // namespace game
