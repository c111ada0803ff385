/*
 * Creates the shared game state on first use and reads its fields by name as text, along with the
 * last pressed name kept by GetName.
 */
#include "game/frame/game_manager.h"

#include "game/frame/get_name.h"

namespace game {

std::optional<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
    // Key is private, so outside code cannot name it to build a second instance, while emplace
    // still finds a public constructor.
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

}  // namespace game
