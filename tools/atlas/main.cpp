// Bakes the SVG art into atlas pages and the sprite manifest the game reads.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "../common/atomic_file.h"
#include "atlas_bake.h"

// Exits with 0 after a finished bake and 1 when the bake throws. A bad command line ends earlier,
// at the parse, with CLI11's own exit code and nothing baked.
int main(int argc, char** argv) {
    sprinkle::tools::AtlasBakeOptions options;
    bool quiet = false;
    CLI::App app{"Bakes every *.svg below the art folder into atlas-N.webp pages and sprites.json."};
    app.add_option("--art", options.art_dir, "folder of SVG sources (searched recursively)")->required();
    app.add_option("--out", options.out_dir, "folder for atlas-N.webp and sprites.json")->required();
    // The range check runs during the parse, so a zero or negative density never reaches the bake.
    // At 200, a drawing 150 px wide is 1.5 units and comes out 300 pixels wide.
    app.add_option("--pixels-per-unit", options.pixels_per_unit, "pixels per world unit (100 SVG px = 1 unit)")
        ->check(CLI::Range(1, 4096));
    app.add_option("--also-pixels-per-unit", options.extra_pixels_per_unit,
                   "a further density to bake into a folder of its own (repeatable)")
        ->check(CLI::Range(1, 4096));
    app.add_option("--max-page-size", options.max_page_size, "largest atlas page, in pixels per side")
        ->check(CLI::Range(8, 16384));
    // Optional, but a path that is given must exist, or the parse fails before the bake starts.
    app.add_option("--users", options.users_file,
                   "JSON list of the sprites each scene draws (sprinkle_sprite_users): pages hold what the same "
                   "scenes draw")
        ->check(CLI::ExistingFile);
    app.add_flag("--quiet", quiet, "say nothing on success");
    CLI11_PARSE(app, argc, argv);

    try {
        const auto summary = sprinkle::tools::bake_atlas(options);
        // These notes ignore --quiet, which silences only the summary below: a sprite that lost
        // resolution is worth hearing about even in a quiet build.
        for (const std::string& name : summary.reduced) {
            std::cout << "sprinkle_atlas_baker: note: \"" << name << "\" is too big for a "
                      << options.max_page_size << " px page at full resolution; baked smaller\n";
        }
        if (!quiet) {
            std::cout << "sprinkle_atlas_baker: " << summary.sprites << " sprites on " << summary.pages
                      << " page(s) in " << options.out_dir.string() << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sprinkle_atlas_baker: error: " << e.what() << "\n";
        return 1;
    }
}
