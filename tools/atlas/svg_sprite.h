#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "svg_root.h"

namespace sprinkle::tools {

// One sprite rendered from its SVG, in straight (not premultiplied) RGBA, rows top to bottom.
struct SpriteImage {
    std::string name;
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    double world_width = 0.0;   // SVG px / 100
    double world_height = 0.0;
    Pivot pivot;
    double pixels_per_unit = 0.0;  // below the requested value when the sprite had to shrink to fit a page
    std::vector<std::uint8_t> rgba;
};

// 100 SVG px make one world unit.
inline constexpr double svg_px_per_world_unit = 100.0;

// A sprite's world size and pivot, read from its SVG without rendering it (what the scenes are
// checked against before the pages are baked). Throws ToolError as render_svg_sprite does.
struct SvgShape {
    double world_width = 0.0;
    double world_height = 0.0;
    Pivot pivot;
};
SvgShape read_svg_shape(const std::filesystem::path& file);

// Renders `file` at `pixels_per_unit` pixels per world unit. The sprite name is the file name
// without ".svg". A sprite wider or higher than `max_extent` pixels is rendered at the
// resolution that just fits, but not below half of `pixels_per_unit`. Throws ToolError naming
// the file and what librsvg (or the pivot, or the size) is wrong.
SpriteImage render_svg_sprite(const std::filesystem::path& file, double pixels_per_unit, int max_extent);

// cairo's ARGB32 pixel (premultiplied, native-endian) as straight RGBA bytes.
void unpremultiply_argb32(std::uint32_t argb, std::uint8_t* rgba_out);

}  // namespace sprinkle::tools
