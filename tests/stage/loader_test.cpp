/*
 * Feeds small scenes, written as JSON inside the tests, to the scene loader and checks either the
 * data that comes out or the wording of the refusal. A Loader holds what parsing needs: the known
 * components, the known sprites and a temporary folder for fragments. Its problems() turns a
 * refusal into text, which is empty when the scene loads, and expect_refused() looks for a message
 * in that text. Messages are matched piece by piece, so a change to their wording or to a limit
 * has to be made here too.
 */
#include <gtest/gtest.h>

#include "stage/component.h"
#include "stage/errors.h"
#include "stage/scene_loader.h"
#include "stage/sprite_catalog.h"
#include "support/fixture.h"
#include "support/test_components.h"

using nlohmann::json;

namespace {

// Each Loader has a temporary folder of its own, so fragments written by one test are not seen by
// another. The sprite manifest is the shared fixture, which is where names such as box and frame-1
// come from.
struct Loader {
    Loader() {
        testing_support::register_test_components(registry);
        sprites = stage::SpriteCatalog::load(testing_support::fixture_dir() / "sprites.json");
    }
    // Returns the whole refusal, or an empty text when the scene loads. Only a ContentError counts
    // as a refusal: any other exception, including the JSON library's own for a text that does not
    // parse, leaves this method and fails the test.
    std::string problems(const std::string& text) {
        try {
            // "bad.json" is only the name to use in messages; the scene itself comes from the
            // text. Includes are looked up below the temporary folder.
            stage::parse_scene(json::parse(text), "bad.json", dir.path(), {registry, sprites, {}});
        } catch (const stage::ContentError& e) {
            return e.what();
        }
        return "";
    }
    // The scene is refused, the file named, and the message among its problems.
    void expect_refused(const std::string& scene, const std::string& message) {
        // Both the heading with the file's name and the wanted message must be there. Further
        // problems in the same text are allowed, so a scene may be wrong in more than one way.
        const std::string found = problems(scene);
        EXPECT_NE(found.find("bad.json: the scene cannot be loaded"), std::string::npos) << found;
        EXPECT_NE(found.find(message), std::string::npos) << found;
    }
    stage::ComponentRegistry registry;
    stage::SpriteCatalog sprites;
    testing_support::TempDir dir;
};

}  // namespace

TEST(SceneLoader, ReportsEveryProblemWithFileAndObjectPath) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // The paths count from 0 and add an object's name once it is known, so the child in the fourth
    // case is objects[1] "B".children[0] "A". That case also shows that names are unique across
    // the whole tree, not just among siblings.
    const Case cases[] = {
        {R"({"objects": []})", "scene.index: every scene needs its index"},
        {R"({"index": 0, "back": "none", "objects": [{"name": "A", "components": ["Nope"]}]})",
         "objects[0] \"A\".components[0]: unknown component \"Nope\""},
        {R"({"index": 0, "back": "none", "objects": [{"name": "A", "sprite": "ghost"}]})",
         "objects[0] \"A\".sprite: no sprite \"ghost\" in the sprite manifest"},
        {R"({"index": 0, "back": "none", "objects": [{"name": "A"}, {"name": "B", "children": [{"name": "A"}]}]})",
         "objects[1] \"B\".children[0] \"A\": the name is taken by objects[0] \"A\""},
        {R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
            {"name": "C", "components": [{"type": "TestController", "fields": {"target": "Nobody"}}]}]})",
         "objects[0] \"C\".components[0].fields.target: names no object \"Nobody\" of this scene"},
        {R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
            {"name": "C", "components": [{"type": "TestController", "fields": {"colour": "red"}}]}]})",
         "the component has no field \"colour\""},
        {R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
            {"name": "C", "components": [{"type": "TestController", "fields": {"mood": "Sleepy"}}]}]})",
         "fields.mood: must be one of \"Calm\", \"Busy\""},
        {R"({"index": 0, "back": "none", "controller": "TestController", "objects": [{"name": "C", "components": ["TestController"]},
            {"name": "B", "sprite": "box", "collider": true, "button": "dance"}]})",
         "objects[1] \"B\".button: \"TestController\" has no handler \"dance\""},
        {R"({"index": 0, "back": "none", "objects": [{"name": "B", "sprite": "box", "button": "ping"}]})",
         "a button needs a collider to be tapped"},
        {R"({"index": 0, "back": "none", "objects": [{"name": "B", "sprite": "box", "collider": true, "button": "ping"}]})",
         "handler \"ping\" needs a controller or a \"component\""},
        {R"({"index": 0, "back": "none", "controller": "TestController", "objects": []})",
         "the scene must carry exactly one \"TestController\", it has 0"},
        {R"({"index": 0, "back": "none", "objects": [{"name": "A", "postion": [0, 0]}]})", "objects[0] \"A\": unknown key \"postion\""},
        {R"({"index": 0, "back": "none", "objects": [{"name": "A", "position": [0]}]})", "position: must be [x, y] or [x, y, z]"},
        {R"({"index": 0, "back": "none", "objects": [{"name": "A", "collider": true}]})", "collider: needs a size"},
        {R"({"index": 0, "back": "none", "objects": [{"include": "../../etc/passwd"}]})", "must name a file below the scenes folder"},
        {R"({"index": 0, "back": "none", "objects": [{"include": "missing.json"}]})", "cannot open \"missing.json\""},
    };
    // One Loader serves the whole table, so parsing must leave nothing behind in the registry or
    // the sprites that would change the next case.
    Loader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        loader.expect_refused(c.scene, c.message);
    }
}

TEST(SceneLoader, CollectsAllProblemsOfAFileAtOnce) {
    Loader loader;
    // The two mistakes lie in different objects and are of different kinds, so a loader that gives
    // up at the first one would leave "Nope" out of the message.
    const std::string message = loader.problems(
        R"({"index": 0, "back": "none", "objects": [{"name": "A", "sprite": "ghost"}, {"name": "B", "components": ["Nope"]}]})");
    EXPECT_NE(message.find("ghost"), std::string::npos);
    EXPECT_NE(message.find("Nope"), std::string::npos);
}

TEST(SceneLoader, IncludesSharedFragments) {
    Loader loader;
    // A fragment is an object with an "objects" list and needs no index. Its objects take the
    // place of the include entry, so Table and the include become Table and Pause.
    loader.dir.write("fragments/menu.json", R"({"objects": [{"name": "Pause", "sprite": "box"}]})");
    const auto scene = stage::parse_scene(json::parse(R"({"index": 3, "back": "none", "name": "Scene3", "objects": [
        {"name": "Table"}, {"include": "fragments/menu.json"}]})"),
                                          "ok.json", loader.dir.path(), {loader.registry, loader.sprites, {}});
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[1].name, "Pause");
    EXPECT_EQ(scene.name, "Scene3");
    // The fragment names itself, so following it would never end. The loader has to notice that
    // the file is already being read and report it as a problem like the others.
    loader.dir.write("fragments/loop.json", R"({"objects": [{"include": "fragments/loop.json"}]})");
    EXPECT_NE(loader.problems(R"({"index": 0, "back": "none", "objects": [{"include": "fragments/loop.json"}]})").find("includes itself"),
              std::string::npos);
}

// The recipe a scene is on is a plain word: it becomes a command line value and part of picture names.
TEST(SceneLoader, ARecipeIsAWord) {
    struct Case {
        const char* recipe;
        const char* refused;  // nullptr: read as it stands
    };
    // A word starts with a small letter and goes on with small letters, digits and underscores.
    // The long one is 32 characters and is refused for its length, while 7 is refused for its type
    // and gets a different message.
    const Case cases[] = {
        {R"("cake")", nullptr},
        {R"("ice_cream2")", nullptr},
        {R"("")", "recipe: must be a word"},
        {R"("Cake")", "recipe: must be a word"},
        {R"("2cake")", "recipe: must be a word"},
        {R"("../cake")", "recipe: must be a word"},
        {R"("a_recipe_name_longer_than_thirty")", "recipe: must be a word"},
        {R"(7)", "recipe: must be a text"},
    };
    Loader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The recipe is pasted in as raw JSON, which is why the table's entries bring their own
        // quotes, and why a bare 7 can stand for a value of the wrong type.
        const std::string scene = std::string(R"({"index": 0, "back": "none", "recipe": )") + c.recipe + R"(, "objects": []})";
        if (c.refused) {
            loader.expect_refused(scene, c.refused);
            continue;
        }
        const auto read = stage::parse_scene(json::parse(scene), "ok.json", loader.dir.path(), {loader.registry, loader.sprites, {}});
        // The expected word is decoded from the same JSON, which strips the quotes before
        // comparing.
        EXPECT_EQ(read.recipe, json::parse(c.recipe).get<std::string>());
    }
}

TEST(SceneLoader, ReadsFieldsOfEveryKind) {
    // Goes one step further than parsing: a whole game is built from the scene, and the
    // component's own members are read afterwards. On the way, object names have become pointers,
    // the mood's name an enum value and the three numbers a vector. The target T stands after C in
    // the file, so references are resolved once the objects are known.
    testing_support::SceneGame g(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
      {"name": "C", "components": [{"type": "TestController", "fields": {
        "target": "T", "word": "hello", "count": 3, "speed": 1.5, "flag": true, "mood": "Busy",
        "spot": [1, 2, 3], "many": ["T", "C"], "words": ["Ear-1", "", "Ear 2"]}}]},
      {"name": "T", "active": false}]})");
    auto* c = g->stage().find_component<testing_support::TestController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->target, g->stage().find_any("T")) << "an inactive object can be a field";
    EXPECT_EQ(c->word, "hello");
    EXPECT_EQ(c->count, 3);
    EXPECT_FLOAT_EQ(c->speed, 1.5f);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->mood, testing_support::TestController::Mood::Busy);
    EXPECT_EQ(c->spot, (stage::Vec3{1, 2, 3}));
    EXPECT_EQ(c->many.size(), 2u);
    EXPECT_EQ(c->words, (std::vector<std::string>{"Ear-1", "", "Ear 2"})) << "texts in their order, empty ones too";
}

TEST(SceneLoader, AFolderWithABadSceneIsOneClearError) {
    testing_support::TempDir dir;
    dir.write("00-a.json", R"({"index": 0, "back": "none", "objects": []})");
    // A syntax error, not a wrong value: the JSON library's exception has to come out as a
    // ContentError that names this file and not the sound one beside it.
    dir.write("01-b.json", R"({"index": 1, "back": "none", "objects": [ oops ]})");
    Loader loader;
    try {
        stage::load_scene_folder(dir.path(), {loader.registry, loader.sprites, {}});
        // Reached only if nothing was thrown. FAIL() records the failure and returns from the
        // test, so it does not end up in the catch below.
        FAIL() << "a broken scene must not load";
    } catch (const stage::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("01-b.json: not valid JSON"), std::string::npos) << e.what();
    }
}

namespace {

// The least a scene needs around a single object: an index, a back entry and the list. The object
// lands at objects[0], which the expected paths rely on.
std::string one_object(const std::string& object) { return R"({"index": 0, "back": "none", "objects": [)" + object + "]}"; }

// Objects L0 .. L(depth - 1), each the only child of the one before.
std::string nested_scene(int depth) {
    // Opening and closing parts grow side by side in a loop. For depth 2, open becomes {"name":
    // "L0", "children": [{"name": "L1" and close becomes }]}, which together make one object with
    // one child.
    std::string open, close = "}";
    for (int i = 0; i < depth; ++i) {
        if (i > 0) open += R"(, "children": [)", close += "]}";
        open += R"({"name": "L)" + std::to_string(i) + "\"";
    }
    return one_object(open + close);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Moving on by one character instead of by the length of the part also counts matches that
    // overlap; the messages searched for here do not overlap themselves.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SceneLoader, ObjectsNestAtMostTheDepthLimitAndDeeperIsRefusedBeforeItHurts) {
    // The limit is read from the code, but the message below spells out 32, so changing the limit
    // means changing that text as well.
    const int limit = stage::scene_limits::object_depth;
    Loader loader;
    EXPECT_EQ(loader.problems(nested_scene(limit)), "") << "the deepest nesting allowed loads";
    std::string path = "objects[0] \"L0\"";
    // Builds the path of the deepest object allowed, from L0 down to L31. The complaint is made
    // about its children, the first level that is too deep.
    for (int i = 1; i < limit; ++i) path += ".children[0] \"L" + std::to_string(i) + "\"";
    // One level too many and 10000 levels must give the same message at the same path. That shows
    // the descent stops at the limit instead of walking the rest, where recursion could run out of
    // stack.
    for (const int depth : {limit + 1, 10000}) {
        SCOPED_TRACE(depth);
        loader.expect_refused(nested_scene(depth), path + ".children: objects may nest at most 32 levels deep");
    }
}

TEST(SceneLoader, EveryNumberIsWholeWhereItMustBeFitsItsTypeAndLiesInItsRange) {
    struct Case {
        // Held as a std::string because one_object returns a new one; a plain pointer into it
        // would dangle as soon as the table was built.
        std::string scene;
        const char* message;
    };
    // Values are judged as the JSON gives them, before they are narrowed: 10000000000 does not fit
    // a 32-bit int and 1e39 does not fit a float, whose largest value is about 3.4e38, so checking
    // after the conversion would be too late. The message repeats a number that is out of range,
    // in the JSON library's spelling, which is why 1e9 appears as 1000000000.0. Nested lists add
    // their index, so the second number of the second point is swoop[1] with [0] or [1] after it.
    const Case cases[] = {
        {R"({"index": 9999999999, "back": "none", "objects": []})", "scene.index: must be a whole number from 0 to 99, not 9999999999"},
        {R"({"index": -1, "back": "none", "objects": []})", "scene.index: must be a whole number from 0 to 99, not -1"},
        {R"({"index": 100, "back": "none", "objects": []})", "scene.index: must be a whole number from 0 to 99, not 100"},
        {R"({"index": 1.5, "back": "none", "objects": []})", "scene.index: must be a whole number from 0 to 99, not 1.5"},
        {R"({"index": "one", "back": "none", "objects": []})", "scene.index: must be a whole number from 0 to 99"},
        {R"({"index": 0, "back": "none", "paths": {"swoop": [[0, 0], [2000, 0]]}, "objects": []})",
         "scene.paths.swoop[1][0]: must be a number from -1000 to 1000, not 2000"},
        {one_object(R"({"name": "A", "position": [0, 1e39]})"),
         "objects[0] \"A\".position[1]: must be a number from -1000 to 1000, not 1e+39"},
        {one_object(R"({"name": "A", "position": [0, 0, -1001]})"),
         "\"A\".position[2]: must be a number from -1000 to 1000"},
        {one_object(R"({"name": "A", "position": [0, "up"]})"),
         "\"A\".position[1]: must be a number from -1000 to 1000"},
        {one_object(R"({"name": "A", "scale": 101})"), "\"A\".scale: must be a number from -100 to 100, not 101"},
        {one_object(R"({"name": "A", "scale": [1, 1e9]})"), "\"A\".scale[1]: must be a number from -100 to 100"},
        {one_object(R"({"name": "A", "rotation": 1e9})"), "\"A\".rotation: must be a number from -3600 to 3600"},
        {one_object(R"({"name": "A", "sprite": {"name": "box", "order": 10000000000}})"),
         "\"A\".sprite.order: must be a whole number from -10000 to 10000, not 10000000000"},
        {one_object(R"({"name": "A", "sprite": {"name": "box", "alpha": 1.5}})"),
         "\"A\".sprite.alpha: must be a number from 0 to 1, not 1.5"},
        {one_object(R"({"name": "A", "sprite": {"name": "box", "color": [1, 2, 0]}})"),
         "\"A\".sprite.color[1]: must be a number from 0 to 1, not 2"},
        {one_object(R"({"name": "A", "audio": {"clip": "tune", "volume": -0.5}})"),
         "\"A\".audio.volume: must be a number from 0 to 1, not -0.5"},
        {one_object(R"({"name": "A", "collider": {"size": [-1, 1]}})"),
         "\"A\".collider.size[0]: must be a number from 0 to 1000, not -1"},
        {one_object(R"({"name": "A", "collider": {"size": [1, 1], "center": [5000, 0]}})"),
         "\"A\".collider.center[0]: must be a number from -1000 to 1000"},
        {one_object(R"({"name": "A", "text": {"text": "Hi", "size": 0}})"),
         "\"A\".text.size: must be a number above 0 and at most 100, not 0"},
        {one_object(R"({"name": "A", "text": {"text": "Hi", "max_width": 1e6}})"),
         "\"A\".text.max_width: must be a number from 0 to 1000"},
        {one_object(R"({"name": "A", "text": {"text": "Hi", "visible_characters": -2}})"),
         "\"A\".text.visible_characters: must be a whole number from -1 to 10000, not -2"},
        {one_object(R"({"name": "A", "text": {"text": "Hi", "order": 1e5}})"),
         "\"A\".text.order: must be a whole number from -10000 to 10000"},
        {one_object(R"({"name": "A", "scroll": {"viewport": [1, 1e9]}})"),
         "\"A\".scroll.viewport[1]: must be a number from 0 to 1000"},
        {one_object(R"({"name": "A", "scroll": {"content_width": -4}})"),
         "\"A\".scroll.content_width: must be a number from 0 to 1000"},
        {one_object(R"({"name": "A", "sprite": "frame-1", "animator": {"clips": {"walk": {"sprites": ["frame-1"], "fps": 1e9}}}})"),
         "\"A\".animator.clips.walk.fps: must be a number above 0 and at most 120, not 1000000000.0"},
        {one_object(R"({"name": "A", "sprite": "frame-1", "animator": {"clips": {"walk": {"sprites": ["frame-1"], "fps": 3e38}}}})"),
         "\"A\".animator.clips.walk.fps: must be a number above 0 and at most 120, not 3e+38"},
        {one_object(R"({"name": "A", "sprite": "frame-1", "animator": {"clips": {"walk": {"sprites": ["frame-1"], "fps": 0}}}})"),
         "\"A\".animator.clips.walk.fps: must be a number above 0 and at most 120, not 0"},
        {one_object(R"({"name": "A", "particles": {"burst": 2000000000}})"),
         "\"A\".particles.burst: must be a whole number from 0 to 1000, not 2000000000"},
        {one_object(R"({"name": "A", "particles": {"burst": 2e9}})"),
         "\"A\".particles.burst: must be a whole number from 0 to 1000"},
        {one_object(R"({"name": "A", "particles": {"burst": -1}})"),
         "\"A\".particles.burst: must be a whole number from 0 to 1000"},
        {one_object(R"({"name": "A", "particles": {"rate": 1e9}})"),
         "\"A\".particles.rate: must be a number from 0 to 1000"},
        {one_object(R"({"name": "A", "particles": {"life": 0}})"),
         "\"A\".particles.life: must be a number above 0 and at most 60"},
        {one_object(R"({"name": "A", "particles": {"life": 1e30}})"),
         "\"A\".particles.life: must be a number above 0 and at most 60"},
        {one_object(R"({"name": "A", "particles": {"duration": 1e9}})"),
         "\"A\".particles.duration: must be a number from 0 to 600"},
        {one_object(R"({"name": "A", "particles": {"speed": 1e30}})"),
         "\"A\".particles.speed: must be a number from 0 to 100"},
        {one_object(R"({"name": "A", "particles": {"size": -1}})"),
         "\"A\".particles.size: must be a number from 0 to 10"},
        {one_object(R"({"name": "A", "particles": {"gravity": -1e30}})"),
         "\"A\".particles.gravity: must be a number from -100 to 100"},
        {one_object(R"({"name": "A", "particles": {"spread": 400}})"),
         "\"A\".particles.spread: must be a number from 0 to 360"},
        {one_object(R"({"name": "A", "particles": {"direction": 1e9}})"),
         "\"A\".particles.direction: must be a number from -360 to 360"},
        {one_object(R"({"name": "A", "particles": {"area": [1e9, 0]}})"),
         "\"A\".particles.area[0]: must be a number from 0 to 1000"},
        {one_object(R"({"name": "A", "particles": {"colors": ["#ffffff", [0, 0, 0, 7]]}})"),
         "\"A\".particles.colors[1][3]: must be a number from 0 to 1, not 7"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "duration": 1e-38}]})"),
         "\"A\".animations[0].duration: must be 0 or a number from 0.01 to 600, not 1e-38"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "duration": 601}]})"),
         "\"A\".animations[0].duration: must be 0 or a number from 0.01 to 600, not 601"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "delay": -1}]})"),
         "\"A\".animations[0].delay: must be a number from 0 to 600, not -1"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "loops": -2}]})"),
         "\"A\".animations[0].loops: must be a whole number from -1 to 10000, not -2"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "to": [1e9, 0]}]})"),
         "\"A\".animations[0].to[0]: must be a number from -1000 to 1000"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "kind": "scale", "to": [500, 1]}]})"),
         "\"A\".animations[0].to[0]: must be a number from -100 to 100"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "kind": "rotate", "to": [0, 0, 1e9]}]})"),
         "\"A\".animations[0].to[2]: must be a number from -3600 to 3600"},
        {one_object(R"({"name": "A", "animations": [{"id": "a", "kind": "fade", "to": 2}]})"),
         "\"A\".animations[0].to: must be a number from 0 to 1, not 2"},
        {one_object(R"({"name": "C", "components": [{"type": "TestController", "fields": {"count": 10000000000}}]})"),
         "\"C\".components[0].fields.count: must be a whole number from -2147483648 to 2147483647, not 10000000000"},
        {one_object(R"({"name": "C", "components": [{"type": "TestController", "fields": {"speed": 1e39}}]})"),
         "\"C\".components[0].fields.speed: must be a number from -3.40282e+38 to 3.40282e+38, not 1e+39"},
        {one_object(R"({"name": "C", "components": [{"type": "TestController", "fields": {"spot": [1e39, 0]}}]})"),
         "\"C\".components[0].fields.spot[0]: must be a number from -3.40282e+38 to 3.40282e+38"},
        {one_object(R"({"name": "C", "components": [{"type": "TestController", "fields": {"words": "Ear-1"}}]})"),
         "\"C\".components[0].fields.words: must be a list of texts"},
        {one_object(R"({"name": "C", "components": [{"type": "TestController", "fields": {"words": ["Ear-1", 2]}}]})"),
         "\"C\".components[0].fields.words: must be a list of texts"},
        {one_object(R"({"name": "C", "components": [{"type": "TestController", "fields": {"many": [["C"]]}}]})"),
         "\"C\".components[0].fields.many: must be a name, a text, a number, true or false, or a flat list of those"},
    };
    Loader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        loader.expect_refused(c.scene, c.message);
    }
}

// The counterpart of the test above: the limits themselves belong to the ranges. A duration of 0
// is allowed although values between 0 and 0.01 are not, and 3.0 counts as a whole number. The
// lowest 32-bit integer passes for a field of type int.
TEST(SceneLoader, NumbersAtTheEdgesOfTheirRangesLoad) {
    const char* scenes[] = {
        R"({"index": 99, "back": "none", "objects": []})",
        R"({"index": 3.0, "back": "none", "objects": []})",
        R"({"index": 0, "back": "none", "paths": {"far": [[-1000, 1000, -1000]]}, "objects": [
          {"name": "A", "position": [-1000, 1000, 1000], "scale": -100, "rotation": [-3600, 0, 3600],
           "sprite": {"name": "frame-1", "order": -10000, "alpha": 0, "color": [0, 1, 0, 1]},
           "collider": {"size": [0, 1000], "center": [-1000, 1000]},
           "audio": {"clip": "tune", "volume": 1},
           "text": {"text": "Hi", "size": 100, "max_width": 0, "order": 10000, "visible_characters": -1},
           "animator": {"clips": {"walk": {"sprites": ["frame-1"], "fps": 120}}},
           "scroll": {"viewport": [1000, 0], "content_width": 1000},
           "particles": {"rate": 1000, "burst": 1000, "duration": 600, "life": 60, "speed": 100, "size": 10,
                         "gravity": -100, "spread": 360, "direction": -360, "area": [1000, 0], "colors": [[1, 1, 1, 0]]},
           "animations": [{"id": "now", "duration": 0, "delay": 600, "loops": -1},
                          {"id": "quick", "duration": 0.01, "loops": 10000},
                          {"id": "slow", "kind": "scale", "duration": 600, "to": [100, -100]},
                          {"id": "gone", "kind": "fade", "to": 0}]}]})",
        R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
          {"name": "C", "components": [{"type": "TestController", "fields": {"count": -2147483648, "speed": 3e38}}]}]})",
    };
    // The third check is left empty in problems(), so the clip name "tune" is accepted although no
    // list of sounds has been given.
    Loader loader;
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        // Comparing with the empty text, instead of asking whether it loaded, prints the loader's
        // complaint when a scene is refused.
        EXPECT_EQ(loader.problems(scene), "");
    }
}

TEST(SceneLoader, AFailingIncludeNamesTheIncludingFileItsPathAndTheFragment) {
    Loader loader;
    // Writing the first fragment also creates the fragments folder, which the first case then
    // includes as if it were a file.
    loader.dir.write("fragments/broken.json", "{ oops");
    loader.dir.write("fragments/list.json", "[1, 2]");
    // Here the failure lies one level down: the outer fragment can be read, and the second of its
    // own objects is the include that fails. The path then shows the fragment's name in brackets,
    // followed by the index inside it.
    loader.dir.write("fragments/outer.json", R"({"objects": [{"name": "X"}, {"include": "fragments/missing.json"}]})");
    // Blanks after the closing brace are still valid JSON, so size is the only thing wrong.
    // {"objects": []} is 15 bytes and the limit 4194304, hence the 4194319 in the message.
    loader.dir.write("fragments/big.json",
                     R"({"objects": []})" + std::string(stage::scene_limits::file_bytes, ' '));
    struct Case {
        const char* include;
        const char* message;
    };
    const Case cases[] = {
        {"fragments", "objects[1].include: \"fragments\" is a folder, not a file"},
        {"fragments/missing.json", "objects[1].include: cannot open \"fragments/missing.json\""},
        {"fragments/broken.json", "objects[1].include: \"fragments/broken.json\" is not valid JSON: "},
        {"fragments/list.json", "objects[1].include: \"fragments/list.json\" has no \"objects\" list"},
        {"fragments/big.json",
         "objects[1].include: \"fragments/big.json\" holds 4194319 bytes, more than the 4 MiB a scene file or fragment may hold"},
        {"fragments/outer.json", "objects[1] (fragments/outer.json)[1].include: cannot open \"fragments/missing.json\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.include);
        // Table takes index 0, so the include is objects[1] in each expected path; an include that
        // was reported at the wrong position would be noticed.
        loader.expect_refused(std::string(R"({"index": 0, "back": "none", "objects": [{"name": "Table"}, {"include": ")") + c.include + "\"}]}",
                              c.message);
    }
}

TEST(SceneLoader, ASceneFileMayHoldAtMostTheSizeLimit) {
    Loader loader;
    const std::string scene = R"({"index": 0, "back": "none", "objects": []})";
    // Fills the file up to exactly the limit, so the first file has the largest size allowed and
    // the second, with one more blank, is a single byte over: 4194305. The pair pins the
    // comparison as "at most", not "less than".
    const std::size_t padding = stage::scene_limits::file_bytes - scene.size();
    const auto fits = loader.dir.write("00-fits.json", scene + std::string(padding, ' '));
    EXPECT_NO_THROW(stage::load_scene_file(fits, {loader.registry, loader.sprites, {}}));
    const auto big = loader.dir.write("01-big.json", scene + std::string(padding + 1, ' '));
    // Size is checked when a file is read, so this goes through load_scene_file with a file on
    // disk; problems() parses a text in memory and would not meet the limit for the scene itself.
    try {
        stage::load_scene_file(big, {loader.registry, loader.sprites, {}});
        FAIL() << "a scene file past the limit must not load";
    } catch (const stage::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "01-big.json: the scene file holds 4194305 bytes, more than the 4 MiB a scene file or fragment may hold"),
                  std::string::npos)
            << e.what();
    }
}

TEST(SceneLoader, CapsTheObjectsAndTheIncludesOfAScene) {
    Loader loader;
    // Makes a JSON list of objects named O0 to O(count - 1). Names have to differ, or the scene
    // would be refused for taken names before the number of objects mattered.
    const auto objects = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? ", " : "") + R"({"name": "O)" + std::to_string(i) + "\"}";
        return "[" + list + "]";
    };
    const int most = stage::scene_limits::objects;
    // One fewer than the limit, 4999, so that Table in the including scene makes it exactly 5000.
    loader.dir.write("fragments/most.json", R"({"objects": )" + objects(most - 1) + "}");
    EXPECT_EQ(loader.problems(R"({"index": 0, "back": "none", "objects": [{"name": "Table"}, {"include": "fragments/most.json"}]})"), "")
        << "as many objects as allowed, fragments counted in";
    const std::string too_many =
        loader.problems(R"({"index": 0, "back": "none", "objects": [{"name": "Table"}, {"name": "Chair"}, {"include": "fragments/most.json"}]})");
    // Table and Chair come first, so the fragment's object 4998 is the 5001st of the scene. It is
    // also the fragment's last one, which shows that the count runs on across files and does not
    // start afresh in a fragment.
    EXPECT_NE(too_many.find("objects[2] (fragments/most.json)[4998]: the scene holds more than 5000 objects"),
              std::string::npos)
        << too_many.substr(0, 500);
    // If reading went on past the limit, a larger scene would repeat the complaint for each
    // further object and bury the other problems.
    EXPECT_EQ(occurrences(too_many, "more than 5000"), 1u) << "said once, and reading stops there";

    // Each fragment includes the one below it twice: a few levels make thousands of includes.
    loader.dir.write("fragments/d0.json", R"({"objects": []})");
    // Fragment d10 stands for 1 + 2 + 4 + ... + 1024 = 2047 includes, from eleven tiny files. None
    // of them includes itself, so the check for loops does not help, and none adds an object, so
    // only a limit on the includes can stop it.
    for (int level = 1; level <= 10; ++level) {
        const std::string below = R"({"include": "fragments/d)" + std::to_string(level - 1) + R"(.json"})";
        loader.dir.write("fragments/d" + std::to_string(level) + ".json", R"({"objects": [)" + below + ", " + below + "]}");
    }
    const std::string doubled = R"({"index": 0, "back": "none", "objects": [{"include": "fragments/d10.json"}]})";
    // The message starts at the colon because the path before it depends on how deep the reading
    // was when the limit was passed.
    loader.expect_refused(doubled, ": the scene includes more than 50 fragments (nested includes counted)");
    EXPECT_EQ(occurrences(loader.problems(doubled), "more than 50"), 1u) << "said once, and reading stops there";

    std::string fifty;
    // The same empty fragment 50 times over. Repeating a file side by side is no loop and is
    // allowed, but each mention counts as an include of its own.
    for (int i = 0; i < stage::scene_limits::includes; ++i)
        fifty += std::string(i ? ", " : "") + R"({"include": "fragments/d0.json"})";
    EXPECT_EQ(loader.problems(R"({"index": 0, "back": "none", "objects": [)" + fifty + "]}"), "") << "as many includes as allowed";
}

TEST(SceneLoader, AFileFullOfProblemsListsTheFirstHundred) {
    Loader loader;
    std::string components;
    // Each bare 1 is neither a component name nor an object, so the list holds 100000 separate
    // problems in a file well below the size limit.
    for (int i = 0; i < 100000; ++i) components += i ? ", 1" : "1";
    const std::string message = loader.problems(one_object(R"({"name": "A", "components": [)" + components + "]}"));
    // The list is cut at 100 and the rest only counted: 100000 - 100 = 99900 in the closing line.
    // Without the cap, a single bad file could produce a message many times its own size.
    EXPECT_EQ(occurrences(message, "must be a component name or an object"), 100u);
    EXPECT_NE(message.find("\n  (99900 more problems not shown)"), std::string::npos)
        << message.substr(message.size() - 200);
}
