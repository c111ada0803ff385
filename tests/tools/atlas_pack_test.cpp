/*
 * Tests the two steps that decide where sprites go: groups_by_users turns the set of scenes
 * drawing each sprite into a group number, and pack_sprites lays the sprites out on pages that
 * hold one group each. No image or file is involved, only sizes and scene sets. The lists run
 * parallel, so index i is the same sprite in sizes, users, areas, groups and placements. Several
 * tests then work back from the placements to the pages a scene has to hold and how much of them
 * it leaves undrawn.
 */
#include "atlas/atlas_pack.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sprinkle::tools {
namespace {

// One sprite of a fixture: its size and the scenes that draw it (-1: over every scene).
struct Drawn {
    RectSize size;
    std::set<int> users;
};

// This helper and the next two split a fixture into the separate lists the packer takes. They keep
// its order, which is what ties the results back to the sprites.
std::vector<RectSize> sizes_of(const std::vector<Drawn>& sprites) {
    std::vector<RectSize> sizes;
    for (const Drawn& d : sprites) sizes.push_back(d.size);
    return sizes;
}

std::vector<std::set<int>> users_of(const std::vector<Drawn>& sprites) {
    std::vector<std::set<int>> users;
    for (const Drawn& d : sprites) users.push_back(d.users);
    return users;
}

// Areas leave the padding out, and the cast makes the product a double before it is compared with
// a limit.
std::vector<double> areas_of(const std::vector<Drawn>& sprites) {
    std::vector<double> areas;
    for (const Drawn& d : sprites) areas.push_back(static_cast<double>(d.size.width) * d.size.height);
    return areas;
}

// The pages a scene holds to draw its sprites.
std::map<int, std::set<int>> pages_by_scene(const std::vector<Drawn>& sprites, const AtlasLayout& layout) {
    // The inner set counts a page once, however many of the scene's sprites lie on it. A scene
    // that draws nothing gets no entry, so looking it up with at() throws.
    std::map<int, std::set<int>> pages;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        for (const int scene : sprites[i].users) pages[scene].insert(layout.placements[i].page);
    }
    return pages;
}

// Texels of the pages a scene holds that none of its sprites covers.
long long texels_not_drawn(const std::vector<Drawn>& sprites, const AtlasLayout& layout, int scene, int padding) {
    // Adds up the full area of the scene's pages, then takes off the padded rectangle of each
    // sprite it draws, so padding counts as drawn. A 104 x 24 page holding just a 100 x 20 sprite
    // with padding 2 gives 2496 - 2496 = 0. What remains is gaps and other scenes' sprites. The
    // scene has to draw at least one sprite.
    long long held = 0;
    const std::map<int, std::set<int>> pages = pages_by_scene(sprites, layout);
    for (const int page : pages.at(scene)) {
        held += static_cast<long long>(layout.pages[static_cast<std::size_t>(page)].width) *
                layout.pages[static_cast<std::size_t>(page)].height;
    }
    for (const Drawn& d : sprites) {
        if (d.users.contains(scene)) {
            held -= static_cast<long long>(d.size.width + 2 * padding) * (d.size.height + 2 * padding);
        }
    }
    return held;
}

TEST(AtlasPack, AScenesSpritesLandOnTheFewestPagesAndItHoldsLittleItDoesNotDraw) {
    struct Case {
        const char* what;
        std::vector<Drawn> sprites;
        int max_page;
        std::map<int, std::size_t> pages;  // scene: pages it holds
    };
    // In the third case a padded sprite is 124 pixels, so four fit on a 256-pixel page and the
    // fifth opens a second one. In the fourth, the 8 x 8 sprite of scene 2 could join {1, 2} or
    // {1, 2, 3}; the first has fewer scenes that do not draw it, so scene 2 holds two pages in
    // all.
    const Case cases[] = {
        {"two scenes' own sprites: a page each, though one page holds all",
         {{{30, 30}, {0}}, {{30, 30}, {0}}, {{30, 30}, {1}}},
         256,
         {{0, 1}, {1, 1}}},
        {"a sprite both draw: on a page of its own, not on either's",
         {{{100, 100}, {0}}, {{100, 100}, {1}}, {{100, 100}, {0, 1}}},
         256,
         {{0, 2}, {1, 2}}},
        {"more of one scene than a page holds: two pages, the other scene's none of them",
         {{{120, 120}, {0}}, {{120, 120}, {0}}, {{120, 120}, {0}}, {{120, 120}, {0}}, {{120, 120}, {0}},
          {{40, 40}, {1}}},
         256,
         {{0, 2}, {1, 1}}},
        {"a tiny sprite joins the sprites drawn by the fewest more scenes besides its own",
         {{{200, 200}, {0}}, {{200, 200}, {1}}, {{200, 200}, {1, 2}}, {{8, 8}, {2}}, {{200, 200}, {1, 2, 3}}},
         256,
         {{0, 1}, {1, 3}, {2, 2}, {3, 1}}},
        {"the overlays' sprites and the menu's on pages of their own",
         {{{100, 100}, {-1}}, {{100, 100}, {-1, 0}}, {{100, 100}, {0}}, {{100, 100}, {2}}},
         256,
         {{-1, 2}, {0, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Groups below a sixteenth of a page's area, 4096 texels here, count as small and may join
        // another. The 30 x 30 sprites in the first case are small too, yet stay apart, because
        // neither scene's set contains the other.
        const std::vector<int> groups = groups_by_users(users_of(c.sprites), areas_of(c.sprites), c.max_page * c.max_page / 16.0);
        const AtlasLayout layout = pack_sprites(sizes_of(c.sprites), c.max_page, 2, groups);
        const auto held = pages_by_scene(c.sprites, layout);
        for (const auto& [scene, pages] : c.pages) {
            EXPECT_EQ(held.at(scene).size(), pages) << "scene " << scene;
        }
    }
}

// No areas or limit are passed, so this shows the plain numbering without any joining.
TEST(AtlasPack, SpritesDrawnByTheSameScenesShareAGroupNumberedInTheOrderOfTheirScenes) {
    struct Case {
        const char* what;
        std::vector<std::set<int>> users;
        std::vector<int> groups;
    };
    // Groups are numbered by comparing the sorted sets: {0}, then {0, 1}, then {3} in the first
    // case. -1 comes first by its value alone. An empty set would also sort first in that order,
    // so putting undrawn sprites last is a rule of its own.
    const Case cases[] = {
        {"one group a set of users, in the order of the sets", {{3}, {0, 1}, {3}, {0}, {0, 1}}, {2, 1, 2, 0, 1}},
        {"the overlays' (-1) first", {{4}, {-1}, {-1, 4}}, {2, 0, 1}},
        {"sprites nobody draws last", {{}, {7}, {}, {2}}, {2, 1, 2, 0}},
        {"one set, one group", {{5}, {5}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(groups_by_users(c.users), c.groups);
    }
}

// Whoever draws any sprite of a page holds the whole page. A small group may therefore join only a
// group whose users include all of its own, and the best choice adds the fewest scenes that have
// no use for it.
TEST(AtlasPack, ASmallGroupJoinsTheGroupWhereItCostsTheScenesThatDoNotDrawItLeast) {
    struct Case {
        const char* what;
        std::vector<std::set<int>> users;
        std::vector<double> areas;
        std::vector<int> groups;
    };
    // The limit is 10. In the first case the two {1, 2} sprites total 2 and join {1, 2, 3}, one
    // user more, over the set with three more; the group left over becomes 1, so the numbers close
    // up after a join. An area equal to the limit counts as big. In the last case {1} goes to {1,
    // 2}, itself small and bound for {1, 2, 3}, so all three end in group 0.
    const Case cases[] = {
        {"into the one of fewest more users", {{1, 2}, {1, 2, 3}, {1, 2, 3, 4, 5}, {1, 2}}, {1, 100, 100, 1}, {0, 0, 1, 0}},
        {"not into a group that lacks one of its users", {{1, 2}, {1}, {2}}, {1, 100, 100}, {1, 0, 2}},
        {"a group as big as the limit keeps its own pages", {{1, 2}, {1, 2, 3}}, {10, 100}, {0, 1}},
        {"never into the sprites nobody draws, and those join nothing", {{1}, {}, {1, 2}}, {100, 1, 100}, {0, 2, 1}},
        {"what joined a group that joins another goes with it", {{1}, {1, 2}, {1, 2, 3}}, {1, 2, 100}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(groups_by_users(c.users, c.areas, 10), c.groups);
    }
}

TEST(AtlasPack, AGroupsLastPageShrinksToItsContent) {
    struct Case {
        const char* what;
        std::vector<RectSize> sizes;
        RectSize page;
    };
    // In the last case the big sprite is 100 x 100 with its padding and a small one 24 x 24. Four
    // small ones take 96 of the 100 columns, ten need three rows, and the height is 100 + 3 * 24 =
    // 172. That is 17200 texels against 34000 for a single strip.
    const Case cases[] = {
        // Four 64x64 (with their padding) make a 128x128 page; a 256x64 strip is as large but longer.
        {"four squares: the squarer of the pages of least area", {{60, 60}, {60, 60}, {60, 60}, {60, 60}}, {128, 128}},
        {"one sprite: just its padded size", {{100, 20}}, {104, 24}},
        // Packed across the whole width, 100 + 10 x 24 = 340 x 100 px; three rows of four below
        // the big one hold the ten (as three columns beside it would, but narrower).
        {"a big sprite and small ones: the small ones below it in rows",
         {{96, 96}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}},
         {100, 172}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a list of groups all the sprites belong together. The page limit of 512 is far
        // above the expected sizes, so it is the shrinking that sets them.
        const AtlasLayout layout = pack_sprites(c.sizes, 512, 2);
        ASSERT_EQ(layout.pages.size(), 1u);
        EXPECT_EQ(layout.pages[0].width, c.page.width);
        EXPECT_EQ(layout.pages[0].height, c.page.height);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const Placement& at = layout.placements[i];
            // A placement is the corner of the sprite itself without its padding, so 2 pixels more
            // have to fit beyond the far edges.
            EXPECT_LE(at.x + c.sizes[i].width + 2, layout.pages[0].width) << "sprite " << i;
            EXPECT_LE(at.y + c.sizes[i].height + 2, layout.pages[0].height) << "sprite " << i;
        }
    }
}

TEST(AtlasPack, TheSameInputGivesTheSameLayoutAndNoTwoSpritesOverlap) {
    std::vector<RectSize> sizes;
    std::vector<std::set<int>> users;
    // The remainders scatter the sizes without a random generator, so each run tests the same
    // input: sprite 0 is 10 x 8, sprite 1 is 47 x 61. The sprites take turns among three sets of
    // users.
    for (int i = 0; i < 40; ++i) {
        sizes.push_back(RectSize{10 + (i * 37) % 90, 8 + (i * 53) % 70});
        users.push_back(i % 3 == 0 ? std::set<int>{0} : i % 3 == 1 ? std::set<int>{0, 1} : std::set<int>{2});
    }
    const std::vector<int> groups = groups_by_users(users);
    const AtlasLayout first = pack_sprites(sizes, 256, 2, groups);
    const AtlasLayout again = pack_sprites(sizes, 256, 2, groups);
    ASSERT_EQ(first.placements.size(), again.placements.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(first.placements[i].page, again.placements[i].page);
        EXPECT_EQ(first.placements[i].x, again.placements[i].x);
        EXPECT_EQ(first.placements[i].y, again.placements[i].y);
        for (std::size_t j = 0; j < i; ++j) {
            const Placement& a = first.placements[i];
            const Placement& b = first.placements[j];
            if (a.page != b.page) continue;
            // Grows both rectangles by their 2 pixels of padding and asks that they do not meet
            // along at least one axis. A sprite 10 wide at x = 2 ends at 14 with its padding, so
            // its right neighbour starts at 16 or later.
            const bool apart = a.x + sizes[i].width + 2 <= b.x - 2 || b.x + sizes[j].width + 2 <= a.x - 2 ||
                               a.y + sizes[i].height + 2 <= b.y - 2 || b.y + sizes[j].height + 2 <= a.y - 2;
            EXPECT_TRUE(apart) << "sprites " << i << " and " << j;
        }
    }
    // A page holds one group's sprites only.
    std::map<int, std::set<int>> groups_on_page;
    for (std::size_t i = 0; i < sizes.size(); ++i) groups_on_page[first.placements[i].page].insert(groups[i]);
    for (const auto& [page, on] : groups_on_page) EXPECT_EQ(on.size(), 1u) << "page " << page;
}

TEST(AtlasPack, AScenesPagesHoldLittleBesidesItsSprites) {
    // Three scenes' sprites of mixed sizes: each scene holds at most a quarter more than it draws.
    std::vector<Drawn> sprites;
    // Each scene gets ten sprites and no sprite has two users, so whatever a scene holds beyond
    // its own sprites is waste within its pages.
    for (int i = 0; i < 30; ++i) {
        sprites.push_back({RectSize{12 + (i * 29) % 60, 10 + (i * 41) % 50}, {i % 3}});
    }
    const AtlasLayout layout = pack_sprites(sizes_of(sprites), 1024, 2, groups_by_users(users_of(sprites)));
    for (int scene = 0; scene < 3; ++scene) {
        SCOPED_TRACE(scene);
        long long drawn = 0;
        for (const Drawn& d : sprites) {
            // The 4 is the padding of 2 on both sides, matching what texels_not_drawn takes off,
            // so that the two sums can be compared.
            if (d.users.contains(scene)) drawn += static_cast<long long>(d.size.width + 4) * (d.size.height + 4);
        }
        EXPECT_LE(texels_not_drawn(sprites, layout, scene, 2), drawn / 4);
    }
}

}  // namespace
}  // namespace sprinkle::tools
