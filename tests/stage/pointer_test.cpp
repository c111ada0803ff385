/*
 * Loads small scenes from inline JSON and checks which object the stage picks under the pointer,
 * and when a press counts as a tap, a drag or neither. Tests either ask hit_test and hits
 * directly, or drive a gesture through press_at, an optional pointer_to or move_to, and release,
 * in that order. Taps are read back from the log as "controller: ping", so scenes that count them
 * carry an object with TestController. Every test builds its own SceneGame, so enabled flags,
 * scroll offsets and log lines never leak from one test into another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/stage.h"
#include "support/fixture.h"

using testing_support::SceneGame;

namespace {

// Two overlapping pairs keep the two ordering rules apart. Back and Front share z 0, so sprite
// order decides, 5 over 1. Near and Far share x and y, and their orders, 0 and 9, are set against
// their depths, so a rule that looked at draw order first would pick Far.
const char* buttons = R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
  {"name": "Controller", "components": ["TestController"]},
  {"name": "Back", "position": [0, 0, 0], "sprite": {"name": "wide", "order": 1}, "collider": true},
  {"name": "Front", "position": [0.5, 0, 0], "sprite": {"name": "box", "order": 5}, "collider": true, "button": "ping"},
  {"name": "Near", "position": [-2, 0, -1], "sprite": {"name": "box", "order": 0}, "collider": true},
  {"name": "Far", "position": [-2, 0, 1], "sprite": {"name": "box", "order": 9}, "collider": true}
]})";

}  // namespace

TEST(Pointer, RaysHitTheNearestColliderFirst) {
    SceneGame g(buttons);
    auto& st = g->stage();
    EXPECT_EQ(st.hit_test({0.5f, 0})->name(), "Front") << "same z: what is drawn on top";
    // Front is centred at 0.5 and its box does not reach -0.8, while the wide sprite of Back does.
    EXPECT_EQ(st.hit_test({-0.8f, 0})->name(), "Back");
    EXPECT_EQ(st.hit_test({-2, 0})->name(), "Near") << "smaller z is nearer the camera";
    EXPECT_EQ(st.hit_test({2, 2}), nullptr);
    // No frame is stepped before the next query, so hit_test has to read the flag as it stands
    // now.
    st.find("Front").collider().enabled = false;
    EXPECT_EQ(st.hit_test({0.5f, 0})->name(), "Back") << "a disabled collider is not hit";
}

// A veil hides from the pointer everything it is drawn over, even what stands nearer the camera
// than the veil itself (the nearest-first rule would let such an object through); what is
// drawn above it stays in reach, ahead of it whatever its depth.
TEST(Pointer, AVeilCoversWhatItIsDrawnOverHoweverNearTheCamera) {
    // The veil is 8 by 8 around the origin and so reaches 4 units each way; Outside, 1 wide at x
    // 6, starts at 5.5 and stays clear of it. The other objects stand at separate points inside
    // the veil, so a query at one of them meets that object and the veil alone. Level shares the
    // veil's order, 10, to pin down the tie.
    const char* veiled = R"({"index": 0, "back": "none", "objects": [
      {"name": "Veil", "position": [0, 0, 0], "sprite": {"name": "box", "order": 10},
       "collider": {"size": [8, 8], "covers": true}},
      {"name": "Near_Under", "position": [-2, 0, -1], "sprite": {"name": "box", "order": 3}, "collider": {"size": [1, 1]}},
      {"name": "No_Sprite", "position": [-2, 2, -0.5], "collider": {"size": [1, 1]}},
      {"name": "Level", "position": [2, 0, 0], "sprite": {"name": "box", "order": 10}, "collider": {"size": [1, 1]}},
      {"name": "Far_Above", "position": [0, 2, 1], "sprite": {"name": "box", "order": 12}, "collider": {"size": [1, 1]}},
      {"name": "Near_Above", "position": [0, -2, -1], "sprite": {"name": "box", "order": 11}, "collider": {"size": [1, 1]}},
      {"name": "Outside", "position": [6, 0, -1], "sprite": {"name": "box", "order": 0}, "collider": {"size": [1, 1]}}
    ]})";
    struct Case {
        stage::Vec2 at;
        bool veil_on;
        const char* hit;
        const char* why;
    };
    const Case cases[] = {
        {{-2, 0}, true, "Veil", "drawn under the veil though nearer the camera"},
        {{-2, 2}, true, "Veil", "a collider with no sprite lies under any veil"},
        {{2, 0}, true, "Veil", "drawn at the veil's own level"},
        {{0, 2}, true, "Far_Above", "drawn above the veil though farther from the camera"},
        {{0, -2}, true, "Near_Above", "drawn above and nearer"},
        {{6, 0}, true, "Outside", "beside the veil"},
        {{-2, 0}, false, "Near_Under", "the veil put away: nearest first again"},
        {{2, 0}, false, "Level", "the veil put away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new game for each case keeps a veil switched off in one from staying off in the next.
        SceneGame g(veiled);
        g->find("Veil").collider().enabled = c.veil_on;
        // The assertion leaves the test on a null hit, before the next line would dereference it.
        ASSERT_NE(g->stage().hit_test(c.at), nullptr);
        EXPECT_EQ(g->stage().hit_test(c.at)->name(), c.hit);
    }
    // hits returns the whole list, front to back. Far_Above comes first because its order, 12,
    // beats the veil's 10, even though its z of 1 puts it behind the veil's 0.
    SceneGame g(veiled);
    std::vector<std::string> names;
    for (const stage::StageObject* o : g->stage().hits({0, 2})) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Far_Above", "Veil"})) << "nothing under the veil is listed behind it";
}

TEST(Pointer, TapFiresOnACompletedTapOfAnEnabledButtonOnly) {
    struct Case {
        bool enabled;
        stage::Vec2 release_at;
        int taps;
        const char* why;
    };
    // All cases press at the centre of Front. The first changes the flag's value, the last changes
    // the release point, and {2, 3} lies well off the button.
    const Case cases[] = {
        {true, {0.5f, 0}, 1, "pressed and released on the button"},
        {false, {0.5f, 0}, 0, "a disabled button ignores taps"},
        {true, {2, 3}, 0, "released off the button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneGame g(buttons);
        g->find("Front").button().enabled = c.enabled;
        g->press_at({0.5f, 0});
        // The pointer moves while still held, so the release is judged at the new place; in the
        // first two cases it stays where it was pressed.
        g->pointer_to(c.release_at);
        g->release();
        EXPECT_EQ(g->log_count("controller: ping"), c.taps);
    }
}

// The handler of a tap can tell which button it came from; a press that is no tap changes nothing.
TEST(Pointer, TheTappedButtonIsKnownToItsHandler) {
    // Both plates share the handler "ping", so the log alone cannot tell them apart and
    // tapped_button has to.
    SceneGame g(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
      {"name": "Controller", "components": ["TestController"]},
      {"name": "Pink_Plate", "position": [-1, 0, 0], "sprite": "box", "collider": true, "button": "ping"},
      {"name": "Mint_Plate", "position": [1, 0, 0], "sprite": "box", "collider": true, "button": "ping"},
      {"name": "Off", "position": [0, 2, 0], "sprite": "box", "collider": true, "button": {"on_tap": "ping", "enabled": false}}
    ]})");
    auto& st = g->stage();
    // The name is empty until a first tap has completed.
    EXPECT_EQ(st.tapped_button(), "");
    g->press_at({-1, 0});
    g->release();
    EXPECT_EQ(st.tapped_button(), "Pink_Plate");
    g->press_at({1, 0});
    g->release();
    EXPECT_EQ(st.tapped_button(), "Mint_Plate");
    // The slid press starts on Pink_Plate, not on the plate tapped last. If a mere press were
    // recorded, the name would turn to Pink_Plate and the check below would notice.
    g->press_at({-1, 0});
    g->pointer_to({-1, -3});
    g->release();
    g->press_at({0, 2});
    g->release();
    EXPECT_EQ(st.tapped_button(), "Mint_Plate") << "a press slid off and a disabled button are no taps";
    // One ping for each of the two completed taps; the slid press and the disabled button add
    // none.
    EXPECT_EQ(g->log_count("controller: ping"), 2);
}

// A panel shown by a routine may be pressed in the very next frame, before its components have
// had a frame to begin: they begin first and get the press, as the button gets its tap.
TEST(Pointer, APressOnAnObjectJustShownReachesItsComponents) {
    SceneGame g(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
      {"name": "Controller", "components": ["TestController"]},
      {"name": "Card", "active": false, "position": [0, 0, 0], "sprite": "box", "collider": true, "button": "ping",
       "components": [{"type": "Probe", "fields": {"quiet_update": true}}]}
    ]})");
    stage::Stage& st = g->stage();
    // Card is still inactive here, so the lookup relies on objects() listing inactive objects too.
    const auto card = std::find_if(st.objects().begin(), st.objects().end(), [](auto* o) { return o->name() == "Card"; });
    ASSERT_NE(card, st.objects().end());
    (*card)->set_active(true);
    // No frame is stepped between the activation and this press; stepping one would let the Probe
    // start in the ordinary way and the test would no longer cover the early press.
    g->press_at({0, 0});
    g->release();
    const auto& lines = g->services().lines;
    // Gives the index of a line's first appearance, so a smaller number means logged earlier. An
    // absent line gives lines.size(), which is why the counts of the start and pressed lines are
    // checked before their order.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_EQ(g->log_count("Card: start"), 1);
    EXPECT_EQ(g->log_count("Card: pressed"), 1);
    EXPECT_LT(at("Card: start"), at("Card: pressed"));
    EXPECT_LT(at("Card: pressed"), at("controller: ping"));
}

TEST(Pointer, ScrollViewScrollsByDragAndADragIsNoTap) {
    SceneGame g(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
      {"name": "Controller", "components": ["TestController"]},
      {"name": "Panel", "scroll": {"viewport": [4, 2], "content": "Strip", "content_width": 10},
       "children": [{"name": "Strip", "children": [
         {"name": "Choice", "sprite": "box", "collider": true, "button": "ping"}]}]}]})");
    // The offset can run from 0 to 6, the content width of 10 less the viewport width of 4.
    // Dragging left raises it.
    auto& panel = g->find("Panel");
    g->press_at({0, 0});
    g->move_to({-3, 0}, 5);
    g->release();
    EXPECT_NEAR(panel.scroll().offset, 3, 1e-4f);
    EXPECT_EQ(g->log_count("controller: ping"), 0);
    // The offset carries over from the first drag: 3 plus 20 would be 23, held at 6. Choice has
    // slid to x -3 by now, outside the viewport's -2 to 2, so this drag starts where no button is
    // shown and still moves the panel.
    g->press_at({0, 0});
    g->move_to({-20, 0}, 5);
    g->release();
    EXPECT_NEAR(panel.scroll().offset, 6, 1e-4f) << "content stops at its end";
}

TEST(Pointer, InsideAScrollViewAColliderIsHitWhereItIsShown) {
    SceneGame g(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
      {"name": "Controller", "components": ["TestController"]},
      {"name": "Panel", "scroll": {"viewport": [4, 2], "content": "Strip", "content_width": 10},
       "children": [{"name": "Strip", "children": [
         {"name": "First", "position": [-1, 0, 0], "sprite": "box", "collider": true},
         {"name": "Far", "position": [4, 0, 0], "sprite": "box", "collider": true}]}]}]})");
    // The viewport shows x from -2 to 2, so Far at 4 starts out hidden. With an offset of 3 it
    // appears at 4 - 3 = 1, while First goes from -1 to -4.
    auto& st = g->stage();
    EXPECT_EQ(st.hit_test({4, 0}), nullptr) << "out of the viewport: hidden, so not tapped";
    st.find("Panel").scroll().offset = 3;
    EXPECT_EQ(st.hit_test({1, 0})->name(), "Far") << "slid 3 to the left with the content";
    EXPECT_EQ(st.hit_test({-1, 0}), nullptr) << "where First was: it slid out of view";
    EXPECT_NEAR(stage::Stage::scroll_frame(st.find("Far")).shift, 3, 1e-6f);
    // The clip belongs to what lies inside the scroll view; the panel is not clipped by its own
    // viewport.
    EXPECT_FALSE(stage::Stage::scroll_frame(st.find("Panel")).clip.has_value());
}
