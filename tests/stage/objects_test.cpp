/*
 * Checks how stage objects are looked up, placed, drawn, copied and stripped of components. Each
 * test builds its own small scene from JSON through SceneGame, changes it through the stage or the
 * objects, and reads the result back at once, so no test depends on what another left behind. The
 * lookup tests play activity, age and renaming against each other, while the transform tests
 * compare world values with hand-worked numbers. The last two tests also read the game's log,
 * where the Probe component leaves a line when it starts, is released or is destroyed.
 */
#include <gtest/gtest.h>

#include "stage/errors.h"
#include "stage/stage.h"
#include "support/fixture.h"
#include "support/test_components.h"

using testing_support::SceneGame;

TEST(NameIndex, FindsActiveObjectsOnlyAndTheFirstMadeOfAName) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Shelf", "children": [{"name": "Jar", "sprite": "box"}]},
      {"name": "Lid", "active": false}
    ]})");
    auto& st = g->stage();
    // find gives a reference and find_any a pointer, hence the address-of. Jar is found by its
    // bare name although it is a child of Shelf.
    EXPECT_EQ(&st.find("Jar"), st.find_any("Jar"));
    EXPECT_THROW(st.find("Lid"), stage::MissingObject) << "a deactivated object is not found";
    st.find("Shelf").set_active(false);
    EXPECT_EQ(st.try_find("Jar"), nullptr) << "an inactive parent hides its children";
    // Shelf itself is inactive by now, so find would throw here; find_any is the lookup that still
    // reaches it.
    st.find_any("Shelf")->set_active(true);

    auto& second = st.create("Jar");
    second.add_sprite("box");
    EXPECT_NE(&st.find("Jar"), &second) << "the first made of a name wins, every time";
    // Hiding Shelf hides the first Jar with it. The second Jar was created without that parent, so
    // it stays active and becomes the match.
    st.find_any("Shelf")->set_active(false);
    EXPECT_EQ(&st.find("Jar"), &second);
    try {
        st.find("jar");
        ADD_FAILURE() << "names are case-sensitive";
    } catch (const stage::MissingObject& e) {
        EXPECT_EQ(e.object(), "jar");
    }
}

// A renamed object is found by its new name at once and no longer by the old one; among objects
// of the new name the first made still wins, whichever was renamed last.
TEST(NameIndex, ARenamedObjectIsFoundByItsNewNameInOrderOfAge) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Bowl"}, {"name": "Targets"}, {"name": "Spoon"}
    ]})");
    auto& st = g->stage();
    stage::StageObject& targets = st.find("Targets");
    stage::StageObject& spoon = st.find("Spoon");
    // The younger object takes the new name first, so the order of renaming is the reverse of the
    // order of age and the two rules cannot be confused.
    spoon.rename("Container");
    EXPECT_EQ(&st.find("Container"), &spoon);
    EXPECT_EQ(st.try_find("Spoon"), nullptr);
    EXPECT_EQ(st.find_any("Spoon"), nullptr);
    targets.rename("Container");
    EXPECT_EQ(targets.name(), "Container");
    EXPECT_EQ(&st.find("Container"), &targets) << "made before the spoon";
    targets.set_active(false);
    EXPECT_EQ(&st.find("Container"), &spoon);
    st.destroy(spoon);
    // targets was deactivated above, so it has to be looked up with find_any.
    EXPECT_EQ(st.find_any("Container"), &targets) << "a destroyed object leaves the index under its new name";
}

TEST(StageObject, WorldTransformFollowsTheParent) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Tray", "position": [1, 2, 0], "rotation": 90, "scale": 2,
       "children": [{"name": "Cup", "position": [1, 0, 0], "sprite": "box"}]}]})");
    auto& cup = g->stage().find("Cup");
    // The parent's scale applies first, then its rotation, then its position: (1, 0) doubled is
    // (2, 0), turned by 90 degrees is (0, 2), moved by (1, 2) is (1, 4).
    EXPECT_NEAR(cup.position().x, 1, 1e-5f);
    EXPECT_NEAR(cup.position().y, 4, 1e-5f);
    // set_position takes world coordinates, so the parent's transform has to be undone to store
    // the local position; reading back the same point shows both directions agree.
    cup.set_position({0, 0, 0});
    EXPECT_NEAR(cup.position().x, 0, 1e-5f);
    EXPECT_NEAR(cup.position().y, 0, 1e-5f);
    cup.set_parent(nullptr);
    EXPECT_NEAR(cup.position().y, 0, 1e-5f) << "re-parenting keeps the world position";
    // The cup's own scale was 1 and the tray's 2. Detached, the cup has to carry the 2 itself to
    // look the same.
    EXPECT_NEAR(cup.world_scale().x, 2, 1e-5f);
}

TEST(StageObject, RendererBoundsUseSizePivotAndScale) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Bottle", "position": [1, 1, 0], "scale": [2, 1], "sprite": "foot"}]})");
    const auto b = g->stage().find("Bottle").renderer_bounds();
    // Across, the picture is 1 wide with its pivot in the middle: scaled by 2 it reaches 1 to each
    // side of x = 1. Upwards it is 2 high and unscaled, so it runs from y = 1 to 3.
    EXPECT_NEAR(b.min.x, 0, 1e-5f);
    EXPECT_NEAR(b.max.x, 2, 1e-5f);
    EXPECT_NEAR(b.min.y, 1, 1e-5f) << "the pivot is at the foot";
    EXPECT_NEAR(b.max.y, 3, 1e-5f);
}

// A flat picture tipped about x is seen shorter, about y narrower: by the cosine of the tilt. Its
// bounds, its collider and its children follow what is seen.
TEST(StageObject, ATiltAboutXOrYShowsThePictureForeshortened) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Scoop", "position": [1, 1, 0], "rotation": [60, 0, 0], "sprite": "box", "collider": true,
       "children": [{"name": "Flour", "position": [0, 1, 0], "sprite": "box"}]},
      {"name": "Card", "rotation": [0, 60, 0], "sprite": "box"},
      {"name": "Plate", "sprite": "box"}]})");
    auto& st = g->stage();
    const stage::Bounds upright = st.find("Plate").renderer_bounds();
    const stage::Bounds tipped = st.find("Scoop").renderer_bounds();
    // The cosine of 60 degrees is 0.5, so the tilt about x halves the height and leaves the width
    // as it was.
    EXPECT_NEAR(tipped.size().y, upright.size().y * 0.5f, 1e-5f);
    EXPECT_NEAR(tipped.size().x, upright.size().x, 1e-5f);
    EXPECT_NEAR(st.find("Scoop").collider_bounds().size().y, upright.size().y * 0.5f, 1e-5f);
    EXPECT_NEAR(st.find("Card").renderer_bounds().size().x, upright.size().x * 0.5f, 1e-5f);
    // The child's local y of 1 shrinks to 0.5 and is added to the parent's y of 1.
    EXPECT_NEAR(st.find("Flour").position().y, 1.5f, 1e-5f) << "a child comes closer as its parent tips";
    EXPECT_NEAR(st.find("Flour").renderer_bounds().size().y, upright.size().y * 0.5f, 1e-5f) << "and tips with it";
    // The way back divides by the same cosine: (1.25 - 1) / 0.5 gives a local y of 0.5.
    st.find("Flour").set_position({1, 1.25f, 0});
    EXPECT_NEAR(st.find("Flour").local_position().y, 0.5f, 1e-5f);
    EXPECT_EQ(st.find("Plate").shown_scale(), (stage::Vec2{1, 1})) << "untipped, exactly its scale";
}

TEST(StageObject, CloneCopiesPartsChildrenAndComponents) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [
      {"name": "Candy", "sprite": {"name": "box", "order": 4}, "collider": true,
       "components": [{"type": "Probe", "fields": {"quiet_update": true}}],
       "children": [{"name": "Shine", "position": [0.5, 0, 0], "sprite": "box"}]}]})");
    auto& st = g->stage();
    auto& copy = st.clone(st.find("Candy"), {2, 2, 0});
    EXPECT_EQ(copy.sprite().order, 4);
    ASSERT_EQ(copy.child_count(), 1u);
    // The clone's root stands at x = 2 and the child keeps its local offset of 0.5.
    EXPECT_NEAR(copy.child(0).position().x, 2.5f, 1e-5f);
    // One line comes from the original and one from the copy, which logs under the same name.
    EXPECT_EQ(g->log_count("Candy: start"), 2) << "the clone's component begins at once";
    ASSERT_NE(copy.get_component<testing_support::Probe>(), nullptr);
    EXPECT_TRUE(copy.get_component<testing_support::Probe>()->quiet_update) << "with the fields its scene gave";
}

TEST(Components, RemovalTakesEffectAtTheEndOfTheFrame) {
    SceneGame g(R"({"index": 0, "back": "none", "objects": [{"name": "Spoon", "sprite": "box", "collider": true,
      "components": ["Probe"]}]})");
    auto& spoon = g->stage().find("Spoon");
    auto* probe = spoon.components().front().get();
    // The press comes before the removal, so the spoon is already the pressed object when release
    // would call back into its component.
    g->press_at({0, 0});
    spoon.remove_component(*probe);
    g->release();
    EXPECT_EQ(g->log_count("Spoon: released"), 0) << "no pointer callback reaches a removed component";
    EXPECT_EQ(g->log_count("Spoon: destroyed"), 1);
    // No frame is stepped explicitly here: by the time release returns, the removal has been
    // carried out and the list is empty.
    EXPECT_TRUE(spoon.components().empty());
}
