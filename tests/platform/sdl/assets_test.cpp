#include <gtest/gtest.h>

#include <SDL_image.h>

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

// A second density of the fixture atlas at 20 pixels a unit, listed by the main manifest. Its
// "red" is painted blue, so a picture tells which density drew it.
void add_density_20(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "20");
    platform::sdl::SurfacePtr page{SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_FillRect(page.get(), nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
    const SDL_Rect block{2, 2, 20, 20};
    SDL_FillRect(page.get(), &block, SDL_MapRGBA(page->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(page.get(), (folder / "20/atlas-0.png").string().c_str()), 0);
    std::ofstream(folder / "20/sprites.json") << R"({"pixels_per_unit": 20,
        "pages": [{"file": "atlas-0.png", "width": 32, "height": 32}],
        "sprites": {"red": {"page": 0, "rect": [2, 2, 20, 20], "size": [1, 1]}}})";
    std::ifstream in(folder / "sprites.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.insert(text.rfind('}'), R"(, "densities": [{"pixels_per_unit": 20, "manifest": "20/sprites.json"}])");
    std::ofstream(folder / "sprites.json") << text;
}

// One red sprite over the fixture atlas at 10 and 20 pixels a unit.
struct TwoDensities {
    TwoDensities() {
        write_fixture_atlas(dir.path());
        add_density_20(dir.path());
        dir.write("scenes/00-fixture.json", R"({"index": 0, "back": "none", "name": "Fixture",
            "objects": [{"name": "S", "sprite": "red"}]})");
        game = std::make_unique<platform::HeadlessGame>(
            stage::GameContent{dir.path() / "scenes", dir.path() / "sprites.json", {}, {}, 0});
    }
    testing_support::TempDir dir;
    platform::sdl::SdlRuntime sdl{false};
    std::unique_ptr<platform::HeadlessGame> game;
};

TEST(AtlasDensity, APictureDrawsFromTheSmallestDensityThatIsNotBlurred) {
    struct Case {
        int height;  // a tenth of it is the picture's pixels per world unit
        Rgba red_drawn_as;
        const char* why;
    };
    const Case cases[] = {
        {100, red, "10 a unit wanted: the 10 density"},
        {104, red, "10.4 a unit: enlarged by 4 %, nobody sees it"},
        {110, blue, "11 a unit: the 10 density would blur, the 20 one is sharp"},
        {400, blue, "40 a unit: the largest there is"},
    };
    const TwoDensities fixture;
    platform::HeadlessGame& game = *fixture.game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        platform::sdl::OffscreenCanvas canvas(game.stage().sprites(), c.height * 9 / 16, c.height,
                                              platform::sdl::find_game_font());
        canvas.draw(game.stage());
        EXPECT_EQ(canvas.pixel(canvas.width() / 2, canvas.height() / 2), c.red_drawn_as);
        EXPECT_EQ(canvas.renderer().atlas().density_count(), 2u);
    }
}

TEST(AtlasDensity, TheCanvasMovesToTheDensityItsViewNeeds) {
    const TwoDensities fixture;
    platform::HeadlessGame& game = *fixture.game;
    platform::sdl::OffscreenCanvas canvas(game.stage().sprites(), 90, 160, platform::sdl::find_game_font());
    platform::sdl::StageRenderer& renderer = canvas.renderer();
    EXPECT_EQ(renderer.atlas().pixels_per_unit(), 20) << "16 a unit";
    game.stage().camera().set_viewport(45, 80);
    renderer.draw(game.stage());  // 8 a unit, as a window made smaller
    EXPECT_EQ(renderer.atlas().pixels_per_unit(), 10);
    EXPECT_EQ(renderer.atlas().page_count(), 1u);
}

TEST(AtlasDensity, ABrokenPageOfAnotherDensityIsAStartupErrorToo) {
    const std::string error = atlas_error([](const std::filesystem::path& d) {
        add_density_20(d);
        std::ofstream(d / "20/atlas-0.png") << "not a png at all";
    });
    EXPECT_NE(error.find("20/atlas-0.png"), std::string::npos) << error;
}

TEST(GameFont, TheInstalledFontIsFoundAndAMissingOneNamed) {
    const auto font = platform::sdl::find_game_font();
    EXPECT_EQ(font.filename(), "Andika-Regular.ttf");
    EXPECT_TRUE(std::filesystem::is_regular_file(font));

    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    platform::sdl::SdlRuntime sdl(false);
    const auto sprites = stage::SpriteCatalog::load(dir.path() / "sprites.json");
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
