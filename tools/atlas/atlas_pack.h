#pragma once

#include <set>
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
// of their own, group after group: a page holds one group's sprites only. A group's last page
// is the smallest the packer finds for what is left of it (a page's texture costs its whole
// area, drawn on or not), so a small group makes a small page.
// The result depends only on the input order, sizes and groups, so rebuilds do not churn.
// Throws std::invalid_argument if a padded sprite is larger than a page.
AtlasLayout pack_sprites(std::span<const RectSize> sizes, int max_page, int padding, std::span<const int> groups = {});

// The groups for pack_sprites by who draws each sprite: `users` holds, for each sprite, the
// numbers of the scenes (or overlays) that draw it. Sprites drawn by the same ones share a group,
// so that a page holds only what its scenes all draw and a scene holds only pages of what it
// draws. A group of less than `small_area` in all (`areas`: one a sprite, in any unit) joins the
// group of the fewest more users among those drawn by all of its users, where it costs the
// scenes that do not draw it least (area times those scenes), so that a few small sprites do not
// make a page of their own; nothing joins a group of sprites nobody draws. Groups are numbered in
// the order of their sets of users (as sorted lists); sprites nobody draws come last.
// Deterministic: the result depends only on the inputs.
std::vector<int> groups_by_users(std::span<const std::set<int>> users, std::span<const double> areas = {},
                                 double small_area = 0);

}  // namespace sprinkle::tools
