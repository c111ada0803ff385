// The mould row and the cone row follow a swipe as they follow their arrows: the same stops, one
// a swipe, nothing while sliding or past either end, and a swipe never chooses.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "game/cake/baking_scene.h"
#include "game/cake/moulding_baking.h"
#include "game/cone/ice_cream_machine.h"
#include "game/cone/machine_game.h"
#include "game/frame/game_manager.h"

using game::GameManager;
using stage::Vec2;

namespace {

// Where a finger finds the item at rest in the row's window.
constexpr Vec2 mould_in_view{0, 0.38f};
constexpr Vec2 cone_in_view{0, 0.3f};

// A finger sideways by dx from the point, in `frames` steps, and let go.
void swipe(platform::HeadlessGame& game, Vec2 from, float dx, int frames = 8) {
    game.press_at(from);
    game.move_to({from.x + dx, from.y}, frames);
    game.release();
}

// Steps of a row: a swipe to the left or the right, or a tap on the arrow a swipe that way
// taps, and where the row is to come to rest after each.
struct Step {
    float dx;  // < 0: to the left (the next item comes in from the right)
    bool by_arrow;
};

template <class Game>
std::vector<float> rests(Game& g, Vec2 at, const char* right_arrow, const char* left_arrow, const std::vector<Step>& steps) {
    std::vector<float> out;
    for (const Step& s : steps) {
        if (s.by_arrow) g.tap(s.dx < 0 ? right_arrow : left_arrow);
        else swipe(*g, at, s.dx);
        g->wait(0.4);
        out.push_back(g.row_x());
    }
    return out;
}

// Along the whole row and back, past each end once: the arrows' way and the swipes' way.
std::vector<Step> there_and_back(std::size_t stops, bool by_arrow) {
    std::vector<Step> out;
    out.push_back({1.0f, by_arrow});  // back at the first stop: nothing
    for (std::size_t i = 0; i + 1 < stops; ++i) out.push_back({-1.0f, by_arrow});
    out.push_back({-1.0f, by_arrow});  // on at the last stop: nothing
    for (std::size_t i = 0; i + 1 < stops; ++i) out.push_back({1.0f, by_arrow});
    return out;
}

std::vector<float> expected_rests(std::span<const float> stops) {
    std::vector<float> out{stops.front()};
    for (std::size_t i = 1; i < stops.size(); ++i) out.push_back(stops[i]);
    out.push_back(stops.back());
    for (std::size_t i = stops.size() - 1; i-- > 0;) out.push_back(stops[i]);
    return out;
}

}  // namespace

TEST(RowSwipe, TheMouldRowStopsWhereItsArrowsStopIt) {
    const std::vector<float> expected = expected_rests(game::mould_row_places);
    for (bool by_arrow : {true, false}) {
        SCOPED_TRACE(by_arrow ? "arrows" : "swipes");
        scene_testing::Baking g;
        g->wait(0.6);
        EXPECT_EQ(rests(g, mould_in_view, "Arrow_Right", "Arrow_Left", there_and_back(5, by_arrow)), expected);
        EXPECT_EQ(g->log_count("error"), 0);
    }
}

TEST(RowSwipe, TheConeRowStopsWhereItsArrowsStopIt) {
    const std::vector<float> expected = expected_rests(game::cone_row_stops);
    for (bool by_arrow : {true, false}) {
        SCOPED_TRACE(by_arrow ? "arrows" : "swipes");
        scene_testing::MachineGame g;
        g.up_to_the_cones();
        EXPECT_EQ(rests(g, cone_in_view, "Cone_Right", "Cone_Left", there_and_back(7, by_arrow)), expected);
        EXPECT_EQ(g->log_count("error"), 0);
    }
}

// A second swipe while the row still slides does nothing, as a second arrow tap does: the row
// rests one stop on. One swipe, however long, moves one stop.
TEST(RowSwipe, WhileTheRowSlidesASwipeDoesNothing) {
    scene_testing::Baking g;
    g->wait(0.6);
    swipe(*g, mould_in_view, -1.0f, 1);
    swipe(*g, mould_in_view, -1.0f, 1);
    ASSERT_NE(g.row_x(), game::mould_row_places[1]) << "the second swipe came while the row slid";
    g->wait(0.4);
    EXPECT_EQ(g.row_x(), game::mould_row_places[1]);

    swipe(*g, mould_in_view, -3.0f, 30);
    g->wait(0.4);
    EXPECT_EQ(g.row_x(), game::mould_row_places[2]) << "a long swipe is one stop";

    scene_testing::MachineGame m;
    m.up_to_the_cones();
    swipe(*m, cone_in_view, -1.0f, 1);
    swipe(*m, cone_in_view, -1.0f, 1);
    m->wait(0.4);
    EXPECT_EQ(m.row_x(), game::cone_row_stops[1]);
}

// A press that swiped chooses nothing, even where the row could not move and the finger lets
// go on the item it went down on; a press that barely moves is still a tap that chooses; a
// finger going more up or down than sideways slides no row.
TEST(RowSwipe, ASwipeChoosesNothingATapStillChooses) {
    struct Case {
        float dx, dy;
        bool moves, chooses;
        const char* why;
    };
    const Case cases[] = {
        {0.7f, 0.0f, false, false, "a swipe right at the first stop: the row stays, nothing is chosen"},
        {-0.7f, 0.0f, true, false, "a swipe left: the row moves on, nothing is chosen"},
        {-0.1f, 0.05f, false, true, "a finger that barely moves taps"},
        {-0.7f, -0.9f, false, false, "more down than sideways is no swipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameManager::Instance().shape_name = "none";
        scene_testing::Baking g;
        g->wait(0.6);
        g->press_at(mould_in_view);
        g->move_to(mould_in_view + Vec2{c.dx, c.dy}, 6);
        g->move_to(mould_in_view + Vec2{c.dx, c.dy} * 0.5f, 2);
        g->release();
        g->wait(0.6);
        EXPECT_EQ(GameManager::Instance().shape_name, c.chooses ? "Shape1" : "none");
        EXPECT_EQ(g.any("Shape_Container").local_position().x, c.moves ? game::mould_row_places[1] : game::mould_row_places[0]);

        GameManager::Instance().cone = "none";
        scene_testing::MachineGame m;
        m.up_to_the_cones();
        m->press_at(cone_in_view);
        m->move_to(cone_in_view + Vec2{c.dx, c.dy}, 6);
        m->move_to(cone_in_view + Vec2{c.dx, c.dy} * 0.5f, 2);
        m->release();
        m->wait(0.4);
        EXPECT_EQ(GameManager::Instance().cone, c.chooses ? "cone-1" : "none") << "the cone row";
        EXPECT_EQ(m.row_x(), c.moves ? game::cone_row_stops[1] : game::cone_row_stops[0]) << "the cone row";
    }
}
