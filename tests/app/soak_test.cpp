// The soak: the bot's menu -> recipe -> eating -> menu loops, the verdict on whether memory and
// frame cost stayed flat, and the plot of its samples.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "app/soak.h"
#include "shipped_game.h"
#include "support/checks.h"

namespace {

// Loops alternating cake and cone with the same figures, then `change` applied to each loop
// from `from` on.
std::vector<app::SoakSample> loops(int count, int from = 0, const std::function<void(app::SoakSample&, int)>& change = {}) {
    std::vector<app::SoakSample> out;
    for (int i = 0; i < count; ++i) {
        app::SoakSample s{i + 1, i % 2 ? "cone" : "cake", 100.0 * (i + 1), std::size_t{2} << 20, 22, i % 2 ? 1.5 : 2.0};
        if (change && i >= from) change(s, i - from);
        out.push_back(s);
    }
    // The first loop warms up: it may cost what it likes.
    out.front().heap = std::size_t{1} << 20;
    out.front().frame_us = 9;
    return out;
}

using testing_support::count_of;

}  // namespace

TEST(SoakGrowth, TellsFlatFromGrowing) {
    struct Case {
        const char* why;
        std::vector<app::SoakSample> samples;
        const char* verdict;  // a part of what it says; "" for flat
    };
    const Case cases[] = {
        {"the same every loop", loops(13), ""},
        {"a wobble of the frame cost", loops(13, 1, [](app::SoakSample& s, int i) { s.frame_us *= i % 3 ? 1.3 : 0.8; }), ""},
        {"a few KiB more now and then", loops(13, 1, [](app::SoakSample& s, int i) { s.heap += 4096 * static_cast<std::size_t>(i / 4); }), ""},
        {"the heap growing every loop", loops(13, 1, [](app::SoakSample& s, int i) { s.heap += std::size_t{100} << 10 << (i / 3); }),
         "the heap grew from"},
        {"frames growing dearer", loops(13, 7, [](app::SoakSample& s, int) { s.frame_us *= 2; }), "a frame went from"},
        {"objects left in the menu", loops(13, 10, [](app::SoakSample& s, int) { s.objects += 3; }), "objects"},
        {"too short to tell", loops(6), "too few loops to tell"},
        // Noise: a frame's cost swinging between 1 and 2.7 us, and one loop at the very end
        // sampled with an advert's objects and memory about and a busy machine.
        {"noise and one spike at the end",
         loops(25, 1,
               [](app::SoakSample& s, int i) {
                   s.frame_us = i % 3 == 0 ? 2.7 : i % 3 == 1 ? 1.0 : 1.6;
                   if (i == 23) s.objects += 7, s.heap += std::size_t{8} << 20, s.frame_us *= 4;
               }),
         ""},
        {"the cost high at both ends by chance",
         loops(25, 1, [](app::SoakSample& s, int i) { s.frame_us = i < 2 || i > 21 ? 2.7 : 1.0 + 0.1 * (i % 5); }), ""},
        {"a slow steady leak", loops(25, 1, [](app::SoakSample& s, int i) { s.heap += (std::size_t{24} << 10) * static_cast<std::size_t>(i); }),
         "the heap grew from"},
        {"an object more every few loops", loops(25, 1, [](app::SoakSample& s, int i) { s.objects += static_cast<std::size_t>(i / 6); }),
         "objects"},
        {"frames dearer a little every loop", loops(25, 1, [](app::SoakSample& s, int i) { s.frame_us *= 1 + 0.05 * i; }),
         "a frame went from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string said = app::soak_growth(c.samples);
        if (*c.verdict == 0) EXPECT_EQ(said, "");
        else EXPECT_NE(said.find(c.verdict), std::string::npos) << said;
    }
    // Both recipes are judged, each against itself.
    const std::string cone_only = app::soak_growth(loops(13, 7, [](app::SoakSample& s, int) {
        if (s.recipe == "cone") s.frame_us *= 3;
    }));
    EXPECT_NE(cone_only.find("cone: a frame went from"), std::string::npos) << cone_only;
    EXPECT_EQ(cone_only.find("cake:"), std::string::npos) << cone_only;
}

TEST(SoakPlot, DrawsBothSeriesWithAPointALoop) {
    const auto samples = loops(7);
    const std::string svg = app::soak_svg(samples);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(count_of(svg, "<polyline"), 2u) << "the heap and the frame cost";
    EXPECT_EQ(count_of(svg, "<circle"), 2 * samples.size());
    EXPECT_EQ(count_of(svg, "<title>loop 7, cake</title>"), 2u);
    EXPECT_NE(svg.find("heap in use (MiB)"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(count_of(app::soak_svg({}), "<circle"), 0u) << "no loops: an empty plot, not a broken one";
}

// A shorter soak than the documented one: twenty game minutes of both recipes, memory and the
// main menu's objects flat. A frame's processor time is measured every loop, but not judged
// here: on a busy machine (seven builds beside this one, the sanitizer build's cheap frames) it
// rose fourfold over a run with nothing growing. SoakGrowth judges the rule on made samples, and
// the long soak (docs/reliability.md) on a quiet machine.
TEST(Soak, TwentyGameMinutesOfBothRecipesStayFlat) {
    testing_support::ShippedGame g;
    const app::SoakResult r = app::soak(*g.game, g.seams(), 20, 3);
    ASSERT_TRUE(r.finished) << r.failure;
    ASSERT_GE(r.samples.size(), 10u);
    for (std::size_t i = 1; i < r.samples.size(); ++i) EXPECT_NE(r.samples[i].recipe, r.samples[i - 1].recipe) << "loop " << i + 1;
    EXPECT_GE(r.samples.back().game_seconds, 20 * 60);
    EXPECT_LT(r.samples.back().game_seconds, 20 * 60 + 300) << "it stops once the time is up";
    for (const app::SoakSample& s : r.samples) EXPECT_GT(s.frame_us, 0) << "loop " << s.loop;
    EXPECT_EQ(app::soak_growth(r.samples, 0.05, std::numeric_limits<double>::infinity()), "");
    // Each sample is taken at rest, with no advert over the menu: the menu's own objects, the
    // same number every loop.
    std::set<std::size_t> objects;
    for (std::size_t i = 1; i < r.samples.size(); ++i) objects.insert(r.samples[i].objects);
    EXPECT_EQ(objects.size(), 1u) << "from " << *objects.begin() << " to " << *objects.rbegin() << " objects";
}
