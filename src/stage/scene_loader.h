#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/scene_data.h"

namespace stage {

class Catalogue;
class Component;
class ComponentRegistry;
class SpriteCatalog;
class StageObject;

// The most a scene may hold; the loader refuses more, so that no file can exhaust the game.
namespace scene_limits {
constexpr int object_depth = 32;                    // levels of objects, the scene's own the first
constexpr int objects = 5000;                       // objects of a scene, its fragments' included
constexpr int includes = 50;                        // fragments a scene includes, nested includes counted
constexpr std::uintmax_t file_bytes = 4u << 20;     // a scene file or a fragment
}  // namespace scene_limits

// What a scene is checked against when it loads.
struct SceneChecks {
    const ComponentRegistry& registry;
    const SpriteCatalog& sprites;
    // When set, every audio clip a scene names must be known to it.
    std::function<bool(const std::string&)> clip_exists;
};

// Reads and checks one scene file. Every problem is reported (the first hundred of them), each with
// the file and the object path ("objects[2] \"Play_Button\".button"), in one ContentError.
SceneData load_scene_file(const std::filesystem::path& file, const SceneChecks& checks);
SceneData parse_scene(const nlohmann::json& doc, const std::string& file, const std::filesystem::path& include_dir,
                      const SceneChecks& checks);
// Every scene file of a folder (*.json but the schema, the to-come list and fragments/), sorted
// by index and checked as one list.
std::vector<SceneData> load_scene_folder(const std::filesystem::path& folder, const SceneChecks& checks);

// The file of a scene folder that keeps the places of scenes not built yet free in the list.
inline constexpr const char* to_come_file = "to-come.json";

// A scene not built yet, as the to-come list keeps its place: its index and, when other scenes
// already name it by its load name (a back key to it), that name.
struct SceneToCome {
    int index = -1;
    std::string name;
};

// Checks the scenes as one list: indices run from 0 without a gap (the scenes still to come
// keep their places), no index or load name twice, and every scene a file names (back key,
// component fields) is in the list or to come. Throws ContentError naming each file and problem.
void check_scene_list(const std::vector<SceneData>& scenes, const std::vector<SceneToCome>& to_come);

// Finds the object a field names: false when there is none.
using Resolver = std::function<bool(const std::string& name, StageObject*& found)>;

// Sets a component's fields from a scene file's values, object names resolved by resolve.
// Problems are appended with the given path. A text field marked translatable takes its
// translation from `texts` (none: its English).
void apply_fields(Component& component, const nlohmann::json& values, const Resolver& resolve,
                  std::vector<std::string>& problems, const std::string& path,
                  const Catalogue* texts = nullptr);

}  // namespace stage
