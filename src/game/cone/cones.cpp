/*
 * Cone picture names are made by appending to whatever name is given, without a table check, so
 * "cone-9" yields "cone-9 1"; the lookups search the header's fixed cone and flavour tables by
 * name.
 */
#include "game/cone/cones.h"

#include "game/frame/choices.h"

namespace game {

std::string cone_front(std::string_view cone) { return std::string(cone) + " 1"; }

std::string cone_back(std::string_view cone) { return std::string(cone) + "-back"; }

const Cone* find_cone(std::string_view cone) { return find_choice<Cone>(cones, cone); }

const Cone& cone_of(std::string_view cone) { return choice_of<Cone>(cones, "cone", cone); }

const Flavour* find_flavour(std::string_view flavour) { return find_choice<Flavour>(flavours, flavour); }

const Flavour& flavour_of(std::string_view flavour) { return choice_of<Flavour>(flavours, "flavour", flavour); }

}  // namespace game
