#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/math.h"

namespace game {

// The rules one drag component carries for its scene's objects, chosen by the dragged object's
// name (and, where a rule names one, by the sprite the object shows at that moment). Every rule
// names the controller it calls on by its component type, since one component may serve two
// scenes.

// What a press changes besides the common steps, undone by a release that was not accepted.
// Every hold rule that matches applies, in table order.
struct HoldRule {
    std::string object{};
    std::string sprite{};              // empty: whatever the object shows
    std::string controller{};          // needed when pulse is set or a field is named
    std::optional<int> press_order{};  // draw order while held
    std::optional<int> release_order{};
    bool pulse = false;              // pulse off on press, on again on release
    std::string indication{};          // renderer shown on press, hidden on release
    std::string indication_field{};    // controller field whose object is activated, then deactivated
    std::string sound{};               // cue that plays while the object is held
};

enum class AcceptKind {
    // The ingredient vanishes into its place: the target shows the placed sprite, `ing` counts it.
    Place,
    // The target goes away and the controller's drop handler carries the scene on.
    HandOver,
    // The mark's renderer hides and each fruit shown on the board gets its drop handler called.
    Knife,
};

// Accepted in the first drag step in which the object's position lies strictly inside the
// renderer bounds of `target`.
struct DropRule {
    std::string object{};
    std::string sprite{};  // empty: whatever the object shows
    std::string target{};
    std::string controller{};
    AcceptKind kind = AcceptKind::Place;
    std::string placed_sprite{};  // Place
    std::string handler{};        // HandOver
    // Knife: (board object, its drop handler), tested in this order; active ones are called.
    std::vector<std::pair<std::string, std::string>> board{};
};

// An object dragged inside limits and never accepted (the blender over the bowl). After the
// object has followed the pointer, the controller's `flag` is set to whether its position lies
// strictly inside `zone`; then the position is pushed back to x >= min_x, x <= max_x and
// y >= min_y, in that order, each push also setting z to 0.
struct ConfineRule {
    std::string object{};
    std::string controller{};
    std::string flag{};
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
