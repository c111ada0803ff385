/*
 * Checks that a faulty sprite atlas or a missing font ends in a ContentError whose text leads to
 * the cause. atlas_error writes a good atlas into a temporary folder, lets the caller damage it,
 * then builds a small offscreen canvas and returns the error's text, or an empty string if it
 * loads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/font_file.h"
#include "render_fixture.h"
#include "stage/errors.h"

namespace sdl_testing {
namespace {

// Loads the fixture atlas after spoil() has had its way with the folder; returns the error text.
std::string atlas_error(const std::function<void(const std::filesystem::path&)>& spoil) {
    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    // The damage is done before the catalog is read, so a case can change the manifest as well as
    // the picture.
    spoil(dir.path());
    platform::sdl::SdlRuntime sdl(false);
    const auto sprites = stage::SpriteCatalog::load(dir.path() / "sprites.json");
    try {
        platform::sdl::OffscreenCanvas canvas(sprites, 16, 16, platform::sdl::find_game_font());
    } catch (const stage::ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(AtlasLoading, ABrokenPageIsAnErrorNamingTheFile) {
    struct Case {
        const char* why;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* says;
    };
    // Sixty bytes keep the PNG signature and header but cut the picture data, so that case gets
    // further than the text file does. The last case swaps 12 characters, from "width": 128 to
    // "width": 256, so an intact picture no longer agrees with its manifest.
    const Case cases[] = {
        {"page missing", [](const auto& d) { std::filesystem::remove(d / "atlas-0.png"); }, "atlas-0.png"},
        {"not a picture", [](const auto& d) { std::ofstream(d / "atlas-0.png") << "not a png at all"; }, "atlas-0.png"},
        {"cut short",
         [](const auto& d) { std::filesystem::resize_file(d / "atlas-0.png", 60); }, "atlas-0.png"},
        {"another size than the manifest says",
         [](const auto& d) {
             std::ifstream in(d / "sprites.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             text.replace(text.find("\"width\": 128"), 12, "\"width\": 256");
             std::ofstream(d / "sprites.json") << text;
         },
         "the sprite manifest says 256x128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string error = atlas_error(c.spoil);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(atlas_error([](const auto&) {}), "") << "the unspoilt atlas loads";
}

TEST(GameFont, TheInstalledFontIsFoundAndAMissingOneNamed) {
    const auto font = platform::sdl::find_game_font();
    EXPECT_EQ(font.filename(), "Andika-Regular.ttf");
    EXPECT_TRUE(std::filesystem::is_regular_file(font));

    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    platform::sdl::SdlRuntime sdl(false);
    const auto sprites = stage::SpriteCatalog::load(dir.path() / "sprites.json");
    // The atlas beside it is good, so only the font can make the canvas fail.
    const auto missing = dir.path() / "Nowhere-Regular.ttf";
    try {
        platform::sdl::OffscreenCanvas canvas(sprites, 16, 16, missing);
        ADD_FAILURE() << "a missing font must not load";
    } catch (const stage::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sdl_testing
