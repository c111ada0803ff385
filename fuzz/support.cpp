/*
 * Gives the fuzz targets real files and a playable game to run their input through. Input text is
 * written to a per-process scratch folder; for scenes, a folder is prepared once and each input
 * then replaces its scene and its list of places to come. A game is built over that folder from
 * the index the text claims, and the lines it logged are searched for errors afterwards, so the
 * folder must be filled before the game is made.
 */
#include "fuzz/support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "stage/scene_loader.h"
#include "stage/scene_ref.h"

namespace fuzzing {
namespace {

std::filesystem::path make_scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sprinkle-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    // The exit handler captures nothing, so it needs a static path. Being made before the handler
    // is registered, the path is destroyed only after the handler has run. An abort runs no exit
    // handlers and leaves the folder behind.
    static const std::filesystem::path made = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    });
    return made;
}

// The load names of the game's own scenes, by index.
std::map<int, std::string> game_scene_names(const std::filesystem::path& scenes) {
    std::map<int, std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == stage::to_come_file) continue;
        const auto doc = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        if (!doc.is_object() || !doc.contains("index") || !doc["index"].is_number_integer()) continue;
        const auto name = doc.find("name");
        // A scene without a text name is kept as "", which the folder's list turns into a bare
        // index. If two files share an index, the one iterated last wins.
        names[doc["index"].get<int>()] = name != doc.end() && name->is_string() ? name->get<std::string>() : "";
    }
    return names;
}

// The index a scene text claims, read as leniently as possible; 0 when it claims none the list holds.
int claimed_index(std::string_view text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return 0;
    const auto index = doc.find("index");
    if (index == doc.end() || !index->is_number_unsigned()) return 0;
    const auto i = index->get<std::uint64_t>();
    // Compared at full width before narrowing: 4294967297 cast to int first could pass as scene 1.
    // Negative and fractional indexes already gave 0 above.
    return i <= static_cast<std::uint64_t>(stage::max_scene_index) ? static_cast<int>(i) : 0;
}

}  // namespace

const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = make_scratch();
    return folder;
}

void write_file(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void fail_on_logged_errors(const platform::HeadlessGame& game, std::initializer_list<std::string_view> expected) {
    bool failed = false;
    constexpr std::string_view error = "error: ";
    for (const auto& line : game.services().lines) {
        if (!line.starts_with(error)) continue;
        const std::string_view what = std::string_view(line).substr(error.size());
        const auto begins = [&](std::string_view text) { return what.starts_with(text); };
        // Matched from just after "error: ", by beginning only, so an empty expected text would
        // excuse every error.
        if (begins("no scene named \"") || begins("no scene with index ") || std::ranges::any_of(expected, begins))
            continue;
        std::fprintf(stderr, "the game logged: %s\n", line.c_str());
        failed = true;
    }
    // Aborting after the loop lets one run print all its findings.
    if (failed) std::abort();
}

const game::Settings& shipped_settings() {
    static const game::Settings settings = game::load_settings(app::default_content_paths().assets / "settings.json", ads::studio_game_ids());
    return settings;
}

OneSceneFolder::OneSceneFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    const auto scenes = app::default_content_paths().assets / "scenes";
    std::filesystem::create_directories(folder_);
    std::filesystem::copy(scenes / "fragments", folder_ / "fragments",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto names = game_scene_names(scenes);
    nlohmann::json to_come = nlohmann::json::array();
    for (int i = 0; i <= stage::max_scene_index; ++i) {
        const auto name = names.find(i);
        if (name != names.end() && !name->second.empty())
            to_come.push_back({{"index", i}, {"name", name->second}});
        else
            to_come.push_back(i);
    }
    // Element i stands for scene i, with no gaps; erasing by position relies on this.
    every_place_ = to_come.dump();
}

int OneSceneFolder::put(std::string_view scene_text) const {
    const int index = claimed_index(scene_text);
    // The scene that goes in takes its own place off the list.
    auto to_come = nlohmann::json::parse(every_place_);
    // With index 3 the list keeps 0, 1, 2, 4 and so on. The claimed index never exceeds the last
    // place, so the erase stays in range.
    to_come.erase(static_cast<std::size_t>(index));
    write_file(folder_ / stage::to_come_file, nlohmann::json{{"to_come", to_come}}.dump());
    // Written as received, even when it does not parse, so that the game's own loader judges it.
    write_file(folder_ / "scene.json", scene_text);
    return index;
}

OneSceneGame::OneSceneGame(const OneSceneFolder& folder, int first_scene) {
    const game::Settings& settings = shipped_settings();
    ads::NetworkOptions network;
    network.back_closes_adverts = settings.advert_manners.back_closes_adverts;
    product_ = std::make_unique<app::Product>(settings, network, std::filesystem::path());
    auto content = app::game_content(app::default_content_paths(), *product_, first_scene);
    content.scenes = folder.folder();
    game_ = std::make_unique<platform::HeadlessGame>(content);
    // Attached last, since the product needs the finished game, whose content was itself built
    // from the product.
    product_->attach(*game_);
}

// Members go in reverse order of declaration: the game first, then the product attached to it.
OneSceneGame::~OneSceneGame() = default;

}  // namespace fuzzing
