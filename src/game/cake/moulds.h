#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "stage/math.h"

namespace game {

// One of the five cake moulds, with everything the cake scenes need of it. The child picks one
// in the moulding scene; shape_name keeps its name ("Shape1" ... "Shape5") for the scenes after.
struct Mould {
    std::string_view name;     // the mould's button in the row, its empty sprite, and shape_name
    std::string_view mixture;  // the batter poured into it
    std::string_view front;    // its front rim, drawn over the batter
    // The cake baked in it: its sprite in the oven, and the plain cake of the decorating scene,
    // which the cream is rubbed onto.
    std::string_view cake;
    // Where taps place a candy, fruit piece or sprinkles: the box of "Panel_Object" over the cake.
    stage::Vec2 tap_size, tap_center;
    // Where the candle stands on "Candle_Holder": the round cake's top is higher.
    stage::Vec3 candle_place;
    // Where a tap bites the cake in the tasting scene: left, right, top and bottom edges.
    float bite_left, bite_right, bite_top, bite_bottom;

    // The cake's cover in the chosen cream: the mould's name, "_" and the cream button's name.
    std::string cream_cover(std::string_view cream_button) const;
};

inline constexpr std::array<Mould, 5> moulds = {{
    {"Shape1", "Shape1_mixxing-1", "Shape1_Front", "Shape1_Cake", {2.41f, 1.67f}, {-0.1f, -0.3f}, {0, 1.635f, 0},
     -1.7f, 1.7f, -0.1f, -2.55f},
    {"Shape2", "Shape2_mixxing-1", "Shape2_Front", "Shape2_Cake", {3.01f, 1.38f}, {-0.1f, -0.3f}, {0, 1.42f, 0},
     -1.91f, 1.92f, -0.16f, -2.57f},
    {"Shape3", "Shape3_mixxing-1", "Shape3_Front", "Shape3_Cake", {1.79f, 2.41f}, {-0.1f, -0.27f}, {0, 1.42f, 0},
     -1.71f, 1.69f, 0.15f, -2.69f},
    {"Shape4", "Shape4_mixxing-1", "Shape4_Front", "Shape4_Cake", {3.24f, 2.1f}, {-0.1f, -0.12f}, {0, 1.42f, 0},
     -1.91f, 1.94f, -0.01f, -2.77f},
    {"Shape5", "Shape5_mixxing-1", "Shape5_Front", "Shape5_Cake", {2.38f, 2.52f}, {-0.1f, -0.29f}, {0, 1.42f, 0},
     -1.75f, 1.84f, 0.13f, -2.8f},
}};

// The mould of that name; throws UnknownChoice naming it for any other name.
const Mould& mould_of(std::string_view shape_name);
// The mould of that name, or none: a cake scene reached before any mould was chosen (played on
// its own, or in a picture) keeps the look its scene file gives it.
const Mould* find_mould(std::string_view shape_name);
// The mould's place in the table, 0 for "Shape1": the decorating scene's objects of each mould
// are set in that order.
std::size_t index_of(const Mould& mould);

}  // namespace game
