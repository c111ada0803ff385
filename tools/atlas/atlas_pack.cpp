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

// One try of the rect packer on a `width` x `height` page; the rects it placed have was_packed set.
// Returns the extent of what it placed.
RectSize pack_onto(std::vector<stbrp_rect>& rects, int width, int height, std::vector<stbrp_node>& nodes) {
    for (stbrp_rect& rect : rects) rect.was_packed = 0;
    stbrp_context context;
    // Half as many nodes as pixels: the packer then places on even columns.
    const int node_count = width % 2 == 0 ? width / 2 : width;
    if (nodes.size() < static_cast<std::size_t>(node_count)) nodes.resize(static_cast<std::size_t>(node_count));
    stbrp_init_target(&context, width, height, nodes.data(), node_count);
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    RectSize used;
    for (const stbrp_rect& rect : rects) {
        if (!rect.was_packed) continue;
        used.width = std::max(used.width, rect.x + rect.w);
        used.height = std::max(used.height, rect.y + rect.h);
    }
    return used;
}

bool all_packed(const std::vector<stbrp_rect>& rects) {
    return std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; });
}

// What is left of a group fits on one page: packed again on narrower pages, the one of least
// area wins (then the squarer, then the narrower), so that the page holds little besides its
// sprites. Leaves the rects placed as on the winner and returns its extent.
RectSize pack_smallest(std::vector<stbrp_rect>& rects, int max_page, std::vector<stbrp_node>& nodes) {
    constexpr int step = 4;
    int narrowest = 1;
    for (const stbrp_rect& rect : rects) narrowest = std::max(narrowest, rect.w);
    RectSize best{max_page, max_page};
    int best_width = max_page;
    const auto better = [&best](RectSize page) {
        const long long area = static_cast<long long>(page.width) * page.height;
        const long long best_area = static_cast<long long>(best.width) * best.height;
        if (area != best_area) return area < best_area;
        const int side = std::max(page.width, page.height), best_side = std::max(best.width, best.height);
        if (side != best_side) return side < best_side;
        return page.width < best.width;
    };
    for (int width = (narrowest + step - 1) / step * step; width <= max_page; width += step) {
        const RectSize used = pack_onto(rects, width, max_page, nodes);
        if (!all_packed(rects)) continue;
        const RectSize page{page_extent(used.width, max_page), page_extent(used.height, max_page)};
        if (better(page)) {
            best = page;
            best_width = width;
        }
    }
    const RectSize used = pack_onto(rects, best_width, max_page, nodes);
    return RectSize{page_extent(used.width, max_page), page_extent(used.height, max_page)};
}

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

    std::vector<stbrp_node> nodes;
    for (auto& [group, waiting] : by_group) {
        while (!waiting.empty()) {
            std::vector<stbrp_rect> rects;
            for (const int index : waiting) {
                const RectSize& size = sizes[static_cast<std::size_t>(index)];
                rects.push_back(stbrp_rect{index, even(size.width + 2 * padding, max_page),
                                           even(size.height + 2 * padding, max_page), 0, 0, 0});
            }
            RectSize page = pack_onto(rects, max_page, max_page, nodes);
            if (all_packed(rects)) {
                page = pack_smallest(rects, max_page, nodes);
            } else {
                page = RectSize{page_extent(page.width, max_page), page_extent(page.height, max_page)};
            }

            const int number = static_cast<int>(layout.pages.size());
            std::vector<int> left_over;
            for (const stbrp_rect& rect : rects) {
                if (!rect.was_packed) {
                    left_over.push_back(rect.id);
                    continue;
                }
                layout.placements[static_cast<std::size_t>(rect.id)] = Placement{number, rect.x + padding, rect.y + padding};
            }
            if (left_over.size() == waiting.size()) {
                throw std::logic_error("the rect packer placed nothing on an empty page");
            }
            layout.pages.push_back(page);
            waiting = std::move(left_over);
        }
    }
    return layout;
}

std::vector<int> groups_by_users(std::span<const std::set<int>> users, std::span<const double> areas, double small_area) {
    if (!areas.empty() && areas.size() != users.size()) throw std::invalid_argument("one area a sprite, or none");
    // Sprites nobody draws after all the others.
    const auto before = [](const std::set<int>& a, const std::set<int>& b) {
        if (a.empty() != b.empty()) return b.empty();
        return a < b;
    };
    struct Group {
        double area = 0;
        std::set<int> joins_with;  // the users of the group it joined; empty: its own
    };
    std::map<std::set<int>, Group, decltype(before)> by_users(before);
    for (std::size_t i = 0; i < users.size(); ++i) by_users[users[i]].area += areas.empty() ? 0 : areas[i];

    // The smallest first, each into the group where it costs least; a group that took others in
    // may then be too big to join one itself.
    std::vector<const std::set<int>*> order;
    for (const auto& [who, group] : by_users) order.push_back(&who);
    std::stable_sort(order.begin(), order.end(), [&by_users](const std::set<int>* a, const std::set<int>* b) {
        return by_users.at(*a).area < by_users.at(*b).area;
    });
    for (const std::set<int>* who : order) {
        Group& group = by_users.at(*who);
        if (who->empty() || group.area >= small_area) continue;
        const std::set<int>* best = nullptr;
        double best_cost = 0;
        for (const auto& [other, into] : by_users) {
            if (&other == who || !into.joins_with.empty() ||
                !std::includes(other.begin(), other.end(), who->begin(), who->end())) {
                continue;
            }
            const double cost = group.area * static_cast<double>(other.size() - who->size());
            if (!best || cost < best_cost) {
                best = &other;
                best_cost = cost;
            }
        }
        if (!best) continue;
        by_users.at(*best).area += group.area;
        group.joins_with = *best;
        // Those that joined this one move on with it.
        for (auto& [other, joined] : by_users) {
            if (joined.joins_with == *who) joined.joins_with = *best;
        }
    }

    std::map<std::set<int>, int, decltype(before)> numbers(before);
    for (const auto& [who, group] : by_users) {
        if (group.joins_with.empty()) numbers.emplace(who, static_cast<int>(numbers.size()));
    }
    std::vector<int> groups;
    groups.reserve(users.size());
    for (const std::set<int>& who : users) {
        const Group& group = by_users.at(who);
        groups.push_back(numbers.at(group.joins_with.empty() ? who : group.joins_with));
    }
    return groups;
}

}  // namespace sprinkle::tools
