/*
 * Holds the shared game state in one instance built on first use, and lets scripts read and write
 * its fields by name, as text. Reading and writing each keep their own list of names, so a new
 * field has to be added to both. object_name is stored in GetName but goes through the same two
 * functions.
 */
#include "game/frame/game_manager.h"

#include <charconv>

#include "game/frame/get_name.h"

namespace game {

std::optional<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
    // Key is private to the class, so outside code cannot name it to build a second instance.
    if (!instance) instance.emplace(Key{});
    return *instance;
}

std::optional<std::string> state_field(std::string_view name) {
    const GameManager& g = GameManager::Instance();
    if (name == "shape_name") return g.shape_name;
    if (name == "Raycast") return std::to_string(g.Raycast);
    if (name == "CountRay") return std::to_string(g.CountRay);
    if (name == "eat") return std::to_string(g.eat);
    if (name == "fruit") return std::to_string(g.fruit);
    if (name == "cone") return g.cone;
    if (name == "flavour") return g.flavour;
    if (name == "scene_manage") return std::to_string(g.scene_manage);
    if (name == "object_name") return GetName::object_name;
    return std::nullopt;
}

bool set_state_field(std::string_view name, const std::string& value) {
    GameManager& g = GameManager::Instance();
    for (auto [field, text] : {std::pair{"shape_name", &g.shape_name}, std::pair{"cone", &g.cone},
                               std::pair{"flavour", &g.flavour}, std::pair{"object_name", &GetName::object_name}})
        if (name == field) {
            *text = value;
            return true;
        }
    for (auto [field, number] : {std::pair{"Raycast", &g.Raycast}, std::pair{"CountRay", &g.CountRay},
                                 std::pair{"eat", &g.eat}, std::pair{"fruit", &g.fruit},
                                 std::pair{"scene_manage", &g.scene_manage}})
        if (name == field) {
            int n = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole text has to be a number that fits an int: "12" is stored, while "", "12a"
            // and "99999999999" return false and leave the field as it was.
            if (error != std::errc{} || end != value.data() + value.size()) return false;
            *number = n;
            return true;
        }
    return false;
}

}  // namespace game
