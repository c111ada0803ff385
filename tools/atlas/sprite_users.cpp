// Lists the sprites each scene draws, for the atlas baker: it puts the sprites drawn together on
// pages of their own, so that a scene holds the pages of what it draws and little else.
//
// The scenes are read by the game's own loader, with every component registered, so that the
// sprites their scripts name count as the scene files' do. The loader checks the scenes against
// a sprite list: here it is made from the drawings themselves (names, world sizes, pivots), as the
// pages are not baked yet.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>

#include "../common/atomic_file.h"
#include "app/content.h"
#include "atlas_bake.h"
#include "stage/component.h"
#include "stage/scene_loader.h"
#include "stage/sprite_catalog.h"
#include "svg_sprite.h"

namespace {

namespace fs = std::filesystem;

stage::SpriteCatalog catalog_of_drawings(const fs::path& art_dir) {
    stage::SpriteCatalog catalog;
    for (const auto& [name, file] : sprinkle::tools::find_sprite_sources(art_dir)) {
        const sprinkle::tools::SvgShape shape = sprinkle::tools::read_svg_shape(file);
        stage::SpriteInfo info;
        info.size = {static_cast<float>(shape.world_width), static_cast<float>(shape.world_height)};
        info.pivot = {static_cast<float>(shape.pivot.x), static_cast<float>(shape.pivot.y)};
        catalog.add(name, info);
    }
    return catalog;
}

std::string users_json(const fs::path& art_dir, const fs::path& assets_dir, const fs::path& data_dir) {
    game::Settings settings = game::load_settings(assets_dir / "settings.json", ads::studio_game_ids());
    app::Product product(std::move(settings), ads::NetworkOptions{}, data_dir, 0);
    stage::ComponentRegistry registry;
    game::register_components(registry, product.context);
    const stage::SpriteCatalog sprites = catalog_of_drawings(art_dir);
    const std::vector<stage::SceneData> scenes =
        stage::load_scene_folder(assets_dir / "scenes", stage::SceneChecks{registry, sprites, {}});

    nlohmann::ordered_json out;
    out["every_scene"] = app::sprites_over_every_scene();
    out["scenes"] = nlohmann::ordered_json::array();
    for (const stage::SceneData& scene : scenes) {
        out["scenes"].push_back({{"index", scene.index},
                                 {"file", scene.file},
                                 {"sprites", scene.sprites},
                                 {"picked", scene.picked_sprites}});
    }
    return out.dump(1) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path art_dir;
    fs::path assets_dir;
    fs::path data_dir;
    fs::path out;
    CLI::App cli{"Writes, as JSON, the sprites each scene draws and those drawn over every scene."};
    cli.add_option("--art", art_dir, "folder of SVG sources (searched recursively)")->required();
    cli.add_option("--assets", assets_dir, "folder of the scenes and settings")->required();
    cli.add_option("--data-dir", data_dir, "the player's data folder the product reads (an empty one)")->required();
    cli.add_option("--out", out, "the JSON file; left untouched when it already says the same")->required();
    CLI11_PARSE(cli, argc, argv);
    try {
        const std::string text = users_json(art_dir, assets_dir, data_dir);
        std::error_code error;
        // Unchanged, the file keeps its time, and a change to the game's code bakes nothing again.
        if (fs::exists(out, error) && sprinkle::tools::read_text_file(out) == text) return 0;
        sprinkle::tools::write_file_atomically(out, text);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sprinkle_sprite_users: error: " << e.what() << "\n";
        return 1;
    }
}
