/*
 * Looks moulds up by name in the shared table and builds their cream sprite names.
 */
#include "game/cake/moulds.h"

#include "game/frame/choices.h"

namespace game {

std::string Mould::cream_cover(std::string_view cream_button) const {
    return std::string(name) + "_" + std::string(cream_button);
}

const Mould* find_mould(std::string_view shape_name) { return find_choice<Mould>(moulds, shape_name); }

const Mould& mould_of(std::string_view shape_name) { return choice_of<Mould>(moulds, "mould", shape_name); }

// Counts the distance from the table's first entry, so the mould must be an element of moulds, not
// a copy.
std::size_t index_of(const Mould& mould) { return static_cast<std::size_t>(&mould - moulds.data()); }

}  // namespace game
