#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace sprinkle::tools {

struct AtlasBakeOptions {
    std::filesystem::path art_dir;
    std::filesystem::path out_dir;
    int pixels_per_unit = 192;  // crisp at 1080x1920 with a play area 10 units high
    int max_page_size = 2048;
    // Further densities baked beside the main one, each into a folder of its own named by its
    // pixels per unit ("96/"), so a small window draws from pages made for it.
    std::vector<int> extra_pixels_per_unit;
    // Who draws each sprite (what sprinkle_sprite_users writes), to put the sprites drawn by the
    // same scenes on pages of their own; none: the sprites of one art folder go together.
    std::filesystem::path users_file;
};

// Who draws each sprite, from a list of the sprites each scene draws:
//   {"every_scene": ["Gate_Key", ...],
//    "scenes": [{"index": 0, "sprites": ["Play_Button", ...], "picked": ["Sound_Off", ...]}, ...]}
// Scene N is user N; what is drawn over every scene (its overlays) has the user -1. "picked" (of
// the scene's sprites, those only its scripts name, one of several at a time) is optional: a
// sprite picked in every scene that names it also has the user `picked_user`, so that it goes on
// pages apart from what the scenes always show. A sprite not named has no user. Throws ToolError
// naming the file when it is not such a list.
inline constexpr int picked_user = 1 << 24;
std::map<std::string, std::set<int>> read_sprite_users(const std::filesystem::path& file);

inline constexpr int atlas_padding = 2;  // free pixels around each sprite, of which 1 is extruded edge

struct AtlasBakeSummary {
    int sprites = 0;
    int pages = 0;
    std::vector<std::string> reduced;  // sprites baked below full resolution to fit a page
};

// A page as the baker writes it: lossless WebP at the encoder's slowest and smallest (the pages
// are what the game ships and reads at every start: less than half of zlib's best PNG, and a
// bake is rare). Every pixel stays as it is, the colour of see-through ones too: filtering
// blends it into the edges. `rgba`: width x height straight-alpha pixels, rows top first.
// Throws ToolError when the encoder fails.
std::vector<std::uint8_t> encode_atlas_page(int width, int height, std::span<const std::uint8_t> rgba);

// Every *.svg below `art_dir`, by sprite name (file name without ".svg"). Throws ToolError when
// the folder is missing or two files give the same sprite name (naming both files).
std::map<std::string, std::filesystem::path> find_sprite_sources(const std::filesystem::path& art_dir);

// Renders every sprite, packs the atlas pages and writes atlas-N.webp (lossless) + sprites.json into
// `out_dir`. The manifest, sprites sorted by name:
//   {"pixels_per_unit": 192,
//    "pages": [{"file": "atlas-0.webp", "width": 2048, "height": 2048}],
//    "sprites": {"Play_Button": {"page": 0, "rect": [x, y, w, h], "size": [w_units, h_units],
//                                "pivot": [0.5, 0.5]}}}
// `rect` is in page pixels from the top-left, without padding; `size` is the world size (SVG px
// / 100); `pivot` is a fraction of the size from the bottom-left. A sprite that had to be baked
// smaller to fit a page carries its own "pixels_per_unit"; draw sprites by `size`, not by rect.
// A sprite without one see-through pixel says "opaque": true; one whose see-through pixels all
// lie within N <= 4 pixels of its edge (a soft-edged background) says "opaque_inside": N.
// Pages are straight-alpha RGBA, lossless WebP. With `users_file` the sprites drawn by the
// same scenes share pages (pack_sprites, groups_by_users); without, those of one art folder.
// Each extra density
// gets the same files in its own folder, and the main manifest lists them:
//   "densities": [{"pixels_per_unit": 96, "manifest": "96/sprites.json"}]
// Nothing is written before every sprite has rendered at every density, and the main manifest
// goes last, so a failed bake leaves the previous one as it was. Throws ToolError naming the file.
AtlasBakeSummary bake_atlas(const AtlasBakeOptions& options);

}  // namespace sprinkle::tools
