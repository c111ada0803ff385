#include "atlas_bake.h"

#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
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

std::vector<std::uint8_t> encode_webp(const Page& page) { return encode_atlas_page(page.width, page.height, page.rgba); }

std::string page_file_name(std::size_t index) {
    return "atlas-" + std::to_string(index) + ".webp";
}

// Pages left over from a bake that needed more of them, and PNG pages of older bakes.
void remove_stale_pages(const fs::path& out_dir, std::size_t page_count) {
    for (const fs::directory_entry& entry : fs::directory_iterator(out_dir)) {
        const std::string name = entry.path().filename().string();
        const std::string_view prefix = "atlas-";
        for (const std::string_view suffix : {std::string_view(".webp"), std::string_view(".png")}) {
            if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size()) {
                continue;
            }
            const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (digits && number.size() < 9 && (suffix == ".png" || std::stoul(number) >= page_count)) {
                fs::remove(entry.path());
            }
        }
    }
}

// How far in from its edge every pixel of a sprite is opaque: 0 when all are (as a mask it
// cuts a plain rectangle), a few pixels for a picture with a soft edge (a background, drawn
// without blending where only its inside shows), nothing for a shape with see-through parts.
std::optional<int> opaque_inset(const SpriteImage& sprite) {
    constexpr int deepest = 4;
    if (sprite.rgba.empty()) {
        return std::nullopt;
    }
    int inset = 0;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            if (sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4 + 3] == 255) {
                continue;
            }
            const int depth = std::min({x, y, sprite.width - 1 - x, sprite.height - 1 - y}) + 1;
            if (depth > deepest) {
                return std::nullopt;
            }
            inset = std::max(inset, depth);
        }
    }
    return inset;
}

// One density's sprites, laid out on pages and encoded, not yet written.
struct BakedDensity {
    int pixels_per_unit = 0;
    std::vector<SpriteImage> sprites;
    AtlasLayout layout;
    std::vector<std::vector<std::uint8_t>> page_files;
};

nlohmann::ordered_json manifest(const BakedDensity& baked) {
    const std::vector<SpriteImage>& sprites = baked.sprites;
    const AtlasLayout& layout = baked.layout;
    nlohmann::ordered_json doc;
    doc["pixels_per_unit"] = baked.pixels_per_unit;
    doc["pages"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        doc["pages"].push_back(
            {{"file", page_file_name(i)}, {"width", layout.pages[i].width}, {"height", layout.pages[i].height}});
    }
    doc["sprites"] = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteImage& sprite = sprites[i];
        const Placement& at = layout.placements[i];
        doc["sprites"][sprite.name] = {
            {"page", at.page},
            {"rect", {at.x, at.y, sprite.width, sprite.height}},
            {"size", {sprite.world_width, sprite.world_height}},
            {"pivot", {sprite.pivot.x, sprite.pivot.y}},
        };
        if (const std::optional<int> inset = opaque_inset(sprite); inset == 0) {
            doc["sprites"][sprite.name]["opaque"] = true;
        } else if (inset) {
            doc["sprites"][sprite.name]["opaque_inside"] = *inset;
        }
        if (sprite.pixels_per_unit != baked.pixels_per_unit) {
            doc["sprites"][sprite.name]["pixels_per_unit"] = sprite.pixels_per_unit;
        }
    }
    return doc;
}

}  // namespace

std::vector<std::uint8_t> encode_atlas_page(int width, int height, std::span<const std::uint8_t> rgba) {
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) throw ToolError("the WebP encoder cannot start");
    // Lossless coding, but near-lossless: where a texel differs from its neighbours (the edges
    // of the flat-coloured drawings) it may move by a few levels (at most 8 of 255, 49 dB at the
    // worst page) to code smaller: a fifth off the pages, nothing a child's eye tells apart.
    // Flat and smooth areas stay exact.
    config.lossless = 1;
    config.near_lossless = 40;
    config.exact = 1;
    config.method = 6;
    config.quality = 100;
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
                    WebPPictureImportRGBA(&picture, rgba.data(), width * 4) && WebPEncode(&config, &picture);
    const int error = picture.error_code;
    WebPPictureFree(&picture);
    std::vector<std::uint8_t> bytes(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    if (!ok) throw ToolError("WebP encoding of an atlas page failed (encoder error " + std::to_string(error) + ")");
    return bytes;
}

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

std::map<std::string, std::set<int>> read_sprite_users(const fs::path& file) {
    const auto fault = [&file](const std::string& what) {
        return ToolError(file.string() + ": " + what);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(read_text_file(file));
    } catch (const nlohmann::json::exception& e) {
        throw fault(std::string("not valid JSON: ") + e.what());
    }
    std::map<std::string, std::set<int>> users;
    std::map<std::string, std::set<int>> picked_by;
    const auto add = [&](const nlohmann::json& names, int user, const std::string& where,
                         std::map<std::string, std::set<int>>& into) {
        if (!names.is_array()) throw fault(where + " must be a list of sprite names");
        for (const nlohmann::json& name : names) {
            if (!name.is_string()) throw fault(where + " must be a list of sprite names");
            into[name.get<std::string>()].insert(user);
        }
    };
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        throw fault("needs \"scenes\", a list of each scene's index and sprites");
    }
    if (doc.contains("every_scene")) add(doc["every_scene"], -1, "\"every_scene\"", users);
    for (const nlohmann::json& scene : doc["scenes"]) {
        if (!scene.is_object() || !scene.contains("index") || !scene["index"].is_number_integer() ||
            scene["index"].get<long long>() < 0 || scene["index"].get<long long>() > 100000 || !scene.contains("sprites")) {
            throw fault("each of \"scenes\" needs its \"index\" (a whole number from 0) and \"sprites\"");
        }
        const int index = scene["index"].get<int>();
        add(scene["sprites"], index, "the sprites of scene " + std::to_string(index), users);
        if (scene.contains("picked")) add(scene["picked"], index, "the picked sprites of scene " + std::to_string(index), picked_by);
    }
    for (const auto& [name, scenes] : picked_by) {
        const auto found = users.find(name);
        for (const int scene : scenes) {
            if (found == users.end() || !found->second.contains(scene)) {
                throw fault("scene " + std::to_string(scene) + " picks the sprite \"" + name +
                            "\" without naming it among its sprites");
            }
        }
        if (found->second == scenes) found->second.insert(picked_user);
    }
    return users;
}

namespace {

// Without a list of who draws what, the sprites of one folder of the art (a scene's, the
// menus', the shared ones) are taken to be drawn together. (Sprites straight in the art folder
// are one group too.)
std::vector<int> folder_groups(const fs::path& art_dir, const std::map<std::string, fs::path>& sources) {
    const auto folder = [&art_dir](const fs::path& file) {
        const fs::path inside = file.lexically_relative(art_dir).parent_path();
        return inside.empty() ? std::string{} : inside.begin()->string();
    };
    std::map<std::string, int> numbers;
    for (const auto& [name, file] : sources) numbers.emplace(folder(file), 0);
    int next = 0;
    for (auto& [name, number] : numbers) number = next++;
    std::vector<int> groups;
    for (const auto& [name, file] : sources) groups.push_back(numbers.at(folder(file)));
    return groups;
}

// The sprites drawn by the same scenes together: a scene then holds the pages of what it draws
// and little else. A sprite the list does not name (one a script picks without naming it) is
// taken to be drawn wherever the other sprites of its art folder are: by every scene that draws
// one of them.
std::vector<int> user_groups(const AtlasBakeOptions& options, const std::map<std::string, fs::path>& sources) {
    const fs::path& users_file = options.users_file;
    const std::map<std::string, std::set<int>> users = read_sprite_users(users_file);
    for (const auto& [name, who] : users) {
        if (!sources.contains(name)) {
            throw ToolError(users_file.string() + ": names the sprite \"" + name +
                            "\", which no drawing makes (the list is older than the art)");
        }
    }
    const std::vector<int> folders = folder_groups(options.art_dir, sources);
    std::map<int, std::set<int>> folder_users;
    std::size_t i = 0;
    for (const auto& [name, file] : sources) {
        if (const auto found = users.find(name); found != users.end()) {
            folder_users[folders[i]].insert(found->second.begin(), found->second.end());
        }
        ++i;
    }
    std::vector<std::set<int>> by_sprite;
    std::vector<double> areas;  // in world units
    i = 0;
    for (const auto& [name, file] : sources) {
        const auto found = users.find(name);
        by_sprite.push_back(found != users.end() ? found->second : folder_users[folders[i]]);
        const SvgShape shape = read_svg_shape(file);
        areas.push_back(shape.world_width * shape.world_height);
        ++i;
    }
    // A sixteenth of a page or less of sprites is not worth a page of its own.
    const double page_side = static_cast<double>(options.max_page_size) / options.pixels_per_unit;
    return groups_by_users(by_sprite, areas, page_side * page_side / 16);
}

// Renders every sprite at one density, packs and encodes the pages (side by side: zlib at its
// best is the slow part of a bake).
BakedDensity bake_density(const std::map<std::string, fs::path>& sources, const std::vector<int>& groups,
                          int pixels_per_unit, int max_page_size) {
    BakedDensity baked;
    baked.pixels_per_unit = pixels_per_unit;
    std::vector<RectSize> sizes;
    for (const auto& [name, file] : sources) {
        baked.sprites.push_back(render_svg_sprite(file, pixels_per_unit, max_page_size - 2 * atlas_padding));
        sizes.push_back(RectSize{baked.sprites.back().width, baked.sprites.back().height});
    }
    baked.layout = pack_sprites(sizes, max_page_size, atlas_padding, groups);

    std::vector<Page> pages;
    for (const RectSize& size : baked.layout.pages) {
        pages.push_back(Page{size.width, size.height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 4, 0)});
    }
    for (std::size_t i = 0; i < baked.sprites.size(); ++i) {
        const Placement& at = baked.layout.placements[i];
        blit_extruded(pages[static_cast<std::size_t>(at.page)], baked.sprites[i], at.x, at.y);
    }
    std::vector<std::future<std::vector<std::uint8_t>>> encoding;
    for (const Page& page : pages) {
        encoding.push_back(std::async(std::launch::async, [&page] { return encode_webp(page); }));
    }
    for (auto& file : encoding) {
        baked.page_files.push_back(file.get());
    }
    return baked;
}

void write_density(const fs::path& dir, const BakedDensity& baked, const nlohmann::ordered_json& densities) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        throw ToolError(dir.string() + ": cannot create the output folder: " + error.message());
    }
    for (std::size_t i = 0; i < baked.page_files.size(); ++i) {
        write_file_atomically(dir / page_file_name(i), baked.page_files[i]);
    }
    nlohmann::ordered_json doc = manifest(baked);
    if (!densities.empty()) {
        doc["densities"] = densities;
    }
    write_file_atomically(dir / "sprites.json", doc.dump(1) + "\n");
    remove_stale_pages(dir, baked.page_files.size());
}

}  // namespace

AtlasBakeSummary bake_atlas(const AtlasBakeOptions& options) {
    const auto valid = [](int ppu) { return ppu > 0; };
    if (!valid(options.pixels_per_unit) || !std::all_of(options.extra_pixels_per_unit.begin(),
                                                         options.extra_pixels_per_unit.end(), valid) ||
        options.max_page_size <= 2 * atlas_padding) {
        throw ToolError("pixels per unit and page size must be positive");
    }
    const auto sources = find_sprite_sources(options.art_dir);
    const std::vector<int> groups = options.users_file.empty() ? folder_groups(options.art_dir, sources)
                                                               : user_groups(options, sources);

    const BakedDensity main = bake_density(sources, groups, options.pixels_per_unit, options.max_page_size);
    std::vector<BakedDensity> extra;
    for (const int ppu : options.extra_pixels_per_unit) {
        // Pages shrink with the density, so every sprite takes the same share of a page at each.
        const int page = std::max(2 * atlas_padding + 1, options.max_page_size * ppu / options.pixels_per_unit);
        extra.push_back(bake_density(sources, groups, ppu, page));
    }

    nlohmann::ordered_json densities = nlohmann::ordered_json::array();
    for (const BakedDensity& baked : extra) {
        const std::string folder = std::to_string(baked.pixels_per_unit);
        write_density(options.out_dir / folder, baked, {});
        densities.push_back({{"pixels_per_unit", baked.pixels_per_unit}, {"manifest", folder + "/sprites.json"}});
    }
    write_density(options.out_dir, main, densities);

    AtlasBakeSummary summary;
    for (const SpriteImage& sprite : main.sprites) {
        if (sprite.pixels_per_unit != options.pixels_per_unit) {
            summary.reduced.push_back(sprite.name);
        }
    }
    summary.sprites = static_cast<int>(main.sprites.size());
    summary.pages = static_cast<int>(main.page_files.size());
    return summary;
}

}  // namespace sprinkle::tools
