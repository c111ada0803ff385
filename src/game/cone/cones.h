#pragma once

#include <array>
#include <string>
#include <string_view>

#include "stage/math.h"

namespace game {

// The art names a cone's pictures after the cone: its filled front "cone-1 1" and its back rim
// "cone-1-back". A cone the table lacks (a scene file's mistake) still gets them by this rule.
std::string cone_front(std::string_view cone);
std::string cone_back(std::string_view cone);

// One of the seven cones, with everything the cone scenes need of it. The child picks one in the
// ice cream machine's row; GameManager's cone keeps its name for the decorating scene.
struct Cone {
    std::string_view name;  // the sprite its button in the row shows, and GameManager's cone
    // Where it stands in the machine (local to the holder that lowers it), so that its lip meets
    // the ice cream under the nozzle.
    stage::Vec2 machine_place;
    // Where it stands in the decorating scene (local), so that its rim meets the ice cream, which
    // stays where it is.
    stage::Vec2 decorating_place;

    std::string front() const { return cone_front(name); }
    std::string back() const { return cone_back(name); }
};

inline constexpr std::array<Cone, 7> cones = {{
    {"cone-1", {0.027f, 0.05f}, {0, -1.57f}},
    {"cone-2", {0.027f, -0.08f}, {-0.009f, -1.65f}},
    {"cone-3", {0.027f, -0.24f}, {-0.011f, -2.161f}},
    {"cone-4", {0.027f, 0.1f}, {-0.03f, -1.26f}},
    {"cone-5", {0.027f, -0.05f}, {0.005f, -1.658f}},
    {"cone-6", {0.027f, 0.07f}, {-0.002f, -1.413f}},
    {"cone-7", {0.027f, -0.29f}, {0, -2.314f}},
}};

// The cone of that name; throws UnknownChoice naming it for any other name.
const Cone& cone_of(std::string_view cone);
// The cone of that name, or none: the scenes keep their own cone for a name the table lacks
// (the decorating scene played on its own has none chosen).
const Cone* find_cone(std::string_view cone);

// One of the five flavours. The child picks one in the ice cream machine's panel; GameManager's
// flavour keeps its name, which is also the scoop's sprite in the decorating scene.
struct Flavour {
    std::string_view name;        // the sprite its button in the panel shows, and GameManager's flavour
    std::string_view in_machine;  // the ice cream as it swirls out of the machine
};

inline constexpr std::array<Flavour, 5> flavours = {{
    {"flavour-1", "flavour-1-copy"},
    {"flavour-2", "flavour-2-copy"},
    {"flavour-3", "flavour-3-copy"},
    {"flavour-4", "flavour-4-copy"},
    {"flavour-5", "flavour-5-copy"},
}};

// The flavour of that name; throws UnknownChoice naming it for any other name.
const Flavour& flavour_of(std::string_view flavour);
const Flavour* find_flavour(std::string_view flavour);

}  // namespace game
