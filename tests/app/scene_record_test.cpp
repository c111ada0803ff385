// The record of a window run, scene visit by scene visit: how frames are split into visits, the
// figures of each, its line in the log and the plot.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_record.h"
#include "support/checks.h"

namespace {

// A clock the test moves, a processor clock running at half of it, and a memory counter it sets.
struct FakeProcess {
    // Seconds on the clock, then MiB of memory held now and at its highest since the last reset.
    double wall = 100, resident = 30, peak = 30;
    bool can_reset = true;
    int resets = 0;

    // The functions returned capture this object by pointer, so it must stay in place and outlive
    // the record that reads through them. Processor time is half of wall time, so any stretch
    // measured between two readings comes to 0.5 cores.
    app::RecordSources sources() {
        return {[this] { return wall; }, [this] { return wall / 2; },
                [this] { return app::RecordSources::Memory{resident, peak}; },
                [this] {
                    // The count rises and the peak drops whatever can_reset says. Only the
                    // returned answer tells the record whether it may rely on the peak.
                    ++resets;
                    peak = resident;
                    return can_reset;
                }};
    }
    // One frame of `ms` of work, then the memory at `mib` (a peak of `peak_mib` within it).
    void frame_of(double ms, double mib, double peak_mib = 0) {
        wall += ms / 1000;
        resident = mib;
        // The peak only climbs here; nothing but a reset brings it down. With peak_mib left at 0
        // the frame peaks at no more than the memory it ends with.
        peak = std::max({peak, mib, peak_mib});
    }
};

using testing_support::count_of;

}  // namespace

TEST(SceneRecord, SplitsFramesIntoVisitsWithTheirOwnFigures) {
    FakeProcess p;
    app::SceneRecord record(p.sources());
    std::vector<app::SceneFigures> visits;
    // The process moves first and the frame is reported after, so each call sees the clock and
    // memory as that frame left them. A page counts as 4 MiB, so 6 pages make 24 MiB.
    const auto frame = [&](int scene, double ms, double mib, std::size_t pages, bool drawn = true) {
        p.frame_of(ms, mib);
        if (auto closed = record.frame(scene, scene == 0 ? "Main Menu" : "Scene " + std::to_string(scene),
                                       {ms / 1000, drawn, pages, pages * (std::size_t{4} << 20)}))
            visits.push_back(*closed);
    };
    // The menu: 100 frames of 1 to 100 ms, every other one drawn; then scene 3 with more pages
    // and memory; then the menu again, its memory down.
    for (int i = 1; i <= 100; ++i) frame(0, i, 40, 3, i % 2 == 0);
    // The fifth frame alone reaches 90 MiB and the page count falls from 6 to 4 halfway, so the
    // highest figures differ from those at the end.
    for (int i = 0; i < 10; ++i) frame(3, 2, i == 4 ? 90 : 70, i < 5 ? 6 : 4);
    frame(0, 5, 45, 4);
    ASSERT_EQ(visits.size(), 2u) << "a visit closes when the next scene shows";
    const auto last = record.finish();
    ASSERT_TRUE(last.has_value());
    visits.push_back(*last);
    // The first finish closed the visit still open, so a second one has nothing to hand back.
    EXPECT_FALSE(record.finish().has_value()) << "nothing ran since";

    const app::SceneFigures& menu = visits[0];
    EXPECT_EQ(menu.scene, 0);
    EXPECT_EQ(menu.name, "Main Menu");
    EXPECT_EQ(menu.frames, 100);
    EXPECT_EQ(menu.drawn, 50);
    // With 100 frames the median is a cost that was really measured, 50, not the 50.5 halfway
    // between the two middle ones.
    EXPECT_DOUBLE_EQ(menu.median_ms, 50);
    EXPECT_DOUBLE_EQ(menu.p99_ms, 99);
    EXPECT_DOUBLE_EQ(menu.worst_ms, 100);
    EXPECT_DOUBLE_EQ(menu.first_ms, 1);
    EXPECT_NEAR(menu.wall_seconds, 5.050, 1e-9) << "1 + 2 + ... + 100 ms";
    EXPECT_NEAR(menu.cores(), 0.5, 1e-9);
    // Half of 5.050 s is 2.525 s of processor time, or 25.25 ms a frame; sixty such frames a
    // second would need 1.515 cores.
    EXPECT_NEAR(menu.cores_at_60(), 5.050 / 2 / 100 * 60, 1e-9);
    // Memory already stands at 70 MiB when the call that closes this visit comes. The menu must
    // keep its own 40: the frame that shows a new scene belongs to the new visit.
    EXPECT_DOUBLE_EQ(menu.peak_rss_mib, 40);
    EXPECT_EQ(menu.pages_most, 3u);

    const app::SceneFigures& scene = visits[1];
    EXPECT_EQ(scene.scene, 3);
    EXPECT_EQ(scene.frames, 10);
    EXPECT_DOUBLE_EQ(scene.peak_rss_mib, 90) << "its highest moment, not where it ended";
    EXPECT_DOUBLE_EQ(scene.end_rss_mib, 70);
    EXPECT_EQ(scene.pages_most, 6u);
    EXPECT_EQ(scene.pages_end, 4u);
    EXPECT_DOUBLE_EQ(scene.page_mib_most, 24);
    EXPECT_DOUBLE_EQ(scene.worst_ms, 2);

    const app::SceneFigures& again = visits[2];
    EXPECT_EQ(again.scene, 0) << "coming back is a visit of its own";
    EXPECT_EQ(again.frames, 1);
    EXPECT_DOUBLE_EQ(again.peak_rss_mib, 70)
        << "the peak is reset at the visit's start; its first frame began with what the scene before held";
    EXPECT_EQ(p.resets, 4) << "as the record starts and as each visit does";
}

TEST(SceneRecord, WhereThePeakCannotBeResetTheMostResidentAfterAFrameCounts) {
    FakeProcess p;
    p.can_reset = false;
    app::SceneRecord record(p.sources());
    p.frame_of(1, 60, 500);  // a peak between frames the record cannot see
    record.frame(2, "Scene 2", {});
    p.frame_of(1, 75);
    record.frame(2, "Scene 2", {});
    // The last frame ends lower, so the 75 expected below can be neither the latest reading nor
    // the 500 before the first frame.
    p.frame_of(1, 50);
    record.frame(2, "Scene 2", {});
    const auto visit = record.finish();
    ASSERT_TRUE(visit.has_value());
    EXPECT_DOUBLE_EQ(visit->peak_rss_mib, 75) << "not the process's peak since it started";
}

TEST(SceneRecord, ALineSaysTheVisitBack) {
    app::SceneFigures v;
    v.scene = 11;
    // Spaces and an ampersand in the name must survive the trip through a line whose fields are
    // themselves set apart by spaces.
    v.name = "Scene Eleven & co";
    v.frames = 1234;
    v.drawn = 1000;
    v.wall_seconds = 20.5;
    v.cpu_seconds = 18.25;
    v.peak_rss_mib = 77.5;
    v.end_rss_mib = 66.5;
    v.median_ms = 3.25;
    v.p99_ms = 7.5;
    v.worst_ms = 15.75;
    v.first_ms = 12.5;
    v.pages_most = 7;
    v.pages_end = 5;
    v.page_mib_most = 28.5;
    const auto back = app::parse_scene_line(app::scene_line(v));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->scene, 11);
    EXPECT_EQ(back->name, v.name);
    EXPECT_EQ(back->frames, 1234);
    EXPECT_EQ(back->drawn, 1000);
    EXPECT_DOUBLE_EQ(back->wall_seconds, 20.5);
    EXPECT_DOUBLE_EQ(back->cpu_seconds, 18.25);
    EXPECT_DOUBLE_EQ(back->peak_rss_mib, 77.5);
    EXPECT_DOUBLE_EQ(back->end_rss_mib, 66.5);
    EXPECT_DOUBLE_EQ(back->median_ms, 3.25);
    EXPECT_DOUBLE_EQ(back->p99_ms, 7.5);
    EXPECT_DOUBLE_EQ(back->worst_ms, 15.75);
    EXPECT_DOUBLE_EQ(back->first_ms, 12.5);
    EXPECT_EQ(back->pages_most, 7u);
    EXPECT_EQ(back->pages_end, 5u);
    EXPECT_DOUBLE_EQ(back->page_mib_most, 28.5);

    // A line that is no visit at all gives an empty result, while a damaged visit line, as below,
    // throws. A reader can thus pass over the rest of a log without missing a broken record.
    EXPECT_FALSE(app::parse_scene_line(app::scene_log_header()).has_value());
    EXPECT_FALSE(app::parse_scene_line("").has_value());
    const std::string whole = app::scene_line(v);
    // In turn: most fields absent, a real line cut off before its name, a scene that is no number,
    // and a field without its value.
    const std::string broken[] = {"visit scene=1 frames=2", whole.substr(0, whole.find(" name=")),
                                  "visit scene=x frames=2 name=a", "visit scene=1 frames name=a"};
    for (const std::string& line : broken) {
        SCOPED_TRACE(line);
        EXPECT_THROW(app::parse_scene_line(line), std::invalid_argument);
    }
}

TEST(SceneRecord, ThePlotHasAColumnAVisit) {
    std::vector<app::SceneFigures> visits(3);
    for (int i = 0; i < 3; ++i) {
        visits[static_cast<std::size_t>(i)].scene = i;
        visits[static_cast<std::size_t>(i)].name = i == 1 ? "Cakes <&> Cones" : "Scene";
        visits[static_cast<std::size_t>(i)].peak_rss_mib = 50 + i;
        visits[static_cast<std::size_t>(i)].frames = 10;
    }
    const std::string svg = app::scene_record_svg(visits, "A 540x960 window");
    // Memory, three frame figures and the processor time: five bars a visit.
    EXPECT_EQ(count_of(svg, "<rect x="), 3 * 5 + 3) << "and the three panels' frames";
    EXPECT_NE(svg.find("Cakes &lt;&amp;&gt; Cones"), std::string::npos) << "names are escaped";
    EXPECT_EQ(svg.find("<&>"), std::string::npos);
    EXPECT_NE(svg.find("A 540x960 window"), std::string::npos);
    // Zero divided by zero would be printed as nan, which is no valid SVG coordinate.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    // With no visits there is no largest value to scale the panels by, yet the plot must still
    // come out whole.
    const std::string empty = app::scene_record_svg({}, "nothing");
    EXPECT_EQ(count_of(empty, "<rect x="), 3u) << "no visits: the panels' frames only";
    EXPECT_NE(empty.find("</svg>"), std::string::npos);
}
