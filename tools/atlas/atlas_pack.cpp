#include "atlas_pack.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace sprinkle::tools {
namespace {

// Pages are held whole in memory while the game runs: a page ends a little past its last
// sprite, not at the next power of two (every renderer the game uses takes any size).
int page_extent(int used, int cap) {
    constexpr int step = 4;
    return std::min((used + step - 1) / step * step, cap);
}

// Padded sizes and places are even, so with an even padding every sprite starts on an even
// pixel: the game halves the pages into whole texels for small windows (a sprite's last column
// then averages with its extruded edge, its own colour). On a page too small for the even
// size, the odd one.
int even(int size, int page) { return std::min(size + size % 2, page); }

}  // namespace

AtlasLayout pack_sprites(std::span<const RectSize> sizes, int max_page, int padding, std::span<const int> groups) {
    if (!groups.empty() && groups.size() != sizes.size()) throw std::invalid_argument("one group a sprite, or none");
    AtlasLayout layout;
    layout.placements.resize(sizes.size());
    const auto group_of = [&groups](std::size_t index) { return groups.empty() ? 0 : groups[index]; };

    std::map<int, std::vector<int>> by_group;  // in input order within each
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width + 2 * padding > max_page || sizes[i].height + 2 * padding > max_page) {
            throw std::invalid_argument("sprite " + std::to_string(i) + " does not fit on a page");
        }
        by_group[group_of(i)].push_back(static_cast<int>(i));
    }

    std::vector<stbrp_node> nodes(static_cast<std::size_t>(max_page % 2 == 0 ? max_page / 2 : max_page));
    for (auto& [group, waiting] : by_group) {
        while (!waiting.empty()) {
            std::vector<stbrp_rect> rects;
            for (const int index : waiting) {
                const RectSize& size = sizes[static_cast<std::size_t>(index)];
                rects.push_back(stbrp_rect{index, even(size.width + 2 * padding, max_page),
                                           even(size.height + 2 * padding, max_page), 0, 0, 0});
            }
            stbrp_context context;
            // Half as many nodes as pixels: the packer then places on even columns.
            stbrp_init_target(&context, max_page, max_page, nodes.data(), static_cast<int>(nodes.size()));
            stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

            const int page = static_cast<int>(layout.pages.size());
            RectSize used;
            std::vector<int> left_over;
            for (const stbrp_rect& rect : rects) {
                if (!rect.was_packed) {
                    left_over.push_back(rect.id);
                    continue;
                }
                layout.placements[static_cast<std::size_t>(rect.id)] = Placement{page, rect.x + padding, rect.y + padding};
                used.width = std::max(used.width, rect.x + rect.w);
                used.height = std::max(used.height, rect.y + rect.h);
            }
            if (left_over.size() == waiting.size()) {
                throw std::logic_error("the rect packer placed nothing on an empty page");
            }
            layout.pages.push_back(RectSize{page_extent(used.width, max_page), page_extent(used.height, max_page)});
            waiting = std::move(left_over);
        }
    }
    return layout;
}

}  // namespace sprinkle::tools
