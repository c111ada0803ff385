#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// One of the six fruits of the cone recipe. The child picks one in the fruit cutting scene;
// GameManager's fruit keeps its number for the ice cream machine, where it drops in. Both scenes
// set their board objects of the fruits in this order.
struct Fruit {
    int number;             // GameManager's fruit
    std::string_view name;  // the fruit as it lies in the cutting scene's choice
    std::string_view drop;  // the machine's particles that drop it in
};

inline constexpr std::array<Fruit, 6> fruits = {{
    {1, "Apple", "1"},
    {2, "Blueberry", "2"},
    {3, "Kiwi", "3"},
    {4, "Pineapple", "4"},
    {5, "Raspberry", "5"},
    {6, "Grapes", "6"},
}};

// The fruit of that number; throws UnknownChoice naming it for any other number.
const Fruit& fruit_of(int number);
// The fruit of that number, or none: the machine played on its own has no fruit chosen.
const Fruit* find_fruit(int number);
// The fruit's place in the table, 0 for the apple.
std::size_t index_of(const Fruit& fruit);

}  // namespace game
