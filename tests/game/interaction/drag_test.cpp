/*
 * Plays drags in small scenes and checks what a press, the drag steps and a release do to
 * positions, sprites, sounds, events and logs. A DragScene is built from a list of JSON objects;
 * the pointer is then pressed, moved over a number of frames and released, in that order, since
 * the drag step runs in a frame and not when the pointer is set. What a drag does depends on the
 * object's name and sometimes on its sprite, and the outcome is read from the object or from the
 * controller behind host() or knife_host(). The last two tests never drag: they expect the
 * building of the scene itself to throw a ContentError that names the faulty rule.
 */
#include <gtest/gtest.h>

#include "drag_fixture.h"
#include "stage/errors.h"
#include "game/frame/effects.h"
#include "game/cake/fridge.h"
#include "game/cone/fridge.h"

using drag_testing::DragScene;
using drag_testing::TestDrag;

namespace {

// "Box" (1 x 1) rests at the origin; its place is a 1 x 1 square at (2, 0): x 1.5..2.5,
// y -0.5..0.5. Positions are binary fractions so that the pointer's way through screen pixels
// lands on them exactly.
const char* box_and_place = R"(
  {"name": "Place", "position": [2, 0, 0], "sprite": "box"},
  {"name": "Box", "position": [0, 0, 0], "sprite": {"name": "box", "order": 3}, "collider": true,
   "components": ["TestDrag"]},
  {"name": "Stone", "position": [-2, 3, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})";

// One drag step with the pointer at world (x, y).
void step_to(DragScene& s, float x, float y) {
    // The pointer has to be set before the frame runs. The other way round, the frame would still
    // work with the old position and the checks after it would see the previous step.
    s->pointer_to({x, y});
    s->step_frames(1);
}

// Acceptance shows as deactivation of the box, so being inactive stands for being placed. The
// lookup is any() because the box may be inactive by the time this is asked.
bool placed(DragScene& s) { return !s.any("Box").active_self(); }

}  // namespace

TEST(Drag, PositionOnATargetEdgeIsNotInside) {
    struct Case {
        stage::Vec2 at;
        bool inside;
        const char* why;
    };
    // 1/64 is a binary fraction, so 1.5 + 1/64 = 1.515625 is exact in a float: a point just off
    // the edge that rounding cannot push back onto it.
    const Case cases[] = {
        {{1.5f, 0}, false, "on the left edge"},
        {{2.5f, 0}, false, "on the right edge"},
        {{2, 0.5f}, false, "on the top edge"},
        {{2, -0.5f}, false, "on the bottom edge"},
        {{2.5f, 0.5f}, false, "on a corner"},
        {{1.5f + 1.0f / 64, 0}, true, "just inside the left edge"},
        {{2, -0.5f + 1.0f / 64}, true, "just inside the bottom edge"},
        {{2, 0}, true, "the centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // An accepted box is inactive and cannot be pressed again, so a case cannot share its
        // scene with the next one.
        DragScene s(box_and_place);
        // Gripped at its centre, the box has no offset from the pointer, so its position can be
        // compared with the pointer's directly.
        s->press_at({0, 0});
        step_to(s, c.at.x, c.at.y);
        EXPECT_EQ(s.any("Box").position().xy(), c.at) << "the object follows the pointer";
        EXPECT_EQ(placed(s), c.inside);
        if (!c.inside) {
            // The box is still held from the same press: a step that refuses it does not settle
            // the matter, because the position is tested again in the next step.
            step_to(s, 2, 0);
            EXPECT_TRUE(placed(s)) << "accepted in a later step, once strictly inside";
        }
    }
}

TEST(Drag, PlaceAcceptsDuringTheDragAndNoReleaseFollows) {
    DragScene s(box_and_place);
    // Looked up while the box is active; the reference is used on after the box has been
    // deactivated.
    auto& box = s.find("Box");
    s->press_at({0, 0});
    EXPECT_EQ(box.sprite().order, 10) << "raised while held";
    // Four steps that end at x 1, short of the place's left edge at 1.5, so none of them may
    // accept.
    s->move_to({1, 0}, 4);
    EXPECT_FALSE(placed(s));
    // Inside the place but off its centre, so that the position checked after the release tells
    // three outcomes apart: left where it was accepted (2, 0.25), moved to the centre (2, 0) or
    // returned to the origin.
    step_to(s, 2, 0.25f);

    EXPECT_FALSE(box.active_self()) << "the ingredient vanishes into its place while still held";
    EXPECT_EQ(s.find("Place").sprite().sprite, "frame-3");
    EXPECT_EQ(s.host().ing, 1);
    EXPECT_EQ(s.plays("Position_Sound"), 1);
    EXPECT_EQ(box.get_component<TestDrag>(), nullptr) << "removed at the end of the accepting frame";

    // The drag component went away with the accepting frame, so this release finds nothing to act
    // on: the order stays at the raised 10 instead of going back to 3, and the count is not added
    // to again.
    s->release();
    EXPECT_EQ(box.position(), (stage::Vec3{2, 0.25f, 0})) << "no return";
    EXPECT_EQ(box.sprite().order, 10) << "no release rules";
    EXPECT_EQ(s.plays("Leave_Sound"), 0);
    EXPECT_EQ(s.host().ing, 1);
}

// The start position is deliberately not made of binary fractions. The comparison is exact, so it
// would catch a return worked out from the pointer's movements, with their rounding, instead of
// taken from the stored press position.
TEST(Drag, UnacceptedReleaseReturnsExactlyToThePressPosition) {
    DragScene s(R"(
      {"name": "Place", "position": [2, 0, 0], "sprite": "box"},
      {"name": "Box", "position": [0.3, -1.7, 0.25], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    auto& box = s.find("Box");
    s->press_at({0.1f, -1.5f});
    s->move_to({-1.9f, 2.2f}, 7);
    // The grip offset is (0.2, -0.2), so the box ends near (1.5, 3.1), well above the place, whose
    // y runs from -0.5 to 0.5. Nothing may accept it on either leg.
    s->move_to({1.3f, 3.3f}, 5);
    EXPECT_EQ(box.position().z, 0.25f) << "the object keeps its z while it follows";
    s->release();

    EXPECT_EQ(box.position(), (stage::Vec3{0.3f, -1.7f, 0.25f}));
    EXPECT_EQ(s.plays("Leave_Sound"), 1);
    EXPECT_EQ(box.sprite().order, 3) << "release rules run";
    EXPECT_NE(box.get_component<TestDrag>(), nullptr) << "still draggable";
    EXPECT_EQ(s.host().ing, 0);
}

TEST(Drag, TheTestUsesTheObjectPositionNotThePointer) {
    // "Wide" (2 x 1) is gripped 0.75 right of its centre; its place spans x 2.5..3.5.
    struct Case {
        float pointer_x;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {3.0f, false, "pointer inside the place, object (2.25) not yet"},
        {3.75f, true, "pointer beyond the place, object (3.0) inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DragScene s(R"(
          {"name": "Place", "position": [3, 0, 0], "sprite": "box"},
          {"name": "Box", "position": [0, 0, 0], "sprite": "wide", "collider": true, "components": ["TestDrag"]})");
        // The wide box covers x -1..1, so 0.75 still hits it. From here on the box stays 0.75 to
        // the left of the pointer.
        s->press_at({0.75f, 0});
        step_to(s, c.pointer_x, 0);
        EXPECT_FLOAT_EQ(s.any("Box").position().x, c.pointer_x - 0.75f);
        EXPECT_EQ(placed(s), c.accepted);
    }
}

TEST(Drag, EventsAreRaisedAtTheEndOfPressDragStepAndRelease) {
    DragScene s(box_and_place);
    // The component is removed at the end of the accepting frame, so this reference serves just to
    // add the listeners, before the first press.
    auto& drag = *s.find("Box").get_component<TestDrag>();
    int downs = 0, moves = 0, ups = 0;
    bool placed_before_move = false;
    drag.ActionDownEvent.add(game::DragEvent::listener([&] { ++downs; }));
    drag.ActionMoveEvent.add(game::DragEvent::listener([&] {
        ++moves;
        // Read inside the listener to catch the order of things: it is true only if the box was
        // already deactivated when the event was raised. Later steps overwrite it, so the
        // accepting step has the last word.
        placed_before_move = placed(s);
    }));
    drag.ActionUpEvent.add(game::DragEvent::listener([&] { ++ups; }));

    s->press_at({0, 0});
    EXPECT_EQ(downs, 1);
    s->move_to({1, 1}, 3);
    s->release();
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(ups, 1);

    // The refused release put the box back at the origin, so the same point hits it again.
    s->press_at({0, 0});
    step_to(s, 2, 0);
    EXPECT_EQ(moves, 4) << "the accepting step raises it too";
    EXPECT_TRUE(placed_before_move) << "after the accept";
    // The accepted box has lost its drag component, so the count of releases stays at the one from
    // the first drag.
    s->release();
    EXPECT_EQ(ups, 1);
}

TEST(Drag, EveryPressPicksAndEachDragStartsAfresh) {
    DragScene s(box_and_place);
    auto& stone = s.find("Stone");
    s->press_at({-2, 3});
    EXPECT_EQ(s.plays("Pick_Sound"), 1) << "also for an object without rules";
    s->move_to({0, 0}, 3);
    s->release();
    EXPECT_EQ(stone.position(), (stage::Vec3{-2, 3, 0}));

    // Moving the stone between two drags separates the old press position from the new one; a
    // start position or grip kept from the first drag would show below.
    stone.set_position({-1, 1, 0});
    s->press_at({-0.75f, 1.25f});
    EXPECT_EQ(s.plays("Pick_Sound"), 2);
    // The second grip offset is (-1, 1) - (-0.75, 1.25) = (-0.25, -0.25), so the pointer at (0.25,
    // 1.25) puts the stone at (0, 1).
    step_to(s, 0.25f, 1.25f);
    EXPECT_EQ(stone.position(), (stage::Vec3{0, 1, 0})) << "a fresh grip offset";
    s->release();
    EXPECT_EQ(stone.position(), (stage::Vec3{-1, 1, 0})) << "back to the second press position, not the first";
}

TEST(Drag, PressAndReleaseShowTheCursorAndSwitchMultiTouchOffAtStart) {
    DragScene s(box_and_place);
    auto& input = s->stage().input();
    EXPECT_FALSE(input.multi_touch) << "switched off when the scene's drag components start";
    // Hidden by hand before the press and again before the release, so that each of them has to
    // show the cursor itself.
    input.cursor_visible = false;
    s->press_at({0, 0});
    EXPECT_TRUE(input.cursor_visible);
    input.cursor_visible = false;
    s->release();
    EXPECT_TRUE(input.cursor_visible);
}

TEST(Drag, OnlyTheConeFridgeLeavesMultiTouchAsItIs) {
    struct Case {
        const char* component;
        bool multi_touch_after;
    };
    for (const Case& c : {Case{"Drag", false}, Case{"Drag3", true}, Case{"TestDrag", false}}) {
        SCOPED_TRACE(c.component);
        // The object comes without a drag component, so the setting is still on until the
        // component under test is added; the Drag3 case, which expects true, relies on that.
        DragScene s(R"({"name": "Thing", "sprite": "box", "collider": true})");
        auto& thing = s.find("Thing");
        thing.add_component(s->stage().registry().create(c.component));
        EXPECT_EQ(s->stage().input().multi_touch, c.multi_touch_after);
    }
}

TEST(Drag, HandOverDeactivatesTheTargetAndCallsTheDropHandler) {
    DragScene s(R"(
      {"name": "Bowl_Mark", "position": [0, -2, 0], "sprite": "wide"},
      {"name": "Jug", "position": [0, 2, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    s->press_at({0, 2});
    // The last step brings the jug to the centre of the mark, and the hand-over happens there,
    // with the jug still held.
    s->move_to({0, -2}, 4);
    EXPECT_FALSE(s.any("Bowl_Mark").active_self());
    EXPECT_EQ(s->log_count("DropHost: jug_drag"), 1);
    EXPECT_EQ(s.host().ing, 0) << "only a place counts";
    // Unlike a place, which takes the dragged object away, a hand-over deactivates the target and
    // leaves the dragged object active.
    EXPECT_TRUE(s.find("Jug").active_self());
}

TEST(Drag, ADropHandlerMayBeACallableWhoseRoutineRunsOnTheController) {
    DragScene s(R"(
      {"name": "Cup_Mark", "position": [0, -2, 0], "sprite": "wide"},
      {"name": "Cup", "position": [0, 2, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    s->press_at({0, 2});
    s->move_to({0, -2}, 4);
    EXPECT_FALSE(s.any("Cup_Mark").active_self());
    EXPECT_EQ(s->log_count("DropHost: pour the cup"), 1);
    s->release();
    // Gives the routine time to get past its pause. The release comes before it, so the second log
    // line also shows that ending the drag does not stop the routine.
    s->wait(0.2);
    EXPECT_EQ(s->log_count("DropHost: pour the cup went on"), 1) << "the routine the callable made runs on";
}

TEST(Drag, SpriteChoosesTheTargetAndTheIndication) {
    DragScene s(R"(
      {"name": "Mark1", "position": [-2, -2, 0], "sprite": {"name": "box", "visible": false}},
      {"name": "Mark2", "position": [2, -2, 0], "sprite": {"name": "box", "visible": false}},
      {"name": "Spoon", "position": [0, 2, 0], "sprite": "frame-1", "collider": true, "components": ["TestDrag"]})");
    auto& spoon = s.find("Spoon");
    s->press_at({0, 2});
    EXPECT_TRUE(s.find("Mark1").sprite().visible);
    EXPECT_FALSE(s.find("Mark2").sprite().visible);
    // The spoon goes to the centre of the second mark, which would accept it if the target were
    // chosen by name alone.
    s->move_to({2, -2}, 4);
    EXPECT_TRUE(s.find("Mark2").active_self()) << "the other sprite's target does not accept";
    s->release();
    EXPECT_FALSE(s.find("Mark1").sprite().visible) << "hidden again";
    EXPECT_NE(spoon.get_component<game::ScaleBtnEffect>(), nullptr) << "pulse on again";

    // The sprite is changed between two drags, with the spoon back at (0, 2), so the next press
    // has to choose its rule by the new sprite.
    spoon.sprite().sprite = "frame-2";
    s->press_at({0, 2});
    EXPECT_EQ(spoon.get_component<game::ScaleBtnEffect>(), nullptr) << "pulse off whatever the sprite";
    EXPECT_TRUE(s.find("Mark2").sprite().visible);
    EXPECT_FALSE(s.find("Mark1").sprite().visible);
    s->move_to({2, -2}, 4);
    EXPECT_FALSE(s.any("Mark2").active_self());
    EXPECT_EQ(s->log_count("DropHost: spoon1_drag"), 1);
    // Each sprite has its own handler; the one for the other sprite must not have been called
    // along with it.
    EXPECT_EQ(s->log_count("DropHost: spoon_drag"), 0);
}

TEST(Drag, ConfinedObjectSetsTheFlagBeforeItIsPushedBackInside) {
    // Stirring zone x -1..1, y -1..1; limits x -0.5..0.5, y >= -0.25.
    struct Case {
        stage::Vec2 pointer;
        bool inside;
        stage::Vec3 position;
        const char* why;
    };
    // The zone is tested on the position before the push. At pointer (-2, 0) the object is pushed
    // to x -0.5, which lies inside the zone, so a test made afterwards would give true instead of
    // false. An object that is pushed also ends at z 0, while one within the limits keeps its 0.5.
    const Case cases[] = {
        {{0.25f, 0.75f}, true, {0.25f, 0.75f, 0.5f}, "inside the zone and the limits: keeps its z"},
        {{-2, 0}, false, {-0.5f, 0, 0}, "left of the zone: flag false, then pushed to the left limit"},
        {{0.75f, 0}, true, {0.5f, 0, 0}, "inside the zone, beyond the right limit"},
        {{0, -3}, false, {0, -0.25f, 0}, "below the floor"},
        {{3, -3}, false, {0.5f, -0.25f, 0}, "beyond two limits at once"},
        {{0, 1}, false, {0, 1, 0.5f}, "on the zone's top edge: not inside, and no upper limit"},
        {{0, 4}, false, {0, 4, 0.5f}, "far above: no upper limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DragScene s(R"({"name": "Blender", "position": [0, 0, 0.5], "sprite": "box", "collider": true,
                        "components": ["TestDrag"]})");
        // Starts the flag at the opposite of what is expected, so a drag step that never wrote it
        // would fail the check.
        s.host().inside = !c.inside;
        s->press_at({0, 0});
        EXPECT_TRUE(s.find("Blender_Sound").audio().is_playing());
        step_to(s, c.pointer.x, c.pointer.y);
        EXPECT_EQ(s.host().inside, c.inside);
        EXPECT_EQ(s.find("Blender").position(), c.position);
        s->release();
        EXPECT_FALSE(s.find("Blender_Sound").audio().is_playing());
        EXPECT_EQ(s.host().inside, c.inside) << "release leaves the flag";
        // The return restores z as well, also in the cases where the push had set it to 0.
        EXPECT_EQ(s.find("Blender").position(), (stage::Vec3{0, 0, 0.5f}));
    }
}

// The fruit on the board are the knife controller's fields, not names: what counts is the object
// each field holds and whether it is shown.
TEST(Drag, KnifeHidesTheMarkAndCutsTheBoardFruitItsOwnControllerHolds) {
    DragScene s(R"(
      {"name": "Knife_Mark", "position": [0, -2, 0], "sprite": {"name": "wide", "visible": false}},
      {"name": "Apple_On_Board", "sprite": "box"},
      {"name": "Kiwi_On_Board", "active": false, "sprite": "box"},
      {"name": "kiwi", "sprite": "box"},
      {"name": "Knife", "position": [0, 2, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    s.knife_host().apple = &s.any("Apple_On_Board");
    // The kiwi on the board is inactive, hence any(). The active object named "kiwi" is a decoy: a
    // search by name would find it and wrongly cut the kiwi too.
    s.knife_host().kiwi = &s.any("Kiwi_On_Board");
    s->press_at({0, 2});
    EXPECT_TRUE(s.find("Knife_Mark").sprite().visible);
    s->move_to({0, -2}, 4);
    // The knife's mark is treated differently from the bowl's: its sprite is hidden but the object
    // is not deactivated.
    EXPECT_TRUE(s.find("Knife_Mark").active_self()) << "the mark stays active";
    EXPECT_FALSE(s.find("Knife_Mark").sprite().visible);
    EXPECT_EQ(s->log_count("KnifeHost: apple_drag"), 1);
    EXPECT_EQ(s->log_count("KnifeHost: kiwi_drag"), 0) << "the kiwi field's fruit is hidden; an object named kiwi is no matter";
    s->release();
    // The cut counts as a successful drop, so letting go afterwards plays no sound of a failed
    // one.
    EXPECT_EQ(s.plays("Leave_Sound"), 0);
}

TEST(Drag, AnEmptyBoardFieldIsPassedOver) {
    DragScene s(R"(
      {"name": "Knife_Mark", "position": [0, -2, 0], "sprite": {"name": "wide", "visible": false}},
      {"name": "Kiwi_On_Board", "sprite": "box"},
      {"name": "Knife", "position": [0, 2, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    // The apple field is left unset here. The drop has to skip it without an error and still reach
    // the kiwi, which is active this time.
    s.knife_host().kiwi = &s.any("Kiwi_On_Board");
    s->press_at({0, 2});
    s->move_to({0, -2}, 4);
    EXPECT_EQ(s->log_count("KnifeHost: kiwi_drag"), 1);
    EXPECT_FALSE(s->logged("error"));
}

// A release that is not the mirror of its press: the sugar, once dropped beside the bowl, no
// longer pulses.
TEST(Drag, ReleaseRuleCanPulseOffAgain) {
    DragScene s(R"({"name": "Sugar", "position": [0, 2, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    auto& sugar = s.find("Sugar");
    // Puts the pulse on first, so the press has something to take off and the later checks for its
    // absence mean something.
    s.host().Scalebuttoneffect(sugar);
    ASSERT_NE(sugar.get_component<game::ScaleBtnEffect>(), nullptr);
    s->press_at({0, 2});
    EXPECT_EQ(sugar.get_component<game::ScaleBtnEffect>(), nullptr) << "pulse off when taken";
    s->move_to({1, 1}, 3);
    s->release();
    // Long enough for a pulse started by the release to show, and for the scale check below to
    // catch a size left part of the way through one.
    s->step_frames(70);
    EXPECT_EQ(sugar.get_component<game::ScaleBtnEffect>(), nullptr) << "and still off after the failed drop";
    EXPECT_EQ(sugar.scale(), (stage::Vec3{1, 1, 1}));
    EXPECT_EQ(sugar.position(), (stage::Vec3{0, 2, 0})) << "it went back all the same";
}

// A door opening under a finger: the drag attached to the object already held sits that press
// out (it has no grip and no place to go back to) and works from the next press on.
TEST(Drag, AttachedWhileItsObjectIsHeldItWaitsForTheNextPress) {
    DragScene s(R"({"name": "Egg", "position": [-2, 1, 0], "sprite": "box", "collider": true})");
    auto& egg = s.find("Egg");
    s->press_at({-2, 1});
    // Attached after the press, so the component has not seen the press that holds the egg.
    s.host().drag(egg);
    s->move_to({0, -1}, 5);
    EXPECT_EQ(egg.position(), (stage::Vec3{-2, 1, 0})) << "no drag step moves it";
    s->release();
    EXPECT_EQ(egg.position(), (stage::Vec3{-2, 1, 0})) << "and the release sends it nowhere";
    EXPECT_EQ(s.plays("Leave_Sound"), 0);

    // The same egg and the same component as before, now with a press of its own: this shows that
    // the drag was waiting and not broken.
    s->press_at({-2, 1});
    s->move_to({-1, 0}, 4);
    EXPECT_EQ(egg.position(), (stage::Vec3{-1, 0, 0})) << "the next press drags it";
    s->release();
    EXPECT_EQ(egg.position(), (stage::Vec3{-2, 1, 0}));
    EXPECT_EQ(s.plays("Leave_Sound"), 1);
}

TEST(Drag, ADropHandlerThatIsARoutineStartsIt) {
    DragScene s(R"(
      {"name": "Mark2", "position": [2, -2, 0], "sprite": {"name": "box", "visible": false}},
      {"name": "Spoon", "position": [0, 2, 0], "sprite": "frame-2", "collider": true, "components": ["TestDrag"]})");
    s->press_at({0, 2});
    s->move_to({2, -2}, 4);
    EXPECT_EQ(s->log_count("DropHost: spoon1_drag"), 1);
    // The first line is logged in the accepting step; these frames let the routine pass its pause.
    // The spoon is still held meanwhile.
    s->step_frames(6);
    EXPECT_EQ(s->log_count("DropHost: spoon1_drag went on"), 1) << "owned by the controller, it runs on";
}

TEST(Drag, HoldRuleActivatesTheControllersFieldObjectWhileHeld) {
    DragScene s(R"(
      {"name": "Shape_Mark", "active": false, "sprite": "box"},
      {"name": "Shape", "position": [0, 2, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    // The rule reaches the mark through this controller field, so the field has to be filled
    // before the press that reads it.
    s.host().shape_ind = &s.any("Shape_Mark");
    s->press_at({0, 2});
    EXPECT_TRUE(s.any("Shape_Mark").active_self());
    s->release();
    EXPECT_FALSE(s.any("Shape_Mark").active_self());
}

TEST(Drag, ControllerAttachesAndRemovesItsScenesKindAtTheEndOfTheFrame) {
    DragScene s(R"({"name": "Thing", "position": [0, 0, 0], "sprite": "box", "collider": true})");
    auto& thing = s.find("Thing");
    s.host().drag(thing);
    ASSERT_NE(thing.get_component<TestDrag>(), nullptr);
    s->press_at({0, 0});
    // The pointer moves but no frame runs yet, so a drag step to (1, 1) is pending when the
    // removal is asked for. If the removal did not stop it, the object would not be at the origin
    // at the end.
    s->pointer_to({1, 1});
    s.host().dragdestroy(thing);
    EXPECT_EQ(thing.get_component<TestDrag>(), nullptr) << "no longer counted once removal is asked for";
    s->step_frames(1);
    s->release();
    EXPECT_EQ(thing.position(), (stage::Vec3{0, 0, 0})) << "no drag step or release reached it";
    EXPECT_EQ(s.plays("Leave_Sound"), 0);
}

TEST(Drag, MissingTargetEndsTheDragStepWithOneLoggedLine) {
    DragScene s(R"({"name": "Box", "position": [0, 0, 0], "sprite": "box", "collider": true, "components": ["TestDrag"]})");
    s->press_at({0, 0});
    // Exactly one frame, so the one logged line belongs to one drag step. The box is at (1, 0) all
    // the same: it is moved before the target is looked for.
    step_to(s, 1, 0);
    EXPECT_EQ(s->log_count("no active object \"Place\""), 1);
    EXPECT_EQ(s.find("Box").position(), (stage::Vec3{1, 0, 0}));
}

// Every name the rules use for a controller is checked when its scene loads: a mistyped target,
// indication or sound shows then, not when a child drops the object.
TEST(DragRulesCheck, ASceneMissingWhatItsRulesNameDoesNotLoad) {
    // A scene with everything the rules name. A case changes one piece of this text, so the
    // problem reported can come only from that change.
    const std::string everything = R"(
      {"name": "Checked", "components": [{"type": "CheckedHost", "fields": {"shape_ind": "Shape_Mark"}}]},
      {"name": "Box", "sprite": "box"}, {"name": "Place", "sprite": "box"}, {"name": "Jug", "sprite": "box"},
      {"name": "Bowl_Mark", "sprite": "box"}, {"name": "Spoon", "sprite": "box"}, {"name": "Mark1", "sprite": "box"},
      {"name": "Mark2", "sprite": "box"}, {"name": "Shape", "sprite": "box"}, {"name": "Shape_Mark", "sprite": "box"},
      {"name": "Blender", "sprite": "box"}, {"name": "Sugar", "sprite": "box"}, {"name": "Cup", "sprite": "box"},
      {"name": "Cup_Mark", "sprite": "box"})";
    struct Case {
        std::string change, becomes;
        const char* problem;  // "" for none
    };
    // The first case changes nothing and must load; without it, the failures of the others could
    // have some common cause.
    const Case cases[] = {
        {"", "", ""},
        {R"("name": "Place")", R"("name": "Plate")", "the drag rules of \"TestDrag\" for \"Box\" (target) names no object \"Place\""},
        {R"("name": "Mark2")", R"("name": "Mark3")", "for \"Spoon\" (indication) names no object \"Mark2\""},
        {R"("name": "Blender")", R"("name": "Mixer")", "for \"Blender\" (dragged object) names no object \"Blender\""},
        {R"({"shape_ind": "Shape_Mark"})", R"({})", "for \"Shape\" (controller field) reads the field \"shape_ind\", which the scene does not set"},
        {R"({"name": "Position_Sound", "audio": "Position_Sound"},)", "", "(sound of a place) names no object \"Position_Sound\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string objects = everything;
        std::string problem;
        try {
            if (c.change.empty()) {
                DragScene s(objects);
            } else if (c.change.starts_with(R"({"name": "Position_Sound")")) {
                // The sound cues stand in every drag scene: take one out of the scene text itself.
                DragScene s(everything, c.change);
            } else {
                // The changed text has to occur in the scene: if find returned npos, replace would
                // throw std::out_of_range, which the catch below does not take. The closing quote
                // in the pattern keeps "Mark2" from matching a longer name.
                objects.replace(objects.find(c.change), c.change.size(), c.becomes);
                DragScene s(objects);
            }
        } catch (const stage::ContentError& e) {
            problem = e.what();
        }
        // The good case needs a branch of its own, because searching for an empty text succeeds in
        // any message. In the other branch a scene that loads leaves the problem empty, so the
        // search fails and the case with it.
        if (*c.problem == '\0') EXPECT_EQ(problem, "");
        else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(DragRulesCheck, APlacedSpriteTheManifestLacksIsNamed) {
    std::string problem;
    try {
        // Box and Place are both present, so the sprite name is the one thing left to complain
        // about.
        DragScene s(R"({"name": "Misspelt", "components": ["MisspeltHost"]},
                       {"name": "Box", "sprite": "box"}, {"name": "Place", "sprite": "box"})");
    } catch (const stage::ContentError& e) {
        problem = e.what();
    }
    // If the scene loaded after all, the problem would be empty and this search would fail, so no
    // separate check for a throw is needed.
    EXPECT_NE(problem.find("the drag rules of \"TestDrag\" for \"Box\" (placed sprite) names no sprite \"frame-33\""),
              std::string::npos)
        << problem;
}
