/*
 * Builds the table of sprites and atlas pages from a JSON manifest and answers lookups by name.
 * Loading reads the file, hands its text to the parser and then notes the manifest's folder, which
 * a catalog parsed straight from text does not get. Faults in reading or parsing surface as
 * ContentError naming the origin. A half-scale copy can be derived from a finished catalog.
 */
#include "stage/sprite_catalog.h"

#include <nlohmann/json.hpp>

#include "stage/errors.h"
#include "stage/regular_file.h"

namespace stage {

SpriteCatalog SpriteCatalog::load(const std::filesystem::path& manifest) {
    const RegularFile f = read_regular_file(manifest, file_limits::manifest);
    if (f.fault == RegularFile::Fault::Missing) throw ContentError(manifest.string() + ": cannot open the sprite manifest");
    if (!f.read()) throw ContentError(manifest.string() + ": the sprite manifest " + f.why);
    SpriteCatalog catalog = from_json_text(f.text, manifest.string());
    catalog.directory_ = manifest.parent_path();
    return catalog;
}

SpriteCatalog SpriteCatalog::from_json_text(const std::string& text, const std::string& origin) {
    SpriteCatalog catalog;
    if (const auto nul = first_nul(text)) throw ContentError(origin + ": the sprite manifest " + nul_fault(*nul));
    try {
        const auto doc = nlohmann::json::parse(text);
        catalog.pixels_per_unit_ = doc.value("pixels_per_unit", 192.0f);
        // Pages come before sprites because each sprite's page index is checked against them.
        for (const auto& page : doc.value("pages", nlohmann::json::array()))
            catalog.pages_.push_back({page.at("file").get<std::string>(), page.at("width").get<int>(),
                                      page.at("height").get<int>()});
        for (const auto& [name, s] : doc.at("sprites").items()) {
            SpriteInfo info;
            info.page = s.value("page", 0);
            const auto rect = s.value("rect", std::vector<int>{0, 0, 0, 0});
            const auto size = s.at("size").get<std::vector<float>>();
            const auto pivot = s.value("pivot", std::vector<float>{0.5f, 0.5f});
            if (rect.size() != 4 || size.size() != 2 || pivot.size() != 2)
                throw ContentError(origin + ": sprites." + name + ": rect needs 4 numbers, size and pivot 2");
            // A manifest that lists no pages accepts any page index from 0 up.
            if (info.page < 0 || (!catalog.pages_.empty() && info.page >= static_cast<int>(catalog.pages_.size())))
                throw ContentError(origin + ": sprites." + name + ": page " + std::to_string(info.page) +
                                   " does not exist");
            info.x = rect[0], info.y = rect[1], info.w = rect[2], info.h = rect[3];
            info.size = {size[0], size[1]};
            info.pivot = {pivot[0], pivot[1]};
            catalog.sprites_[name] = info;
        }
    } catch (const nlohmann::json::exception& e) {
        // A missing required key or a value of the wrong type lands here too, not only broken
        // JSON.
        throw ContentError(origin + ": not a sprite manifest: " + e.what());
    }
    return catalog;
}

// Halves the pixel measures only: each sprite's size and pivot stay as they are. Odd page sizes
// round up, so 5 becomes 3.
SpriteCatalog SpriteCatalog::halved() const {
    SpriteCatalog half = *this;
    half.pixels_per_unit_ = pixels_per_unit_ / 2;
    for (AtlasPage& p : half.pages_) p.width = (p.width + 1) / 2, p.height = (p.height + 1) / 2;
    for (auto& [name, s] : half.sprites_) {
        // The far edges are rounded up and taken before x and y change, so the halved rect still
        // covers the whole sprite: x 3 and w 4 give right 4, x 1 and w 3.
        const int right = (s.x + s.w + 1) / 2, bottom = (s.y + s.h + 1) / 2;
        s.x /= 2, s.y /= 2;
        s.w = right - s.x, s.h = bottom - s.y;
    }
    return half;
}

// The pointer leads into this catalog, so it must not outlive it; an unknown name gives null.
const SpriteInfo* SpriteCatalog::find(const std::string& name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace stage
