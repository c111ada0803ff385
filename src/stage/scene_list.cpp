/*
 * Reads a folder of scene files into one list and checks that the scenes fit together. Each file
 * is first loaded on its own; only when all of them load are they sorted by index and compared
 * with each other and with the list of scenes still to come. Faults are gathered where possible
 * and thrown together as one ContentError, so a caller gets either a whole list or none.
 */
#include "stage/scene_loader.h"

#include <algorithm>
#include <map>
#include <set>

#include "stage/errors.h"
#include "stage/regular_file.h"

namespace stage {

using nlohmann::json;

// Takes scenes that are each sound in themselves and looks only at what needs the whole list:
// indices and load names used once, no gaps, and references that lead somewhere. The maps point
// into `scenes`, which must stay unchanged while they are in use.
void check_scene_list(const std::vector<SceneData>& scenes, const std::vector<SceneToCome>& to_come) {
    std::vector<std::string> problems;
    std::map<int, const SceneData*> by_index;
    std::map<std::string, const SceneData*> by_name;
    for (const SceneData& s : scenes) {
        // emplace keeps the first holder of an index, so the message blames the later scene and
        // names the earlier one.
        if (const auto [it, fresh] = by_index.emplace(s.index, &s); !fresh)
            problems.push_back(s.file + ": scene index " + std::to_string(s.index) + " is taken by " + it->second->file);
        if (s.name.empty()) continue;
        if (const auto [it, fresh] = by_name.emplace(s.name, &s); !fresh)
            problems.push_back(s.file + ": the load name \"" + s.name + "\" is taken by " + it->second->file);
    }
    std::set<int> coming;
    std::set<std::string> coming_names;
    for (const SceneToCome& c : to_come) {
        coming.insert(c.index);
        if (c.name.empty()) continue;
        coming_names.insert(c.name);
        if (const auto it = by_name.find(c.name); it != by_name.end())
            problems.push_back(std::string(to_come_file) + ": the load name \"" + c.name + "\" of the scene to come at index " +
                               std::to_string(c.index) + " is taken by " + it->second->file);
    }
    // An index may not be both present and to come: once a scene's file is there, its entry must
    // leave the to-come list.
    for (int i : coming)
        if (by_index.contains(i))
            problems.push_back(by_index[i]->file + ": scene index " + std::to_string(i) +
                               " is still listed as to come in " + std::string(to_come_file));
    // The highest index, present or to come, ends the search for gaps. With scenes 0, 1, 3 and
    // only 5 to come, last is 5 and indices 2 and 4 are reported. With no scenes at all it is -1
    // and the loop does not run.
    const int last = by_index.empty() ? -1 : std::max(by_index.rbegin()->first, coming.empty() ? -1 : *coming.rbegin());
    for (int i = 0; i <= last; ++i) {
        if (by_index.contains(i) || coming.contains(i)) continue;
        // A gap has no file of its own, so the message names the next scene present: for a missing
        // 2 that is the file of scene 3, for a missing 4 after the last scene "the end of the
        // list".
        const auto after = by_index.upper_bound(i);
        const std::string next = after == by_index.end() ? std::string("the end of the list") : after->second->file;
        problems.push_back(next + ": the scene list has no scene with index " + std::to_string(i) +
                           " (indices run from 0 without a gap)");
    }
    for (const SceneData& s : scenes)
        for (const SceneData::Reference& ref : s.references) {
            // A scene still to come may be named already: by its index, or by the load name the
            // to-come list gives it.
            const bool found = ref.scene.name.empty()
                                   ? by_index.contains(ref.scene.index) || coming.contains(ref.scene.index)
                                   : by_name.contains(ref.scene.name) || coming_names.contains(ref.scene.name);
            if (!found) problems.push_back(s.file + ": " + ref.path + ": no scene " + ref.scene.describe() + " in the list");
        }
    if (problems.empty()) return;
    std::string message = "the scene list is not whole:";
    for (const auto& p : problems) message += "\n  " + p;
    throw ContentError(message);
}

namespace {

// The scenes still to come: their places in the list are kept free. An entry is an index, or
// {"index": N, "name": NAME} for a scene that others already name by its load name.
std::vector<SceneToCome> read_to_come(const std::filesystem::path& file) {
    const RegularFile f = read_regular_file(file, file_limits::small_text);
    // The to-come file is optional: without it no place is kept free, and every gap is a problem.
    if (f.fault == RegularFile::Fault::Missing) return {};
    const std::string name = file.filename().string();
    if (!f.read()) throw ContentError(name + ": " + f.why);
    if (const auto nul = first_nul(f.text)) throw ContentError(name + ": " + nul_fault(*nul));
    json doc;
    try {
        doc = json::parse(f.text);
    } catch (const json::exception& e) {
        throw ContentError(name + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("to_come") || !doc["to_come"].is_array())
        throw ContentError(name + ": must hold {\"to_come\": [scene indices]}");
    // Gives -1 for whatever is not a whole number from 0 to max_scene_index, such as -3, 2.5 or
    // "4". The bound is compared in 64 bits before the narrowing to int, so a huge number cannot
    // wrap into a valid index.
    const auto index_of = [](const json& i) {
        return i.is_number_unsigned() && i.get<std::uint64_t>() <= max_scene_index ? i.get<int>() : -1;
    };
    std::vector<SceneToCome> out;
    for (const json& entry : doc["to_come"]) {
        SceneToCome c;
        if (entry.is_object()) {
            const bool well_formed = entry.size() == 2 && entry.contains("index") && entry.contains("name") &&
                                     entry["name"].is_string() && !entry["name"].get<std::string>().empty();
            if (!well_formed)
                throw ContentError(name + ": to_come: a named entry is {\"index\": N, \"name\": \"its load name\"}");
            c.index = index_of(entry["index"]);
            c.name = entry["name"].get<std::string>();
        } else {
            c.index = index_of(entry);
        }
        // Both forms of entry end here: the bare index and the named one share the -1 that
        // index_of gives for a bad value.
        if (c.index < 0)
            throw ContentError(name + ": to_come: every entry must be a scene index from 0 to " + std::to_string(max_scene_index));
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::vector<SceneData> load_scene_folder(const std::filesystem::path& folder, const SceneChecks& checks) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Every .json but the folders: a pipe, a device or a link in a loop of that name is a scene
    // file that cannot be read, which its reader names, not one to pass over.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // Has its own error code so that a failure on one entry does not end the walk through
        // `ec`. If the test fails, the entry counts as no folder and goes on to be loaded.
        std::error_code entry_ec;
        if (it->is_directory(entry_ec) || it->path().extension() != ".json" ||
            it->path().filename().string().find(".schema.") != std::string::npos || it->path().filename() == to_come_file)
            continue;
        files.push_back(it->path());
    }
    if (ec) throw ContentError(folder.string() + ": the scene folder cannot be read (" + ec.message() + ")");
    // A directory is walked in no fixed order; sorting makes the messages below come out in the
    // same order on every run.
    std::sort(files.begin(), files.end());
    std::vector<SceneData> scenes;
    std::string errors;
    for (const auto& f : files) {
        try {
            scenes.push_back(load_scene_file(f, checks));
        } catch (const ContentError& e) {
            // One broken scene does not stop the others from being read, so a single run reports
            // the faults of every file.
            errors += std::string(errors.empty() ? "" : "\n") + e.what();
        }
    }
    if (!errors.empty()) throw ContentError(errors);
    // Sorted by index, but position and index part where a scene is still to come: with 0, 1, 3
    // present and 2 to come, scenes[2] is scene 3.
    std::sort(scenes.begin(), scenes.end(), [](const SceneData& a, const SceneData& b) { return a.index < b.index; });
    check_scene_list(scenes, read_to_come(folder / to_come_file));
    return scenes;
}

}  // namespace stage
