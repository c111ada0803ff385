/*
 * Writes small scene folders to a temporary directory, loads them with the game's own folder
 * loader and checks the content error that comes back, or the sprites collected for a scene.
 * SceneFolder holds what a load needs, and its problems() turns the outcome into text that the
 * tables compare. The tests go from the list as a whole, through back keys and the names scripts
 * look up, to files that are not ordinary files. Where the loaded scenes themselves matter, a test
 * calls the loader directly, since problems() keeps only the error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "stage/errors.h"
#include "stage/scene_loader.h"
#include "stage/sprite_catalog.h"
#include "support/fixture.h"

namespace {

// A folder of small scene files, loaded as the game loads its own.
struct SceneFolder {
    // The test components must be registered and the sprite manifest read before a load, because
    // the scene files below name component types such as Needy and are checked against both.
    SceneFolder() {
        testing_support::register_test_components(registry);
        sprites = stage::SpriteCatalog::load(testing_support::fixture_dir() / "sprites.json");
    }
    // "" when the folder loads, else the error's text.
    std::string problems() {
        // Only a content error becomes text. Another kind of exception, such as a raw filesystem
        // error, leaves this method and fails the test, which the special files test relies on.
        try {
            stage::load_scene_folder(dir.path(), {registry, sprites, {}});
        } catch (const stage::ContentError& e) {
            return e.what();
        }
        return "";
    }
    stage::ComponentRegistry registry;
    stage::SpriteCatalog sprites;
    testing_support::TempDir dir;
};

// Builds the text of one scene file. back and objects are put in as raw JSON, so a plain word
// needs its own quotes, and nothing is escaped. An empty name leaves the key out, giving a scene
// with no load name: scene(1, "B", none) becomes {"index": 1, "name": "B", "back": "none",
// "objects": []}.
std::string scene(int index, const std::string& name, const std::string& back, const std::string& objects = "") {
    return "{\"index\": " + std::to_string(index) + (name.empty() ? "" : ", \"name\": \"" + name + "\"") +
           ", \"back\": " + back + ", \"objects\": [" + objects + "]}";
}

}  // namespace

TEST(SceneList, IsCheckedAsAWholeNamingTheFile) {
    struct File {
        const char* name;
        std::string text;
    };
    struct Case {
        const char* why;
        // Written to the folder under these names, which the expected messages then quote.
        std::vector<File> files;
        const char* problem;  // "" for none
    };
    // The inner quotes are part of the value, as scene() puts it into the JSON unchanged.
    const std::string none = "\"none\"";
    // An error names the file where the list goes wrong: with indexes 0 and 2 it is 02-c.json, the
    // first one past the gap. An index in to-come.json fills such a gap and can be the target of a
    // reference, but must go once the scene exists. A reference by load name works for a scene to
    // come only if its entry gives that very name, and that name counts as taken for the other
    // scenes.
    const Case cases[] = {
        {"two scenes in a row", {{"00-a.json", scene(0, "", none)}, {"01-b.json", scene(1, "B", R"({"index": 0})")}}, ""},
        {"a gap", {{"00-a.json", scene(0, "", none)}, {"02-c.json", scene(2, "", none)}},
         "02-c.json: the scene list has no scene with index 1"},
        {"a gap kept for a scene to come",
         {{"00-a.json", scene(0, "", none)}, {"02-c.json", scene(2, "", none)}, {"to-come.json", R"({"to_come": [1]})"}},
         ""},
        {"a scene to come that is there",
         {{"00-a.json", scene(0, "", none)}, {"01-b.json", scene(1, "", none)}, {"to-come.json", R"({"to_come": [1]})"}},
         "01-b.json: scene index 1 is still listed as to come in to-come.json"},
        {"no first scene", {{"01-b.json", scene(1, "", none)}}, "01-b.json: the scene list has no scene with index 0"},
        {"an index twice", {{"00-a.json", scene(0, "", none)}, {"00-b.json", scene(0, "", none)}},
         "00-b.json: scene index 0 is taken by 00-a.json"},
        {"a load name twice",
         {{"00-a.json", scene(0, "Kitchen", none)}, {"01-b.json", scene(1, "Kitchen", none)}},
         "01-b.json: the load name \"Kitchen\" is taken by 00-a.json"},
        {"the back key names a missing scene",
         {{"00-a.json", scene(0, "", none)}, {"01-b.json", scene(1, "", R"({"scene": "Garden"})")}},
         "01-b.json: scene.back: no scene \"Garden\" in the list"},
        {"the back key names a missing index",
         {{"00-a.json", scene(0, "", none)}, {"01-b.json", scene(1, "", R"({"index": 5, "advert": true})")}},
         "01-b.json: scene.back: no scene index 5 in the list"},
        {"a field names a missing scene",
         {{"00-a.json", scene(0, "", none, R"({"name": "N", "components": [{"type": "Needy", "fields": {"next": "Cellar", "target": "N"}}]})")}},
         "00-a.json: objects[0] \"N\".components[0].fields.next: no scene \"Cellar\" in the list"},
        {"a field names a scene to come by its index",
         {{"00-a.json", scene(0, "", none, R"({"name": "N", "components": [{"type": "Needy", "fields": {"next": 1, "target": "N"}}]})")},
          {"to-come.json", R"({"to_come": [1]})"}},
         ""},
        {"a broken to-come list", {{"00-a.json", scene(0, "", none)}, {"to-come.json", R"({"to_come": [-1]})"}},
         "to-come.json: to_come: every entry must be a scene index from 0 to 99"},
        {"the back key names a scene to come by the load name the list gives it",
         {{"00-a.json", scene(0, "", none)}, {"02-c.json", scene(2, "", R"({"scene": "Cellar"})")},
          {"to-come.json", R"({"to_come": [{"index": 1, "name": "Cellar"}]})"}},
         ""},
        {"a scene to come has another name",
         {{"00-a.json", scene(0, "", none)}, {"02-c.json", scene(2, "", R"({"scene": "Cellar"})")},
          {"to-come.json", R"({"to_come": [{"index": 1, "name": "Attic"}]})"}},
         "02-c.json: scene.back: no scene \"Cellar\" in the list"},
        {"the load name of a scene to come is taken",
         {{"00-a.json", scene(0, "Cellar", none)}, {"to-come.json", R"({"to_come": [{"index": 1, "name": "Cellar"}]})"}},
         "to-come.json: the load name \"Cellar\" of the scene to come at index 1 is taken by 00-a.json"},
        {"a named entry without its index",
         {{"00-a.json", scene(0, "", none)}, {"to-come.json", R"({"to_come": [{"name": "Cellar"}]})"}},
         "to-come.json: to_come: a named entry is {\"index\": N, \"name\": \"its load name\"}"},
        {"a named entry with an index out of range",
         {{"00-a.json", scene(0, "", none)}, {"to-come.json", R"({"to_come": [{"index": 100, "name": "Cellar"}]})"}},
         "to-come.json: to_come: every entry must be a scene index from 0 to 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder for each row, or files of an earlier row would join the list.
        SceneFolder f;
        for (const File& file : c.files) f.dir.write(file.name, file.text);
        const std::string seen = f.problems();
        // The empty case needs its own check: find("") matches at 0 in whatever text it is given,
        // so an unexpected error would pass.
        if (*c.problem == '\0') EXPECT_EQ(seen, "");
        else EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
    }
}

TEST(SceneList, EverySceneSaysWhatItsBackKeyDoes) {
    struct Case {
        // Raw JSON for the key's value; null leaves the key out of the file.
        const char* back;
        const char* problem;
    };
    // The scene is called A and has index 0, so the targets named here do exist and the fault is
    // in the form alone. Naming a scene both ways and naming none get the same message, since
    // exactly one way is asked for.
    const Case cases[] = {
        {nullptr, "scene.back: every scene says what its back key does"},
        {R"("sometimes")", "scene.back: must be \"controller\", \"none\" or"},
        {R"({"scene": "A", "index": 0})", "scene.back: names one scene, by \"scene\" (its load name) or by \"index\""},
        {R"({})", "scene.back: names one scene"},
        {R"({"scene": "A", "then": 1})", "scene.back: unknown key \"then\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back ? c.back : "no back");
        SceneFolder f;
        // The file without a back key is written by hand because scene() puts one in each time.
        f.dir.write("00-a.json", c.back ? scene(0, "A", c.back) : R"({"index": 0, "objects": []})");
        const std::string seen = f.problems();
        EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
    }
}

// What a script will look up by name is checked when its scene loads: objects, sprites, its own
// object fields, the scene's named paths and the scene animations of its objects.
TEST(SceneNeeds, AScriptsObjectSpriteFieldPathAndAnimationMustBeInTheScene) {
    struct Case {
        // The fields object of the Needy component, as raw JSON. Apart from the row that tests for
        // it, each sets target, as the script would otherwise fail for want of that field.
        const char* fields;
        const char* problem;  // "" for none
    };
    // The misspelt names differ from real ones by a letter or so, and the message must quote them
    // as written. The last row asks for a path called Bowl: there is an object of that name, but
    // paths are looked up among paths only.
    const Case cases[] = {
        {R"({"looks_for": "Bowl", "shows": "box", "target": "Bowl"})", ""},
        {R"({"looks_for": "Spoon", "target": "Bowl"})",
         "components[0]: the needy script names no object \"Spoon\" of this scene"},
        {R"({"shows": "boxx", "target": "Bowl"})",
         "components[0]: the needy script names no sprite \"boxx\" in the sprite manifest"},
        {R"({"looks_for": "Bowl"})", "components[0]: the needy script reads the field \"target\", which the scene does not set"},
        {R"({"follows": "Track", "plays": "wobble", "target": "Bowl"})", ""},
        {R"({"follows": "Trak", "target": "Bowl"})", "components[0]: the needy script names no path \"Trak\" of this scene"},
        {R"({"plays": "wobbel", "target": "Bowl"})",
         "components[0]: the needy script names no scene animation \"wobbel\" of this scene"},
        {R"({"follows": "Bowl", "target": "Bowl"})", "names no path \"Bowl\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        SceneFolder f;
        // The animation belongs to Lid, a child of Bowl, so the row that plays wobble passes only
        // if the search goes down into children.
        f.dir.write("00-a.json", std::string(R"({"index": 0, "back": "none", "paths": {"Track": [[0, 0], [1, 0]]},
            "objects": [{"name": "Bowl", "sprite": "box", "children": [{"name": "Lid", "sprite": "box",
                          "animations": [{"id": "wobble", "kind": "scale", "to": [1.1, 1.1]}]}]},
                        {"name": "N", "components": [{"type": "Needy", "fields": )") +
                                     c.fields + "}]}]}");
        const std::string seen = f.problems();
        // An empty problem is compared for equality, as a search for "" would accept every error.
        if (*c.problem == '\0') EXPECT_EQ(seen, "");
        else EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
    }
}

// A script that names pictures after the button pressed declares them from the buttons that run
// its handler: they are checked against the sprite manifest and kept as the scene's sprites (the
// pages the scene needs on hand), and buttons of another handler are not taken for them.
TEST(SceneNeeds, PicturesNamedAfterTheButtonsOfAHandlerAreTheScenesSprites) {
    struct Case {
        const char* why;
        const char* second_button;  // the name of the second button running "ping"
        const char* problem;        // "" for none
    };
    // Both rows run the same scene; only the second button's name changes, and with it the sprite
    // the script is taken to need.
    const Case cases[] = {
        {"every button's picture is in the manifest", "wide", ""},
        {"a button whose picture is not", "widee", "the needy script (a pressed button's picture) names no sprite \"widee\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneFolder f;
        // No object here has a sprite of its own, so a sprite in the loaded scene can only come
        // from the button names that "dresses" picks out: box and the second button run ping,
        // foot_button runs later.
        f.dir.write("00-a.json", std::string(R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
            {"name": "C", "components": ["TestController", {"type": "Needy", "fields": {"target": "C", "dresses": "ping"}}]},
            {"name": "box", "collider": {"size": [1, 1]}, "button": "ping"},
            {"name": ")") + c.second_button + R"(", "collider": {"size": [1, 1]}, "button": "ping"},
            {"name": "foot_button", "collider": {"size": [1, 1]}, "button": "later"}]})");
        const std::string seen = f.problems();
        if (*c.problem == '\0') {
            // ASSERT stops here on an error, before the load below would throw the same error out
            // of the test.
            ASSERT_EQ(seen, "");
            // Loaded a second time because problems() does not hand back the scenes.
            const auto scenes = stage::load_scene_folder(f.dir.path(), {f.registry, f.sprites, {}});
            ASSERT_EQ(scenes.size(), 1u);
            EXPECT_TRUE(scenes[0].sprites.contains("box"));
            EXPECT_TRUE(scenes[0].sprites.contains("wide"));
            EXPECT_FALSE(scenes[0].sprites.contains("foot_button"));
        } else {
            EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
        }
    }
}

// The sprites only a script names are the ones it switches among as it plays; a sprite the file
// draws as well is not one of them.
TEST(SceneNeeds, TheSpritesOnlyAScriptNamesAreTheScenesPickedOnes) {
    struct Case {
        const char* shows;  // the sprite the script names
        // The comparator has to be the one picked_sprites uses, since sets of different types
        // cannot be compared with ==.
        std::set<std::string, std::less<>> picked;
    };
    // Bowl is drawn with box in both rows. Naming wide adds a sprite the file does not draw, so it
    // is picked; naming box adds nothing new, so the picked set is empty.
    const Case cases[] = {
        {"wide", {"wide"}},
        {"box", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        SceneFolder f;
        f.dir.write("00-a.json", std::string(R"({"index": 0, "back": "none", "objects": [
            {"name": "Bowl", "sprite": "box"},
            {"name": "N", "components": [{"type": "Needy", "fields": {"target": "Bowl", "shows": ")") +
                                     c.shows + R"("}}]}]})");
        // Called directly, so a content error would leave the test and fail it.
        const auto scenes = stage::load_scene_folder(f.dir.path(), {f.registry, f.sprites, {}});
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_TRUE(scenes[0].sprites.contains("box"));
        // A picked sprite is still one of the scene's sprites: being picked marks it, and does not
        // move it out of the full set.
        EXPECT_TRUE(scenes[0].sprites.contains(c.shows));
        EXPECT_EQ(scenes[0].picked_sprites, c.picked);
    }
}

// Whatever stands under a scene file's name, or under the list of the scenes to come, the
// folder loads or fails with a content error naming the file: never a hang (a pipe), all of
// the memory (a device, a huge file) or a raw library error (a folder, a loop of links).
TEST(SceneList, AScenesFolderWithSpecialFilesFailsNamingThem) {
    namespace fs = std::filesystem;
    // Kept as a string so that it joins onto paths and goes to write() alike; the lambdas below
    // capture it by reference.
    const std::string to_come = stage::to_come_file;
    struct Case {
        const char* why;
        // Puts the special file into a folder that already holds one good scene.
        std::function<void(const testing_support::TempDir&)> make;
        const char* says;
    };
    // Opening a pipe that has no writer would block, and reading /dev/zero never ends, so the kind
    // of file has to be known before it is read. The 200000 spaces are over 64 KiB, which is 65536
    // bytes. The NUL texts give their length, as a plain C string would end at the NUL:
    // {"to_come": []} is 15 characters, so the NUL is at byte 15 counted from 0, and with the x
    // after it that makes 17. The scene file's message is matched without its offset, which
    // depends on what scene() writes.
    const Case cases[] = {
        {"the scenes to come a pipe", [&](const auto& d) { ASSERT_EQ(::mkfifo((d.path() / to_come).c_str(), 0600), 0); },
         "to-come.json: is a pipe, not a file"},
        {"the scenes to come a folder", [&](const auto& d) { fs::create_directory(d.path() / to_come); },
         "to-come.json: is a folder, not a file"},
        {"the scenes to come endless", [&](const auto& d) { fs::create_symlink("/dev/zero", d.path() / to_come); },
         "to-come.json: is a device or a socket, not a file"},
        {"the scenes to come huge", [&](const auto& d) { d.write(to_come, std::string(200000, ' ')); },
         "to-come.json: holds 200000 bytes, more than the 64 KiB it may hold"},
        {"the scenes to come with a NUL", [&](const auto& d) { d.write(to_come, std::string("{\"to_come\": []}\0x", 17)); },
         "to-come.json: holds a NUL byte at byte 15"},
        {"a scene file a pipe", [](const auto& d) { ASSERT_EQ(::mkfifo((d.path() / "05-pipe.json").c_str(), 0600), 0); },
         "05-pipe.json: the scene file is a pipe, not a file"},
        {"a scene file a loop of links",
         [](const auto& d) {
             // The first argument is the target, which need not exist yet: 06-a.json points to
             // 06-b.json, and the next line points that back at 06-a.json, closing the loop.
             fs::create_symlink(d.path() / "06-b.json", d.path() / "06-a.json");
             fs::create_symlink(d.path() / "06-a.json", d.path() / "06-b.json");
         },
         "06-a.json: the scene file is a loop of symbolic links, not a file"},
        {"a scene file with a NUL",
         [](const auto& d) { d.write("07-nul.json", scene(1, "", "\"none\"") + std::string("\0garbage", 8)); },
         "07-nul.json: the scene file holds a NUL byte at byte "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneFolder f;
        // A valid scene 0, so the folder would load if it were not for the special file.
        f.dir.write("00-menu.json", scene(0, "", "\"none\""));
        // An ASSERT inside one of these lambdas returns from the lambda alone; the loop goes on,
        // and the check below then fails as well.
        c.make(f.dir);
        const std::string said = f.problems();
        // The text looked for starts with the file's name, so an error that gives the right cause
        // but not the file does not pass.
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}
