#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sprinkle::tools {

struct AtlasBakeOptions {
    std::filesystem::path art_dir;
    std::filesystem::path out_dir;
    int pixels_per_unit = 192;  // crisp at 1080x1920 with a play area 10 units high
    int max_page_size = 2048;
};

inline constexpr int atlas_padding = 2;  // free pixels around each sprite, of which 1 is extruded edge

struct AtlasBakeSummary {
    int sprites = 0;
    int pages = 0;
    std::vector<std::string> reduced;  // sprites baked below full resolution to fit a page
};

// Every *.svg below `art_dir`, by sprite name (file name without ".svg"). Throws ToolError when
// the folder is missing or two files give the same sprite name (naming both files).
std::map<std::string, std::filesystem::path> find_sprite_sources(const std::filesystem::path& art_dir);

// Renders every sprite, packs the atlas pages and writes atlas-N.png + sprites.json into
// `out_dir`. Nothing is written before every sprite has rendered, and the manifest goes last,
// so a failed bake leaves the previous manifest as it was. Throws ToolError naming the file.
AtlasBakeSummary bake_atlas(const AtlasBakeOptions& options);

}  // namespace sprinkle::tools
