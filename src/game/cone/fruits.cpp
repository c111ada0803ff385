/*
 * Finds fruits in the fixed table by number, leaving a miss to the caller or throwing.
 */
#include "game/cone/fruits.h"

#include <string>

#include "game/frame/choices.h"

namespace game {

const Fruit* find_fruit(int number) {
    for (const Fruit& f : fruits)
        if (f.number == number) return &f;
    return nullptr;
}

const Fruit& fruit_of(int number) {
    if (const Fruit* f = find_fruit(number)) return *f;
    throw UnknownChoice("fruit", std::to_string(number));
}

// Pointer subtraction: the reference must be to the table's own element, not a copy.
std::size_t index_of(const Fruit& fruit) { return static_cast<std::size_t>(&fruit - fruits.data()); }

}  // namespace game
