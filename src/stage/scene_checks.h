#pragma once

// The checks of a scene file once it is read: its components' fields and the names their scripts
// look up, the handlers its buttons bind to, its one controller.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stage/scene_data.h"
#include "stage/scene_json.h"
#include "stage/scene_loader.h"

namespace stage::loader {

// What the reading of one scene file gathers for its checks.
struct Context {
    Context(std::string file_name, std::filesystem::path includes_from, const SceneChecks& scene_checks)
        : file(std::move(file_name)), include_dir(std::move(includes_from)), checks(scene_checks) {}

    std::string file;
    std::filesystem::path include_dir;
    const SceneChecks& checks;
    Problems problems;
    std::map<std::string, std::string> names;  // object name -> first path
    struct Binding {
        std::string handler, component, path, object;
    };
    std::vector<Binding> bindings;
    std::map<std::string, int> component_counts;
    std::vector<std::string> include_stack;
    std::vector<SceneData::Reference> references;
    int objects = 0;
    int includes = 0;
    bool over_limit = false;  // past an object or include limit: reading stops, said once
    std::set<std::string> paths;       // the file's named paths
    std::set<std::string> animations;  // the ids of its objects' scene animations
    std::set<std::string, std::less<>> sprites;  // every sprite the file and its scripts name
    std::set<std::string, std::less<>> file_sprites;  // those of them the file itself names
    std::set<std::string, std::less<>> clips;    // every sound clip the file names
};

// Every component's fields against what it declares, and what its script needs against the file.
void check_components(Context& ctx, const std::vector<ObjectData>& objects);
// Every button's handler against the component it binds to.
void check_bindings(Context& ctx, const std::string& controller);
// The scene's controller is known and carried exactly once.
void check_controller(Context& ctx, const Reader& r, const SceneData& scene);

}  // namespace stage::loader
