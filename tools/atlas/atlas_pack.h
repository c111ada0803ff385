#pragma once

#include <span>
#include <vector>

namespace sprinkle::tools {

struct RectSize {
    int width = 0;
    int height = 0;
};

// Where one sprite's pixels go: top-left corner of its content, padding not included.
struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct AtlasLayout {
    std::vector<Placement> placements;  // one per input size, same order
    std::vector<RectSize> pages;        // each page trimmed to the next multiple of 4 px that holds its sprites
};

// Packs the sprites (each grown by `padding` on every side) into as few pages of at most
// `max_page` x `max_page` as the packer manages, filling one page before opening the next.
// `groups` (one number a sprite, or none for one group) keeps sprites drawn together on pages
// of their own, group after group: a page holds one group's sprites only (and ends past its
// last one, so a small group makes a small page).
// The result depends only on the input order, sizes and groups, so rebuilds do not churn.
// Throws std::invalid_argument if a padded sprite is larger than a page.
AtlasLayout pack_sprites(std::span<const RectSize> sizes, int max_page, int padding, std::span<const int> groups = {});

}  // namespace sprinkle::tools
