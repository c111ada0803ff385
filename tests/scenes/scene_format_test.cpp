#include <gtest/gtest.h>

#include <filesystem>

#include "stage/component.h"
#include "stage/errors.h"
#include "stage/scene_loader.h"
#include "stage/sprite_catalog.h"
#include "support/fixture.h"

// The same fixtures go through the JSON Schema (CTest runs the validator on them): what the
// schema accepts the loader must load, and what it rejects the loader must refuse, so that the
// schema stays a true description of the format.

namespace {

namespace fs = std::filesystem;

struct Loader {
    Loader() : sprites(stage::SpriteCatalog::load(testing_support::fixture_dir() / "sprites.json")) {
        testing_support::register_test_components(registry);
    }
    stage::SceneData load(const fs::path& file) const {
        return stage::load_scene_file(file, stage::SceneChecks{registry, sprites, {}});
    }
    stage::ComponentRegistry registry;
    stage::SpriteCatalog sprites;
};

fs::path fixtures() { return SCENE_FORMAT_FIXTURES; }

}  // namespace

TEST(SceneFormat, TheLoaderTakesEveryFormTheSchemaAccepts) {
    const Loader loader;
    stage::SceneData scene;
    ASSERT_NO_THROW(scene = loader.load(fixtures() / "good" / "00-every_part.json"));
    // The size checks are ASSERTs because the lines after them index into the lists, which would
    // be undefined behaviour on a shorter one.
    ASSERT_EQ(scene.objects.size(), 3u);
    const stage::ObjectData& plate = scene.objects[2];
    EXPECT_FALSE(plate.active);
    EXPECT_TRUE(plate.survive);
    ASSERT_EQ(plate.children.size(), 2u) << "the included fragment's object joins the children";
    EXPECT_EQ(plate.children[1].name, "Crumb");
    EXPECT_EQ(plate.animations.size(), 3u);
}

TEST(SceneFormat, TheLoaderTakesEveryFileTheSchemaAcceptsNumbersAtTheirEdgesIncluded) {
    const Loader loader;
    for (const auto& entry : fs::directory_iterator(fixtures() / "good")) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(loader.load(entry.path()));
    }
    EXPECT_EQ(loader.load(fixtures() / "good" / "01-edges.json").objects[0].parts.sprite->order, -10000)
        << "a whole number may be written with a fraction of zero, as the schema allows";
}

TEST(SceneFormat, TheLoaderRefusesEveryFileTheSchemaRejects) {
    const Loader loader;
    // Counts the files because an empty folder would run the loop no times and pass without
    // testing anything.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fixtures() / "bad")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        EXPECT_THROW(loader.load(entry.path()), stage::ContentError);
    }
    EXPECT_GT(files, 0);
}

// Files that once stopped the loader with something other than a ContentError (scripts/fuzz.sh
// found them, and replays them): each is refused, saying what is wrong and where.
TEST(SceneFormat, FilesThatOnceBrokeTheLoaderAreRefusedSayingWhy) {
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"animator_no_usable_clip.json", "animator.clips.spin.sprites: must be a list of sprite names"},
    };
    const Loader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            loader.load(fixtures() / "bad" / c.file);
            ADD_FAILURE() << "loaded";
        } catch (const stage::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}
