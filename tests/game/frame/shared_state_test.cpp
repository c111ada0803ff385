/*
 * Checks the state that outlives a scene: the choices in GameManager, the last pressed name in
 * GetName and the music object kept by BgSoundScript. The tests go back and forth between two
 * small scenes and look at what is left, or read and write the fields by name through state_field
 * and set_state_field. GameManager's instance and GetName::object_name are shared by all tests in
 * the process, so a test has to set the values it relies on and cannot expect a fresh start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/frame/bg_sound_script.h"
#include "game/frame/game_manager.h"
#include "game/frame/get_name.h"
#include "stage/stage.h"
#include "support/fixture.h"

using game::GameManager;
using testing_support::SceneGame;

namespace {

// The shapes lie 1.5 to either side of the origin and the bowl 3 above it, so each press below can
// hit one object. The bowl has a collider but no GetName.
const char* moulds_scene = R"({"index": 0, "back": "none", "objects": [
  {"name": "Shape1", "position": [-1.5, 0, 0], "sprite": "box", "collider": true, "components": ["GetName"]},
  {"name": "Shape2", "position": [1.5, 0, 0], "sprite": "box", "collider": true, "components": ["GetName"]},
  {"name": "Bowl", "position": [0, 3, 0], "sprite": "box", "collider": true}
]})";

const char* elsewhere = R"({"index": 1, "back": "none", "objects": [{"name": "Bench", "sprite": "box"}]})";

// Music objects as the main menu carries them, and a second scene to go to.
const char* music = R"({"index": 0, "back": "none", "objects": [
  {"name": "BGSound1", "audio": {"clip": "tune", "loop": true}, "components": ["BgSoundScript"]},
  {"name": "Plate", "sprite": "box"}
]})";

// Looking an object up by name would not reveal a second one with the same name, so the whole list
// is counted.
int count_named(stage::Stage& s, const std::string& name) {
    return static_cast<int>(std::count_if(s.objects().begin(), s.objects().end(),
                                          [&](const stage::StageObject* o) { return o->name() == name; }));
}

}  // namespace

TEST(GameManager, OneInstanceWhoseChoicesOutliveSceneChanges) {
    SceneGame game(moulds_scene, elsewhere, true);
    GameManager& first = GameManager::Instance();
    EXPECT_EQ(&first, &GameManager::Instance());
    first.shape_name = "Shape4";
    first.fruit = 3;
    first.scene_manage = 1;
    // Goes away and comes back, so the choices have to survive leaving their scene as well as
    // loading it anew.
    game->stage().load_scene(1);
    game->step_frames(1);
    game->stage().load_scene(0);
    game->step_frames(1);
    EXPECT_EQ(GameManager::Instance().shape_name, "Shape4");
    EXPECT_EQ(GameManager::Instance().fruit, 3);
    EXPECT_EQ(GameManager::Instance().scene_manage, 1);
}

TEST(GameManager, EveryFieldAndObjectNameReadByName) {
    GameManager& g = GameManager::Instance();
    g.shape_name = "Shape2";
    g.Raycast = 1;
    g.CountRay = 41;
    g.eat = 5;
    g.fruit = 6;
    g.cone = "cone-7";
    g.flavour = "Strawberry";
    g.scene_manage = 1;
    // This name is a static of GetName, not a member of GameManager, yet state_field reads it by
    // name like the others.
    game::GetName::object_name = "Shape2";
    struct Case {
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"shape_name", "Shape2"}, {"Raycast", "1"},      {"CountRay", "41"},
        {"eat", "5"},             {"fruit", "6"},        {"cone", "cone-7"},
        {"flavour", "Strawberry"}, {"scene_manage", "1"}, {"object_name", "Shape2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The expected value is wrapped in an optional, so an unknown field, which gives nullopt,
        // fails the comparison instead of being dereferenced.
        EXPECT_EQ(game::state_field(c.field), std::optional<std::string>(c.value));
    }
    EXPECT_EQ(game::state_field("instance"), std::nullopt) << "the instance itself is not a field";
    EXPECT_EQ(game::state_field("Eat"), std::nullopt) << "names are exact";
}

TEST(GetName, APressRecordsTheNameAndItOutlivesTheScene) {
    SceneGame game(moulds_scene, elsewhere, true);
    game->press_at({1.5f, 0});
    game->release();
    EXPECT_EQ(game::GetName::object_name, "Shape2");
    game->press_at({-1.5f, 0});
    // Read before release() is called, which is what tells a press from a completed click.
    EXPECT_EQ(game::GetName::object_name, "Shape1") << "set on the press, not the release";
    game->release();
    game->press_at({0, 3});
    game->release();
    EXPECT_EQ(game::GetName::object_name, "Shape1") << "an object without GetName leaves it alone";
    game->stage().load_scene(1);
    game->step_frames(1);
    EXPECT_EQ(game::GetName::object_name, "Shape1");
}

TEST(BgSoundScript, MusicGoesOnInTheNextSceneAndOneCopyStaysPerTrack) {
    SceneGame game(music, elsewhere, true);
    stage::StageObject& tune = game->find("BGSound1");
    // The test starts the music itself, so that is_playing() further down shows whether a scene
    // change interrupted it. The reference tune stays usable across the loads only because its
    // object is kept.
    tune.audio().play();
    game->stage().load_scene(1);
    game->step_frames(1);
    ASSERT_NE(game->stage().try_find("BGSound1"), nullptr) << "the music object survives";
    // Plate is the counterpart: an ordinary object of the same scene goes when the scene does.
    EXPECT_EQ(game->stage().try_find("Plate"), nullptr);
    EXPECT_TRUE(tune.audio().is_playing());

    // Each return to scene 0 reads its file again, which lists another BGSound1; repeated visits
    // would let copies pile up if they were kept.
    for (int visit = 0; visit < 3; ++visit) {
        game->stage().load_scene(0);
        game->step_frames(1);
        game->stage().load_scene(1);
        game->step_frames(1);
    }
    game->stage().load_scene(0);
    game->step_frames(2);
    EXPECT_EQ(count_named(game->stage(), "BGSound1"), 1) << "later visits bring no lasting copies";
    // Comparing addresses tells the first object from a later copy of the same name, which the
    // count of one cannot do.
    EXPECT_EQ(&game->find("BGSound1"), &tune) << "the first one, still playing, is kept";
    EXPECT_TRUE(tune.audio().is_playing());
}

// A scenario that starts in a later scene makes the earlier choices by name; what is set reads
// back the same, and a number field takes whole numbers only.
TEST(GameManager, FieldsAreSetByName) {
    struct Case {
        const char* field;
        const char* value;
        bool taken;
        const char* reads;  // the field's value afterwards
    };
    // An empty value is fine for a text field but refused for a number, as are trailing letters
    // (1x) and a number too large for a 32-bit int (99999999999). A refused value leaves the field
    // as it was, hence the 0 in those rows.
    const Case cases[] = {
        {"cone", "cone-3", true, "cone-3"},
        {"flavour", "flavour-2", true, "flavour-2"},
        {"shape_name", "", true, ""},
        {"object_name", "Shape5", true, "Shape5"},
        {"fruit", "4", true, "4"},
        {"eat", "-2", true, "-2"},
        {"scene_manage", "1x", false, "0"},
        {"Raycast", "", false, "0"},
        {"CountRay", "99999999999", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The three fields whose values are refused are set to 0 before each case, because an
        // earlier test may have left something else in them, such as 41 in CountRay.
        GameManager::Instance().scene_manage = GameManager::Instance().Raycast = GameManager::Instance().CountRay = 0;
        EXPECT_EQ(game::set_state_field(c.field, c.value), c.taken);
        EXPECT_EQ(game::state_field(c.field), std::optional<std::string>(c.reads));
    }
    EXPECT_FALSE(game::set_state_field("Cone", "cone-1")) << "names are exact";
    EXPECT_FALSE(game::set_state_field("instance", "x"));
}
