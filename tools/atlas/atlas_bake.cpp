/*
 * Turns a folder of SVG files into atlas page images and a JSON manifest. bake_atlas drives it:
 * find the sources, render them, pack their sizes, copy the pixels into pages, then write the
 * files. Sprites, sizes and placements are parallel lists tied together by index, in the name
 * order of the source map, so none of them may be reordered alone. Writing starts after rendering,
 * packing and copying are done, with the manifest after the pages and the removal of old pages
 * last.
 */
#include "atlas_bake.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "../common/atomic_file.h"
#include "atlas_pack.h"
#include "svg_sprite.h"

namespace sprinkle::tools {
namespace {

namespace fs = std::filesystem;

// Pixels are stored row by row from the top, 4 bytes each, with no gap between rows; rgba must
// hold width * height * 4 bytes.
struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The cast makes the arithmetic run in size_t, so large pages do not overflow int. Coordinates
    // are not checked.
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Copies the sprite and repeats its outermost pixels one more pixel outwards, so bilinear
// filtering at the sprite's edge samples its own colour instead of a neighbour's.
void blit_extruded(Page& page, const SpriteImage& sprite, int left, int top) {
    // Clamping maps x = -1 to column 0 and x = width to column width - 1, and rows likewise, which
    // fills the border and its corners without special cases.
    const auto source = [&sprite](int x, int y) {
        x = std::clamp(x, 0, sprite.width - 1);
        y = std::clamp(y, 0, sprite.height - 1);
        return &sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4];
    };
    // Both loops run one past each side, so a 10 x 10 sprite writes 12 x 12 pixels. This needs at
    // least one free pixel around the placement; atlas_padding gives 2, which leaves 2 untouched
    // pixels between the borders of neighbours.
    for (int y = -1; y <= sprite.height; ++y) {
        for (int x = -1; x <= sprite.width; ++x) {
            std::memcpy(page.at(left + x, top + y), source(x, y), 4);
        }
    }
}

std::vector<std::uint8_t> encode_png(const Page& page) {
    std::vector<std::uint8_t> bytes;
    // The encoder hands over its output through a C callback, so the lambda captures nothing and
    // receives the vector through the context pointer. Appending keeps it correct if the data
    // comes in several pieces.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &bytes, page.width, page.height, 4, page.rgba.data(), page.width * 4) == 0) {
        throw ToolError("PNG encoding of an atlas page failed");
    }
    return bytes;
}

std::string page_file_name(std::size_t index) {
    return "atlas-" + std::to_string(index) + ".png";
}

// Pages left over from a bake that needed more of them.
void remove_stale_pages(const fs::path& out_dir, std::size_t page_count) {
    // Touches only names of the form atlas-<digits>.png. With a page count of 2, atlas-0 and
    // atlas-1 stay while atlas-2 and above go; with a count of 0 they all go.
    for (const fs::directory_entry& entry : fs::directory_iterator(out_dir)) {
        const std::string name = entry.path().filename().string();
        const std::string_view prefix = "atlas-";
        const std::string_view suffix = ".png";
        // The length test rejects "atlas-.png", whose empty number would pass the digit check
        // below and then make std::stoul throw.
        if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size()) {
            continue;
        }
        const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Fewer than 9 digits keeps std::stoul within range; longer numbers are left alone.
        if (digits && number.size() < 9 && std::stoul(number) >= page_count) {
            fs::remove(entry.path());
        }
    }
}

nlohmann::ordered_json manifest(const AtlasBakeOptions& options, const std::vector<SpriteImage>& sprites,
                                const AtlasLayout& layout) {
    // ordered_json keeps insertion order, so the manifest lists the sprites in the order they come
    // in.
    nlohmann::ordered_json doc;
    doc["pixels_per_unit"] = options.pixels_per_unit;
    doc["pages"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        doc["pages"].push_back(
            {{"file", page_file_name(i)}, {"width", layout.pages[i].width}, {"height", layout.pages[i].height}});
    }
    doc["sprites"] = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteImage& sprite = sprites[i];
        // placements[i] belongs to sprites[i] because the packer returns its results in input
        // order.
        const Placement& at = layout.placements[i];
        doc["sprites"][sprite.name] = {
            {"page", at.page},
            {"rect", {at.x, at.y, sprite.width, sprite.height}},
            {"size", {sprite.world_width, sprite.world_height}},
            {"pivot", {sprite.pivot.x, sprite.pivot.y}},
        };
        // Written only when it differs from the global value, so a sprite without this key uses
        // the one at the top of the manifest.
        if (sprite.pixels_per_unit != options.pixels_per_unit) {
            doc["sprites"][sprite.name]["pixels_per_unit"] = sprite.pixels_per_unit;
        }
    }
    return doc;
}

}  // namespace

std::map<std::string, fs::path> find_sprite_sources(const fs::path& art_dir) {
    // With an error code, is_directory returns false instead of throwing, so a failed lookup ends
    // in the same ToolError as a missing folder.
    std::error_code error;
    if (!fs::is_directory(art_dir, error)) {
        throw ToolError(art_dir.string() + ": art folder does not exist");
    }
    // Sorted paths first, so that which file a duplicate message names first is stable.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art_dir)) {
        // The comparison is case-sensitive: "Star.SVG" is not picked up.
        if (entry.path().extension() == ".svg" && !entry.is_directory()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    std::map<std::string, fs::path> sources;
    for (const fs::path& file : files) {
        // The key is the file name alone, so ui/Star.svg and world/Star.svg collide. emplace keeps
        // the first entry, which lets the message name both files.
        const auto [it, inserted] = sources.emplace(file.stem().string(), file);
        if (!inserted) {
            throw ToolError("duplicate sprite name \"" + it->first + "\": " + it->second.string() + " and " +
                            file.string() + "; sprite names must be unique across all art folders");
        }
    }
    return sources;
}

AtlasBakeSummary bake_atlas(const AtlasBakeOptions& options) {
    // A page must be larger than its padding on both sides, 4 pixels in total, so that at least
    // one pixel is left for a sprite.
    if (options.pixels_per_unit <= 0 || options.max_page_size <= 2 * atlas_padding) {
        throw ToolError("pixels per unit and page size must be positive");
    }
    const auto sources = find_sprite_sources(options.art_dir);

    AtlasBakeSummary summary;
    std::vector<SpriteImage> sprites;
    std::vector<RectSize> sizes;
    for (const auto& [name, file] : sources) {
        // The size limit is the page minus padding, 2044 for a 2048 page, which is the largest
        // size pack_sprites accepts.
        sprites.push_back(render_svg_sprite(file, options.pixels_per_unit, options.max_page_size - 2 * atlas_padding));
        sizes.push_back(RectSize{sprites.back().width, sprites.back().height});
        // The renderer reports the resolution it really used; a difference means the sprite was
        // scaled down to fit.
        if (sprites.back().pixels_per_unit != options.pixels_per_unit) {
            summary.reduced.push_back(name);
        }
    }
    const AtlasLayout layout = pack_sprites(sizes, options.max_page_size, atlas_padding);

    std::vector<Page> pages;
    for (const RectSize& size : layout.pages) {
        // Zero-filled, so space no sprite covers is fully transparent.
        pages.push_back(Page{size.width, size.height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 4, 0)});
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Placement& at = layout.placements[i];
        blit_extruded(pages[static_cast<std::size_t>(at.page)], sprites[i], at.x, at.y);
    }

    std::error_code error;
    fs::create_directories(options.out_dir, error);
    if (error) {
        throw ToolError(options.out_dir.string() + ": cannot create the output folder: " + error.message());
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        write_file_atomically(options.out_dir / page_file_name(i), encode_png(pages[i]));
    }
    write_file_atomically(options.out_dir / "sprites.json", manifest(options, sprites, layout).dump(1) + "\n");
    // Runs after the new manifest is in place, since the previous manifest may still name the
    // pages deleted here.
    remove_stale_pages(options.out_dir, pages.size());
    summary.sprites = static_cast<int>(sprites.size());
    summary.pages = static_cast<int>(pages.size());
    return summary;
}

}  // namespace sprinkle::tools
