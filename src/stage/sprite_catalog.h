#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/math.h"

namespace stage {

struct SpriteInfo {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the atlas page, top-left origin
    Vec2 size{1, 1};                 // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};          // fraction of size from the bottom-left corner
};

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
};

// The sprite manifest the atlas baker writes. Headless runs read only this, so renderer bounds
// in tests are the real ones.
class SpriteCatalog {
public:
    static SpriteCatalog load(const std::filesystem::path& manifest);
    static SpriteCatalog from_json_text(const std::string& text, const std::string& origin);

    // The catalog of the same pages halved (each 2x2 block of texels one texel): rectangles and
    // pages half the size, rounded out to whole texels; the same files, names, world sizes and
    // pivots.
    SpriteCatalog halved() const;

    const SpriteInfo* find(const std::string& name) const;
    bool contains(const std::string& name) const { return find(name) != nullptr; }
    void add(const std::string& name, SpriteInfo info) { sprites_[name] = info; }

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::filesystem::path& directory() const { return directory_; }
    float pixels_per_unit() const { return pixels_per_unit_; }
    std::size_t size() const { return sprites_.size(); }

private:
    std::unordered_map<std::string, SpriteInfo> sprites_;
    std::vector<AtlasPage> pages_;
    std::filesystem::path directory_;
    float pixels_per_unit_ = 192;
};

}  // namespace stage
