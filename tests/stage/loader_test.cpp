#include <gtest/gtest.h>

#include "stage/component.h"
#include "stage/errors.h"
#include "stage/scene_loader.h"
#include "stage/sprite_catalog.h"
#include "support/fixture.h"
#include "support/test_components.h"

using nlohmann::json;

namespace {

struct Loader {
    Loader() {
        testing_support::register_test_components(registry);
        sprites = stage::SpriteCatalog::load(testing_support::fixture_dir() / "sprites.json");
    }
    std::string problems(const std::string& text) {
        try {
            stage::parse_scene(json::parse(text), "bad.json", dir.path(), {registry, sprites, {}});
        } catch (const stage::ContentError& e) {
            return e.what();
        }
        return "";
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
    Loader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string message = loader.problems(c.scene);
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(SceneLoader, CollectsAllProblemsOfAFileAtOnce) {
    Loader loader;
    const std::string message = loader.problems(
        R"({"index": 0, "back": "none", "objects": [{"name": "A", "sprite": "ghost"}, {"name": "B", "components": ["Nope"]}]})");
    EXPECT_NE(message.find("ghost"), std::string::npos);
    EXPECT_NE(message.find("Nope"), std::string::npos);
}

TEST(SceneLoader, IncludesSharedFragments) {
    Loader loader;
    loader.dir.write("fragments/menu.json", R"({"objects": [{"name": "Pause", "sprite": "box"}]})");
    const auto scene = stage::parse_scene(json::parse(R"({"index": 3, "back": "none", "name": "Scene3", "objects": [
        {"name": "Table"}, {"include": "fragments/menu.json"}]})"),
                                          "ok.json", loader.dir.path(), {loader.registry, loader.sprites, {}});
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[1].name, "Pause");
    EXPECT_EQ(scene.name, "Scene3");
    loader.dir.write("fragments/loop.json", R"({"objects": [{"include": "fragments/loop.json"}]})");
    EXPECT_NE(loader.problems(R"({"index": 0, "back": "none", "objects": [{"include": "fragments/loop.json"}]})").find("includes itself"),
              std::string::npos);
}

TEST(SceneLoader, ReadsFieldsOfEveryKind) {
    testing_support::SceneGame g(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
      {"name": "C", "components": [{"type": "TestController", "fields": {
        "target": "T", "word": "hello", "count": 3, "speed": 1.5, "flag": true, "mood": "Busy",
        "spot": [1, 2, 3], "many": ["T", "C"]}}]},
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
}

TEST(SceneLoader, AFolderWithABadSceneIsOneClearError) {
    testing_support::TempDir dir;
    dir.write("00-a.json", R"({"index": 0, "back": "none", "objects": []})");
    dir.write("01-b.json", R"({"index": 1, "back": "none", "objects": [ oops ]})");
    Loader loader;
    try {
        stage::load_scene_folder(dir.path(), {loader.registry, loader.sprites, {}});
        FAIL() << "a broken scene must not load";
    } catch (const stage::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("01-b.json: not valid JSON"), std::string::npos) << e.what();
    }
}
