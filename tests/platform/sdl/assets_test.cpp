/*
 * Checks how atlas pages get from disk to the picture, using small atlases written into temporary
 * folders and drawn on an OffscreenCanvas whose pixels are read back. The tests go from faults
 * found when the canvas is made, through the choice between densities, to which pages are held,
 * let go or decoded beside the frames. Pages are painted in plain, distinct colours, so one pixel
 * tells which page or density was drawn. Files have to be complete before the game or canvas that
 * reads them is made; tests that change a file later do so on purpose.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <thread>

#include "atlas/atlas_bake.h"
#include "platform/sdl/font_file.h"
#include "render_fixture.h"
#include "stage/errors.h"

namespace sdl_testing {
namespace {

// Loads the fixture atlas after spoil() has had its way with the folder; returns the error text.
std::string atlas_error(const std::function<void(const std::filesystem::path&)>& spoil) {
    // The order matters: the folder is spoilt after the fixture is written and before anything
    // reads it. No frame is drawn, so an error returned from here was raised by making the canvas
    // alone.
    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    spoil(dir.path());
    platform::sdl::SdlRuntime sdl(false);
    // Outside the try block: a manifest that cannot be loaded ends the test with an exception and
    // is not returned as an atlas error.
    const auto sprites = stage::SpriteCatalog::load(dir.path() / "sprites.json");
    try {
        platform::sdl::OffscreenCanvas canvas(sprites, 16, 16, platform::sdl::find_game_font());
    } catch (const stage::ContentError& e) {
        return e.what();
    }
    return "";
}

// The fixture atlas with its page as the baker writes pages: lossless WebP.
void make_page_webp(const std::filesystem::path& folder) {
    // Works before any SdlRuntime exists, as in atlas_error, because loading and converting
    // surfaces needs no SDL video. A failed ASSERT leaves only this function; the caller goes on
    // with the folder as it then is.
    const platform::sdl::SurfacePtr png{IMG_Load((folder / "atlas-0.png").string().c_str())};
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, whatever layout the PNG
    // was loaded in.
    const platform::sdl::SurfacePtr rgba{SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    // The encoder gets the pixels as one unbroken run of w * h * 4 bytes, so rows with padding at
    // their end would shift every row after the first.
    ASSERT_EQ(rgba->pitch, rgba->w * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::vector<std::uint8_t> webp = sprinkle::tools::encode_atlas_page(
        rgba->w, rgba->h, std::span(pixels, static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4));
    // The stream is a temporary, closed at the end of this statement, so the page is complete on
    // disk before anyone measures or cuts it.
    std::ofstream(folder / "atlas-0.webp", std::ios::binary)
        .write(reinterpret_cast<const char*>(webp.data()), static_cast<std::streamsize>(webp.size()));
    std::filesystem::remove(folder / "atlas-0.png");
    std::ifstream in(folder / "sprites.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // 11 is the length of "atlas-0.png". If the manifest does not hold that name, find gives npos
    // and replace throws, so a changed fixture cannot go unnoticed.
    text.replace(text.find("atlas-0.png"), 11, "atlas-0.webp");
    std::ofstream(folder / "sprites.json") << text;
}

TEST(AtlasLoading, ABrokenPageIsAnErrorNamingTheFile) {
    struct Case {
        const char* why;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* says;
    };
    // Every case must be refused with a text that names the page or the sizes that disagree. The
    // PNG cut to 60 bytes keeps its signature and header chunk (8 + 25 = 33 bytes), so its size
    // can still be read but its picture cannot.
    const Case cases[] = {
        {"page missing", [](const auto& d) { std::filesystem::remove(d / "atlas-0.png"); }, "atlas-0.png"},
        {"not a picture", [](const auto& d) { std::ofstream(d / "atlas-0.png") << "not a png at all"; }, "atlas-0.png"},
        {"cut short",
         [](const auto& d) { std::filesystem::resize_file(d / "atlas-0.png", 60); }, "atlas-0.png"},
        {"a pipe with no writer",
         [](const auto& d) {
             // Opening a pipe for reading blocks until a writer comes. The loader has to look at
             // the kind of file first, or this case would hang instead of failing.
             std::filesystem::remove(d / "atlas-0.png");
             ASSERT_EQ(::mkfifo((d / "atlas-0.png").c_str(), 0600), 0);
         },
         "atlas-0.png: cannot read this atlas page: is a pipe, not a file"},
        {"endless zeros",
         [](const auto& d) {
             std::filesystem::remove(d / "atlas-0.png");
             // Reading to the end of this file would never finish. The kind that counts is that of
             // the link's target, not of the link.
             std::filesystem::create_symlink("/dev/zero", d / "atlas-0.png");
         },
         "atlas-0.png: cannot read this atlas page: is a device or a socket, not a file"},
        {"another size than the manifest says",
         [](const auto& d) {
             // The manifest is read whole before the same path is opened for writing below, since
             // opening it for writing empties it.
             std::ifstream in(d / "sprites.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             text.replace(text.find("\"width\": 128"), 12, "\"width\": 256");
             std::ofstream(d / "sprites.json") << text;
         },
         "the sprite manifest says 256x128"},
        {"a WebP page cut short",
         [](const auto& d) {
             make_page_webp(d);
             // One byte is enough: a WebP file states its own length in its RIFF header, so a
             // shorter file can be told without decoding it.
             std::filesystem::resize_file(d / "atlas-0.webp", std::filesystem::file_size(d / "atlas-0.webp") - 1);
         },
         "atlas-0.webp: cannot read this atlas page: cut short"},
        {"a WebP page of another size than the manifest says",
         [](const auto& d) {
             // The page becomes WebP first so that the size check is tried on the WebP path; the
             // expected text names atlas-0.webp.
             make_page_webp(d);
             std::ifstream in(d / "sprites.json");
             std::string text((std::istreambuf_iterator<char>(in)), {});
             text.replace(text.find("\"height\": 128"), 13, "\"height\": 64");
             std::ofstream(d / "sprites.json") << text;
         },
         "atlas-0.webp: the atlas page is 128x128, the sprite manifest says 128x64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string error = atlas_error(c.spoil);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The control for the table above: with nothing spoilt there is no error, so each error there
    // comes from its spoiling.
    EXPECT_EQ(atlas_error([](const auto&) {}), "") << "the unspoilt atlas loads";
    EXPECT_EQ(atlas_error(make_page_webp), "") << "the unspoilt atlas loads with a WebP page";
}

// The game ships its pages as WebP: a picture from them is the picture from the PNG, pixel for
// pixel, soft and see-through edges too.
TEST(AtlasLoading, AWebPPageDrawsAsThePngItWasMadeFrom) {
    // Turned by 30 degrees, scaled unevenly and set at fractions of a unit, the sprites have edges
    // that blend with what lies behind them, where a small difference in a page's colour or alpha
    // would show.
    const char* scene = R"({"index": 0, "back": "none", "name": "Fixture", "objects": [
        {"name": "Back", "sprite": "background"},
        {"name": "Half", "sprite": {"name": "half", "order": 1}, "position": [0.3, 0.2], "rotation": 30},
        {"name": "Foot", "sprite": {"name": "blue_foot", "order": 2}, "position": [-1.1, -0.7], "scale": [1.7, 1.3, 1]},
        {"name": "Ring", "sprite": {"name": "framed", "order": 3}, "position": [1.2, 1.9], "scale": [2.3, 2.3, 1]}]})";
    std::vector<std::vector<Rgba>> pictures;
    for (const bool webp : {false, true}) {
        RenderFixture f(scene, 180, 320);
        if (webp) {
            // The fixture has already loaded the PNG page, so it has to be reloaded after the
            // files change.
            make_page_webp(f.folder());
            f.reload();
        }
        f.draw();
        std::vector<Rgba> pixels;
        for (int y = 0; y < f.canvas().height(); ++y)
            for (int x = 0; x < f.canvas().width(); ++x) pixels.push_back(f.canvas().pixel(x, y));
        pictures.push_back(std::move(pixels));
    }
    // Guards the comparison below: two pictures in which nothing was drawn would be equal as well.
    EXPECT_EQ(std::count(pictures[0].begin(), pictures[0].end(), backdrop), 0) << "the background covers it all";
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

// A second density of the fixture atlas at 20 pixels a unit, listed by the main manifest. Its
// "red" is painted blue, so a picture tells which density drew it.
void add_density_20(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "20");
    platform::sdl::SurfacePtr page{SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_FillRect(page.get(), nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
    // The same rectangle as in the manifest below: 20 texels for a sprite 1 unit wide make 20
    // pixels a unit.
    const SDL_Rect block{2, 2, 20, 20};
    SDL_FillRect(page.get(), &block, SDL_MapRGBA(page->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(page.get(), (folder / "20/atlas-0.png").string().c_str()), 0);
    std::ofstream(folder / "20/sprites.json") << R"({"pixels_per_unit": 20,
        "pages": [{"file": "atlas-0.png", "width": 32, "height": 32}],
        "sprites": {"red": {"page": 0, "rect": [2, 2, 20, 20], "size": [1, 1]}}})";
    std::ifstream in(folder / "sprites.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The last closing brace ends the manifest's outermost object, so the text put before it
    // becomes one more key of that object.
    text.insert(text.rfind('}'), R"(, "densities": [{"pixels_per_unit": 20, "manifest": "20/sprites.json"}])");
    std::ofstream(folder / "sprites.json") << text;
}

// One red sprite over the fixture atlas at 10 and 20 pixels a unit.
struct TwoDensities {
    // dir and sdl are already built when this body runs. The game comes last because it reads the
    // files written here.
    TwoDensities() {
        write_fixture_atlas(dir.path());
        add_density_20(dir.path());
        dir.write("scenes/00-fixture.json", R"({"index": 0, "back": "none", "name": "Fixture",
            "objects": [{"name": "S", "sprite": "red"}]})");
        game = std::make_unique<platform::HeadlessGame>(
            stage::GameContent{dir.path() / "scenes", dir.path() / "sprites.json", {}, {}, 0});
    }
    // Members are destroyed from last to first: the game goes before the SDL runtime, and the
    // folder goes last.
    testing_support::TempDir dir;
    platform::sdl::SdlRuntime sdl{false};
    std::unique_ptr<platform::HeadlessGame> game;
};

TEST(AtlasDensity, APictureDrawsFromTheSmallestDensityThatIsNotBlurred) {
    // Red means the picture came from the density of 10, blue that it came from the density of 20.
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
        // The width follows as 9/16 of the height, rounded down: 100 gives 56 and 400 gives 225.
        // The sprite stands at the origin, so the centre pixel read below lies inside it at every
        // size.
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
    // 160 pixels for the 10 units of height make 16 a unit, more than the density of 10 can give
    // without blur.
    EXPECT_EQ(renderer.atlas().pixels_per_unit(), 20) << "16 a unit";
    // The camera is told of a smaller view while the canvas keeps its size, so the same renderer
    // has to change density between two frames.
    game.stage().camera().set_viewport(45, 80);
    renderer.draw(game.stage());  // 8 a unit, as a window made smaller
    EXPECT_EQ(renderer.atlas().pixels_per_unit(), 10);
    EXPECT_EQ(renderer.atlas().page_count(), 1u);
}

// With one density baked, a small picture draws from its pages halved at load: rectangles
// rounded out to whole texels, and a see-through texel lends its block none of its colour. A
// WebP page (as the game ships them) decodes straight to the half size, into the texture
// itself: the whole page is never held beside its half.
TEST(AtlasDensity, WithOneDensityBakedASmallPictureDrawsFromItsPagesHalved) {
    struct Case {
        bool webp;
        std::size_t decoded_beside;  // bytes of texels held beside the texture while it decoded
        const char* why;
    };
    // For the PNG, the 8x4 page at 4 bytes a texel (128) and its 4x2 half (32) are held at once:
    // 160 bytes.
    const Case cases[] = {
        {false, 8 * 4 * 4 + 4 * 2 * 4, "a PNG page is read whole, then halved"},
        {true, 0, "a WebP page decodes halved into the texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::TempDir dir;
        // An 8x4 page at 10 a unit: "dot", one opaque red texel in a see-through black 2x2 block;
        // "paper", a white 4x4 block under the whole play area.
        platform::sdl::SurfacePtr page{SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888)};
        SDL_FillRect(page.get(), nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
        const SDL_Rect dot{0, 0, 1, 1}, paper{4, 0, 4, 4};
        SDL_FillRect(page.get(), &dot, SDL_MapRGBA(page->format, 255, 0, 0, 255));
        SDL_FillRect(page.get(), &paper, SDL_MapRGBA(page->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(page.get(), (dir.path() / "atlas-0.png").string().c_str()), 0);
        // The paper's 5.625 by 10 units are the whole play area in the picture's 9:16 shape. Only
        // the rectangle of "odd" is looked at; no object draws it.
        dir.write("sprites.json", R"({"pixels_per_unit": 10, "pages": [{"file": "atlas-0.png", "width": 8, "height": 4}],
            "sprites": {"dot": {"page": 0, "rect": [0, 0, 2, 2], "size": [2, 2]},
                        "paper": {"page": 0, "rect": [4, 0, 4, 4], "size": [5.625, 10]},
                        "odd": {"page": 0, "rect": [3, 1, 3, 2], "size": [1, 1]}}})");
        // Has to follow the writing of sprites.json, because it changes the page name in that
        // file, and come before the game reads it.
        if (c.webp) make_page_webp(dir.path());
        dir.write("scenes/00-fixture.json", R"({"index": 0, "back": "none", "name": "Fixture", "objects": [
            {"name": "Paper", "sprite": "paper"}, {"name": "Dot", "sprite": {"name": "dot", "order": 1}}]})");
        platform::sdl::SdlRuntime sdl(false);
        platform::HeadlessGame game(stage::GameContent{dir.path() / "scenes", dir.path() / "sprites.json", {}, {}, 0});

        platform::sdl::OffscreenCanvas canvas(game.stage().sprites(), 27, 48, platform::sdl::find_game_font());  // 4.8 a unit
        canvas.draw(game.stage());
        const platform::sdl::Atlas& atlas = canvas.renderer().atlas();
        // One density is baked, yet two are counted: the baked one and its half at 5 a unit. The
        // picture wants 4.8, so the half is sharp enough.
        EXPECT_EQ(atlas.density_count(), 2u);
        EXPECT_EQ(atlas.pixels_per_unit(), 5);
        EXPECT_EQ(atlas.catalog().pages()[0].width, 4);
        EXPECT_EQ(atlas.catalog().pages()[0].height, 2);
        EXPECT_EQ(atlas.pages_held(), 1u);
        EXPECT_EQ(atlas.decoded_bytes_most(), c.decoded_beside);
        const stage::SpriteInfo& odd = *atlas.catalog().find("odd");
        // Across, texels 3 to 5 cover 1.5 to 3 of the half page, rounded out to 1 to 3: x 1, width
        // 2. Down, rows 1 and 2 cover 0.5 to 1.5, rounded out to 0 to 2: y 0, height 2.
        EXPECT_EQ((std::array{odd.x, odd.y, odd.w, odd.h}), (std::array{1, 0, 2, 2})) << "texels 3 to 5 of 8 lie in 1 and 2 of 4";
        // A quarter of red over white: pink, not the dark red of black averaged in.
        const Rgba centre = canvas.pixel(13, 24);
        // The halved texel is full red at a quarter of the opacity, so over white red stays 255
        // and green and blue become 255 * 3/4, about 191. With the black of the see-through texels
        // averaged in, red would be 64 at a quarter over white, about 207, and fail here.
        EXPECT_GE(centre.r, 250) << describe(centre);
        EXPECT_NEAR(centre.g, 191, 6) << describe(centre);
        EXPECT_NEAR(centre.b, 191, 6) << describe(centre);
        EXPECT_EQ(canvas.pixel(2, 2), white) << "the paper, halved";

        // 160 pixels high is 16 a unit, above the baked 10, so the half is of no use and the page
        // is read at full size.
        platform::sdl::OffscreenCanvas large(game.stage().sprites(), 90, 160, platform::sdl::find_game_font());
        EXPECT_EQ(large.renderer().atlas().pixels_per_unit(), 10) << "a larger picture reads the pages as baked";
        large.draw(game.stage());
        EXPECT_EQ(large.pixel(2, 2), white) << "the paper, as baked";
        // The PNG is still held once beside its texture, 8 * 4 * 4 = 128 bytes, but without the 32
        // of a half.
        EXPECT_EQ(large.renderer().atlas().decoded_bytes_most(), c.webp ? 0u : 8u * 4 * 4) << "nothing halved";
    }
}

TEST(AtlasDensity, ABrokenPageOfAnotherDensityIsAStartupErrorToo) {
    // A 16x16 canvas wants 1.6 pixels a unit and would not draw from the density of 20. Its broken
    // page must be reported all the same when the canvas is made.
    const std::string error = atlas_error([](const std::filesystem::path& d) {
        add_density_20(d);
        std::ofstream(d / "20/atlas-0.png") << "not a png at all";
    });
    EXPECT_NE(error.find("20/atlas-0.png"), std::string::npos) << error;
}

// Four one-colour pages at 10 pixels a unit, a sprite on each ("p0" red, "p1" green, "p2" blue,
// "p3" yellow), and a scene with an object of each, side by side.
struct FourPages {
    static constexpr Rgba colours[] = {red, green, blue, yellow};
    FourPages() {
        std::string pages, sprites, objects;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            platform::sdl::SurfacePtr page{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
            const Rgba c = colours[i];
            SDL_FillRect(page.get(), nullptr, SDL_MapRGBA(page->format, c.r, c.g, c.b, 255));
            // GoogleTest's ASSERT macros cannot be used in a constructor, so a page that fails to
            // save is recorded as a failure and the construction goes on.
            EXPECT_EQ(IMG_SavePNG(page.get(), (dir.path() / ("atlas-" + n + ".png")).string().c_str()), 0);
            const std::string comma = i ? ", " : "";
            pages += comma + R"({"file": "atlas-)" + n + R"(.png", "width": 16, "height": 16})";
            // The size of 1 unit decides how large the sprite is drawn, not its 16 texels at 10 a
            // unit. With the objects one unit apart, at -1.5, -0.5, 0.5 and 1.5, they touch but do
            // not overlap.
            sprites += comma + R"("p)" + n + R"(": {"page": )" + n + R"(, "rect": [0, 0, 16, 16], "size": [1, 1]})";
            objects += comma + R"({"name": "P)" + n + R"(", "sprite": "p)" + n + R"(", "position": [)" +
                       std::to_string(-1.5 + i) + ", 0]}";
        }
        dir.write("sprites.json", R"({"pixels_per_unit": 10, "pages": [)" + pages + R"(], "sprites": {)" + sprites + "}}");
        dir.write("scenes/00-fixture.json", R"({"index": 0, "back": "none", "name": "Fixture", "objects": [)" + objects + "]}");
        // A second scene that draws from the last page only.
        dir.write("scenes/01-fixture.json",
                  R"({"index": 1, "back": "none", "name": "Other", "objects": [{"name": "Q3", "sprite": "p3", "position": [0, 0]}]})");
        // Both scenes and the manifest must be on disk by now. The canvas follows because it takes
        // the sprite catalog from the game's stage.
        game = std::make_unique<platform::HeadlessGame>(
            stage::GameContent{dir.path() / "scenes", dir.path() / "sprites.json", {}, {}, 0});
        canvas = std::make_unique<platform::sdl::OffscreenCanvas>(game->stage().sprites(), 90, 160,
                                                                  platform::sdl::find_game_font());
    }
    // Shows only these objects.
    void only(std::initializer_list<int> shown) {
        // Sets all four objects on or off, so nothing is left over from the call before. The
        // objects P0 to P3 stand in the first scene only; call this before going on to the second.
        for (int i = 0; i < 4; ++i)
            game->stage().find_any("P" + std::to_string(i))->set_active(std::find(shown.begin(), shown.end(), i) != shown.end());
    }
    // Draws a frame with only these objects shown.
    void show(std::initializer_list<int> shown) {
        only(shown);
        canvas->draw(game->stage());
    }
    // What the picture shows where object i stands (16 pixels a unit, the origin at (45, 80)).
    Rgba at(int i) const { return canvas->pixel(45 + static_cast<int>((-1.5 + i) * 16), 80); }
    std::size_t held() { return canvas->renderer().atlas().pages_held(); }

    testing_support::TempDir dir;
    platform::sdl::SdlRuntime sdl{false};
    std::unique_ptr<platform::HeadlessGame> game;
    // Declared last and so destroyed first, while the game and the SDL runtime it was made with
    // still exist.
    std::unique_ptr<platform::sdl::OffscreenCanvas> canvas;
};

TEST(AtlasPages, APageIsHeldWhileFramesNeedItAndDrawnAgainWhenNeededAgain) {
    struct Step {
        std::initializer_list<int> shown;
        std::size_t held;
        const char* why;
    };
    // The steps build on each other, so their order matters. After the second, pages 1 to 3 are
    // needed and 0 is a spare; the third leaves three spares, so 0 goes and 3, 1 and 2 stay; the
    // fourth brings 0 back, keeps 3 as the newest spare and drops 1 or 2.
    const Step steps[] = {
        {{0}, 1, "only the first page is needed"},
        {{1, 2, 3}, 4, "the first page, no longer needed, is kept as a spare"},
        {{3}, 3, "two spares at most: the one needed longest ago goes"},
        {{0}, 3, "the first page comes back; one of the two needed longest ago goes"},
        {{0, 1, 2, 3}, 4, "all four"},
    };
    FourPages f;
    EXPECT_EQ(f.held(), 0u) << "nothing is decoded before a frame needs it";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        f.show(s.shown);
        EXPECT_EQ(f.held(), s.held);
        // Hidden objects are checked as well: a page kept as a spare must not leave its colour in
        // the picture.
        for (int i = 0; i < 4; ++i) {
            const bool shown = std::find(s.shown.begin(), s.shown.end(), i) != s.shown.end();
            EXPECT_EQ(f.at(i), shown ? FourPages::colours[i] : backdrop) << "object " << i;
        }
    }
}

// Spares serve what comes back within a scene; a new scene keeps only the pages it draws.
TEST(AtlasPages, ANewSceneLetsGoOfThePagesTheSceneBeforeDrew) {
    FourPages f;
    f.show({0, 1, 2});
    f.show({2});
    EXPECT_EQ(f.held(), 3u) << "two spares within the scene";
    f.game->stage().load_scene(1);
    f.game->step_frames(1);
    f.canvas->draw(f.game->stage());
    EXPECT_EQ(f.held(), 1u) << "the new scene's page only";
    // The second scene's one object stands at the origin, which is pixel (45, 80).
    EXPECT_EQ(f.canvas->pixel(45, 80), FourPages::colours[3]);
}

// A window's new pages decode on worker threads while its last picture stands: no frame waits
// for them, none draws without them, and pages a scene left before they came are let go.
TEST(AtlasPages, PagesNotHeldDecodeBesideTheFramesWhileTheLastPictureStands) {
    FourPages f;
    platform::sdl::StageRenderer& renderer = f.canvas->renderer();
    const platform::sdl::Atlas& atlas = renderer.atlas();
    renderer.keep_picture_while_pages_come(true);
    // This test calls the renderer itself and not canvas.draw, so it gives the camera the
    // picture's size here.
    f.game->stage().camera().set_viewport(f.canvas->width(), f.canvas->height());
    // Frames until one draws (each frame takes in what has been decoded since the one before).
    const auto frames_until_drawn = [&] {
        // Bounded so that a page that never arrives fails the test after some ten seconds of
        // waiting instead of hanging it.
        for (int frame = 0; frame < 10000; ++frame) {
            if (renderer.draw_if_changed(f.game->stage())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    // Changes what is shown without drawing, so that the next draw_if_changed is the first to ask
    // for the page.
    f.only({0});
    // There is no earlier picture to leave standing, so this one call must decode its page and
    // draw at once, even in this mode.
    ASSERT_TRUE(renderer.draw_if_changed(f.game->stage())) << "the first picture waits for its pages";
    EXPECT_EQ(f.at(0), red);

    f.only({1});
    EXPECT_FALSE(renderer.draw_if_changed(f.game->stage())) << "the frame does not wait for the page";
    EXPECT_EQ(atlas.pages_coming(), 1u);
    EXPECT_EQ(f.at(0), red) << "the last picture stands";
    EXPECT_EQ(f.at(1), backdrop);
    ASSERT_TRUE(frames_until_drawn());
    EXPECT_EQ(f.at(0), backdrop);
    EXPECT_EQ(f.at(1), green) << "drawn once its page came";

    // The child goes on to another scene before the page of this one comes.
    f.only({2});
    // This frame asks for page 2 and is not drawn; the scene is left while that page may still be
    // decoding.
    EXPECT_FALSE(renderer.draw_if_changed(f.game->stage()));
    f.game->stage().load_scene(1);
    f.game->step_frames(1);
    ASSERT_TRUE(frames_until_drawn());
    EXPECT_EQ(f.canvas->pixel(45, 80), FourPages::colours[3]);
    // The new scene may be drawn before the abandoned page arrives. Frames go on until nothing is
    // coming, because it is the frames that take in decoded pages, and only then does the number
    // held mean anything.
    for (int frame = 0; frame < 10000 && atlas.pages_coming() > 0; ++frame) {
        renderer.draw_if_changed(f.game->stage());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    renderer.draw_if_changed(f.game->stage());
    EXPECT_EQ(atlas.pages_coming(), 0u);
    EXPECT_EQ(atlas.pages_held(), 1u) << "the new scene's page only, not the one the scene before was waiting for";
}

TEST(AtlasPages, APageWholeOnDiskThatCannotBeDecodedIsAnErrorNamingItWhenFirstNeeded) {
    FourPages f;
    // Spoil the picture data of the second page, leaving its chunks whole.
    const auto file = f.dir.path() / "atlas-1.png";
    std::string bytes;
    {
        // The inner block closes the file before it is opened again for writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // The 4 letters of the chunk's type are skipped and the first 8 bytes after them inverted.
    // Length and type stay as they were, so the file can still be walked chunk by chunk while the
    // compressed data no longer makes sense.
    for (std::size_t i = data + 4; i < data + 12; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    std::ofstream(file, std::ios::binary) << bytes;

    // A damaged page must not disturb frames that do not need it; only the frame that shows object
    // 1 may throw.
    f.show({0});
    EXPECT_EQ(f.at(0), red) << "the other pages still draw";
    try {
        f.show({1});
        ADD_FAILURE() << "a page that cannot be decoded must not draw";
    } catch (const stage::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("atlas-1.png"), std::string::npos) << e.what();
    }
}

TEST(GameFont, TheInstalledFontIsFoundAndAMissingOneNamed) {
    const auto font = platform::sdl::find_game_font();
    EXPECT_EQ(font.filename(), "Andika-Regular.ttf");
    EXPECT_TRUE(std::filesystem::is_regular_file(font));

    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    platform::sdl::SdlRuntime sdl(false);
    const auto sprites = stage::SpriteCatalog::load(dir.path() / "sprites.json");
    // The atlas in this folder is good, so the font is the one thing that can fail, and the error
    // must hold its full path.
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
