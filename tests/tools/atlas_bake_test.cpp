/*
 * Bakes folders of SVG art into atlas pages and checks the outcome from outside: the JSON
 * manifest, the decoded WebP pixels, the files left on disk and the text of the errors. Most tests
 * write small SVGs into a temporary folder, run a bake and read rectangles, sizes and page numbers
 * back out of the manifest; the failure tests catch the ToolError and search its message. The art
 * is sized in SVG pixels so that it comes to known pixel counts at one shared density, and a page
 * limit of 64 pixels forces the packing cases.
 */
#include "atlas/atlas_bake.h"

#include <gtest/gtest.h>
#include <webp/decode.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "atlas/svg_sprite.h"
#include "common/atomic_file.h"
#include "temp_folder.h"

namespace sprinkle::tools {
namespace {

using testing::fixture;
using testing::read_file;
using testing::TempFolder;

// A world unit is 100 SVG pixels, so a baked length is the SVG length divided by 5: 60 gives 12,
// 250 gives 50. The expected rectangles and page counts below are worked out from this value and
// have to be redone if it changes.
constexpr int test_pixels_per_unit = 20;  // 100 SVG px -> 20 pixels, small and exact

// A decoded page: RGBA bytes, four to a pixel, the rows following each other without a gap.
struct PageImage {
    int width = 0;
    int height = 0;
    // The buffer comes from libwebp's allocator, so it has to go back through WebPFree and not
    // through delete.
    std::unique_ptr<std::uint8_t, void (*)(void*)> pixels{nullptr, WebPFree};

    // The caller keeps x and y inside the page and checks that the decode worked. The byte offset
    // is (y * width + x) * 4: on a page 104 wide, pixel (3, 2) starts at byte 844. The cast makes
    // the whole product size_t.
    std::array<int, 4> at(int x, int y) const {
        const std::uint8_t* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// The decoder fills in width and height and returns null when it cannot read the bytes. ASSERT
// macros need a function returning void, so a failed decode is recorded here with EXPECT and the
// page is returned without pixels.
PageImage load_page(const std::filesystem::path& file) {
    PageImage page;
    const std::string bytes = read_file(file);
    page.pixels.reset(WebPDecodeRGBA(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &page.width,
                                     &page.height));
    EXPECT_NE(page.pixels, nullptr) << file;
    return page;
}

// Bakes with no extra densities and no scenes list (the two empty braces), then parses the
// manifest from disk, so a test sees what a reader of the folder would. A ToolError is not caught
// here, which the test of a failed bake relies on.
nlohmann::json bake(const std::filesystem::path& art, const std::filesystem::path& out, int max_page = 2048) {
    bake_atlas(AtlasBakeOptions{art, out, test_pixels_per_unit, max_page, {}, {}});
    return nlohmann::json::parse(read_file(out / "sprites.json"));
}

// Turns the expected ToolError into its message. A bake that succeeds is recorded as a failure of
// the calling test; an exception of another type passes through and fails the test as well.
std::string bake_error(const AtlasBakeOptions& options) {
    try {
        bake_atlas(options);
    } catch (const ToolError& e) {
        return e.what();
    }
    ADD_FAILURE() << "the bake did not fail";
    return "";
}

// The rectangle covers the whole canvas, so each pixel is opaque when the side bakes to a whole
// number of pixels, as multiples of 5 do.
std::string square_svg(int px) {
    const std::string n = std::to_string(px);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\"><rect width=\"" + n +
           "\" height=\"" + n + "\" fill=\"#336699\"/></svg>";
}

// The fixture has one sprite straight in the art folder and one in a subfolder, and each of the
// two folders gets a page.
TEST(AtlasBake, ManifestGivesWorldSizePivotAndPixelRect) {
    TempFolder out;
    const nlohmann::json manifest = bake(fixture("art/two_sprites"), out.path());

    EXPECT_EQ(manifest["pixels_per_unit"], test_pixels_per_unit);
    ASSERT_EQ(manifest["pages"].size(), 2u) << "the sprites straight in the art folder, and the buttons folder's";
    EXPECT_EQ(manifest["pages"][0]["file"], "atlas-0.webp");
    EXPECT_EQ(manifest["pages"][1]["file"], "atlas-1.webp");
    ASSERT_EQ(manifest["sprites"].size(), 2u);

    const nlohmann::json& red = manifest["sprites"]["Red Half"];
    // Size is in world units, the rectangle in pixels without its padding: 1.0 x 0.5 units at 20
    // pixels a unit is 20 x 10.
    EXPECT_EQ(red["size"], nlohmann::json({1.0, 0.5}));
    EXPECT_EQ(red["pivot"], nlohmann::json({0.25, 0.0}));
    EXPECT_EQ(red["rect"][2], 20);
    EXPECT_EQ(red["rect"][3], 10);

    const nlohmann::json& button = manifest["sprites"]["Play_Button"];  // found in a subfolder
    // The same sum for the second sprite: 0.8 x 20 = 16 and 1.2 x 20 = 24.
    EXPECT_EQ(button["size"], nlohmann::json({0.8, 1.2}));
    EXPECT_EQ(button["pivot"], nlohmann::json({0.5, 0.5}));
    EXPECT_EQ(button["rect"][2], 16);
    EXPECT_EQ(button["rect"][3], 24);
}

TEST(AtlasBake, PagePixelsAreStraightAlphaWithExtrudedEdgesAndClearPadding) {
    TempFolder out;
    const nlohmann::json manifest = bake(fixture("art/two_sprites"), out.path());
    // Follows a sprite's page index to the page entry and on to its file, and checks that the
    // decoded image is as large as the manifest says before a test uses manifest coordinates on
    // it.
    const auto page_of = [&](const char* sprite) {
        const auto& entry = manifest["pages"][manifest["sprites"][sprite]["page"].get<std::size_t>()];
        PageImage page = load_page(out.path() / entry["file"].get<std::string>());
        EXPECT_EQ(page.width, entry["width"]) << sprite;
        EXPECT_EQ(page.height, entry["height"]) << sprite;
        return page;
    };
    const PageImage page = page_of("Red Half");

    const auto& r = manifest["sprites"]["Red Half"]["rect"];
    const int x = r[0], y = r[1], w = r[2], h = r[3];
    // The middle of the sprite is pure red at half opacity, which straight alpha stores as 255, 0,
    // 0, 128. Colour still multiplied by its alpha would read about 128 in the red byte. The alpha
    // may be off by one, because half of 255 is not a whole number.
    const std::array<int, 4> red = page.at(x + w / 2, y + h / 2);
    EXPECT_EQ(red[0], 255) << "premultiplied red left in the page";
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    EXPECT_NEAR(red[3], 128, 1);

    // The pixel just outside the rectangle repeats the nearest edge pixel, diagonally at a corner.
    // Filtered sampling at the sprite's border then blends with the sprite's own colour and not
    // with clear black, which would show as a dark fringe.
    EXPECT_EQ(page.at(x - 1, y + h / 2), page.at(x, y + h / 2)) << "left edge not extruded";
    EXPECT_EQ(page.at(x + w, y + h - 1), page.at(x + w - 1, y + h - 1)) << "right edge not extruded";
    EXPECT_EQ(page.at(x - 1, y - 1), page.at(x, y)) << "corner not extruded";
    // The padding is two pixels wide: the inner one holds the extruded copy, the outer one stays
    // clear.
    EXPECT_EQ(page.at(x - 2, y + h / 2)[3], 0) << "no clear pixel between sprites";

    const auto& b = manifest["sprites"]["Play_Button"]["rect"];
    const PageImage buttons = page_of("Play_Button");
    // The button is 16 x 24 pixels, so (8, 12) from its corner is the middle, opaque blue.
    EXPECT_EQ(buttons.at(int(b[0]) + 8, int(b[1]) + 12), (std::array<int, 4>{0, 0, 255, 255}));
    // All four bytes have to be zero here, the colour as well as the alpha.
    EXPECT_EQ(buttons.at(b[0], b[1]), (std::array<int, 4>{0, 0, 0, 0})) << "transparent corner of the circle";
}

// A padded square is 16 pixels, so a 64-pixel page takes four rows of four. Twenty squares
// therefore fill one page and leave four for a second.
TEST(AtlasBake, FillsAsManyPagesAsNeededWithoutOverlap) {
    TempFolder art("art");
    TempFolder out("out");
    for (int i = 0; i < 20; ++i) {
        art.write("Square " + std::to_string(i) + ".svg", square_svg(60));  // 12 px, 16 with padding
    }
    const nlohmann::json manifest = bake(art.path(), out.path(), 64);  // 16 per page

    ASSERT_EQ(manifest["pages"].size(), 2u);
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_TRUE(std::filesystem::exists(out.path() / manifest["pages"][p]["file"].get<std::string>()));
        EXPECT_LE(manifest["pages"][p]["width"], 64);
    }
    std::vector<std::array<int, 5>> placed;  // page, x, y, w, h
    for (const auto& [name, sprite] : manifest["sprites"].items()) {
        const auto& r = sprite["rect"];
        const std::array<int, 5> rect{sprite["page"], r[0], r[1], r[2], r[3]};
        const auto& page = manifest["pages"][static_cast<std::size_t>(rect[0])];
        // Padding is also kept towards the page's border, on the left and top here and on the
        // right and bottom below.
        EXPECT_GE(rect[1], atlas_padding) << name;
        EXPECT_GE(rect[2], atlas_padding) << name;
        EXPECT_LE(rect[1] + rect[3] + atlas_padding, page["width"]) << name;
        EXPECT_LE(rect[2] + rect[4] + atlas_padding, page["height"]) << name;
        // Each new sprite is compared with those placed before it, so each pair is looked at once.
        // Two sprites are apart if they lie on different pages or if, along one axis, the gap
        // between them holds the padding of both. Squares of 12 at x = 2 and x = 18 pass exactly,
        // as 2 + 12 + 4 = 18.
        for (const auto& other : placed) {
            const bool apart = other[0] != rect[0] || rect[1] + rect[3] + 2 * atlas_padding <= other[1] ||
                               other[1] + other[3] + 2 * atlas_padding <= rect[1] ||
                               rect[2] + rect[4] + 2 * atlas_padding <= other[2] ||
                               other[2] + other[4] + 2 * atlas_padding <= rect[2];
            EXPECT_TRUE(apart) << name << " overlaps another sprite or its padding";
        }
        placed.push_back(rect);
    }
    // Guards against a manifest with sprites missing, which the loop above would not notice.
    EXPECT_EQ(placed.size(), 20u);
}

// Only the pixel count may give way when a sprite exceeds the page; the world size follows from
// the SVG and stays at 400 / 100 = 4 units.
TEST(AtlasBake, SpriteTooBigForAPageIsBakedSmallerKeepingItsWorldSize) {
    TempFolder art("art");
    TempFolder out("out");
    art.write("Wide Background.svg", square_svg(400));  // 80 px at full resolution; a 64 px page holds 60
    const nlohmann::json manifest = bake(art.path(), out.path(), 64);
    const nlohmann::json& sprite = manifest["sprites"]["Wide Background"];
    EXPECT_EQ(sprite["size"], nlohmann::json({4.0, 4.0}));
    EXPECT_EQ(sprite["rect"][2], 60);
    EXPECT_EQ(sprite["rect"][3], 60);
    // 60 pixels over 4 units is 15 pixels a unit, three quarters of the 20 asked for. The sprite
    // carries this density itself, since the one at the top of the manifest does not hold for it.
    EXPECT_DOUBLE_EQ(sprite["pixels_per_unit"].get<double>(), 15.0);
}

TEST(AtlasBake, AnExtraDensityGetsAFolderOfItsOwnWithTheSameWorldSizes) {
    TempFolder out;
    // The fields are, in order: art folder, output folder, density, page limit, extra densities,
    // scenes list. The extra density here is 20 / 2 = 10.
    AtlasBakeOptions options{fixture("art/two_sprites"), out.path(), test_pixels_per_unit, 64, {test_pixels_per_unit / 2}, {}};
    bake_atlas(options);
    const nlohmann::json main = nlohmann::json::parse(read_file(out.path() / "sprites.json"));
    // The main manifest points to the other one by a path relative to its own folder, and the
    // folder is named after the density.
    ASSERT_EQ(main["densities"], nlohmann::json::parse(R"([{"pixels_per_unit": 10, "manifest": "10/sprites.json"}])"));
    const nlohmann::json half = nlohmann::json::parse(read_file(out.path() / "10/sprites.json"));
    EXPECT_EQ(half["pixels_per_unit"], 10);
    // Only the main manifest lists densities; the one in the subfolder describes itself alone.
    EXPECT_FALSE(half.contains("densities"));
    ASSERT_EQ(half["sprites"].size(), main["sprites"].size());
    for (const auto& [name, sprite] : main["sprites"].items()) {
        SCOPED_TRACE(name);
        const nlohmann::json& small = half["sprites"][name];
        EXPECT_EQ(small["size"], sprite["size"]);
        EXPECT_EQ(small["pivot"], sprite["pivot"]);
        // World sizes and pivots have to match exactly, while pixel sizes are rounded at each
        // density and may differ by one from the integer half. Here 20 x 10 should become about 10
        // x 5.
        EXPECT_NEAR(small["rect"][2].get<int>(), sprite["rect"][2].get<int>() / 2, 1);
        EXPECT_NEAR(small["rect"][3].get<int>(), sprite["rect"][3].get<int>() / 2, 1);
    }
    const PageImage page = load_page(out.path() / "10/atlas-0.webp");
    EXPECT_EQ(page.width, half["pages"][0]["width"]);
    // The limit of 64 pixels applies at the main density; at half of it the limit is 32.
    EXPECT_LE(page.width, 32) << "pages shrink with the density";
}

// Covers the manifest's two marks: "opaque" for a sprite without a see-through pixel, and
// "opaque_inside" for one whose see-through pixels lie in a thin border, given as the border's
// width in pixels.
TEST(AtlasBake, ASpriteWithoutASeeThroughPixelIsMarkedOpaqueAndOneWithASoftEdgeOpaqueInside) {
    TempFolder art("art");
    TempFolder out("out");
    // Bakes to 20 x 20 pixels, each fully covered.
    art.write("Block.svg", square_svg(100));
    art.write("Ring.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\"><circle cx=\"200\" "
                          "cy=\"200\" r=\"200\" fill=\"#336699\"/></svg>");  // 80 px: clear corners 11 px deep
    // An opacity of 0.99 puts the alpha at about 252 out of 255 in every pixel, so not even the
    // middle counts as opaque.
    art.write("Faint.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"100\" "
                           "height=\"100\" fill=\"#336699\" opacity=\"0.99\"/></svg>");
    // The inset of 2.5 SVG pixels is half a baked pixel, so the outermost row and column on each
    // side are only partly covered while everything further in is opaque.
    art.write("Soft Edge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect x=\"2.5\" "
                               "y=\"2.5\" width=\"95\" height=\"95\" fill=\"#336699\"/></svg>");  // half a pixel in
    const nlohmann::json manifest = bake(art.path(), out.path());
    // A mark that does not hold is left out of the manifest, not written as false or 0. So the
    // positive checks give value a default for a missing key, and the negative ones ask whether
    // the key is there at all.
    EXPECT_EQ(manifest["sprites"]["Block"].value("opaque", false), true);
    EXPECT_FALSE(manifest["sprites"]["Block"].contains("opaque_inside"));
    EXPECT_EQ(manifest["sprites"]["Soft Edge"].value("opaque_inside", 0), 1) << "a one-pixel soft edge";
    EXPECT_FALSE(manifest["sprites"]["Soft Edge"].contains("opaque"));
    for (const char* name : {"Ring", "Faint"}) {
        SCOPED_TRACE(name);  // clear corners deep inside; every pixel a little see-through
        EXPECT_FALSE(manifest["sprites"][name].contains("opaque"));
        EXPECT_FALSE(manifest["sprites"][name].contains("opaque_inside"));
    }
}

// A block of the shared colour, `w` x `h` pixels at the test density.
std::string block_svg(int w, int h) {
    // Turns pixels back into SVG lengths. With the density of 20 this is 5 * w, so 60 pixels are
    // written as 300 and the integer division drops nothing.
    const std::string sw = std::to_string(w * 100 / test_pixels_per_unit), sh = std::to_string(h * 100 / test_pixels_per_unit);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sw + "\" height=\"" + sh + "\"><rect width=\"" + sw +
           "\" height=\"" + sh + "\" fill=\"#336699\"/></svg>";
}

TEST(AtlasBake, TheSpritesOfOneFolderShareTheirPages) {
    TempFolder art("art");
    TempFolder out("out");
    // On 64-pixel pages, by height alone "Apple" (64x36 with its padding) would go first and
    // one of the loaves beside it (64x28 each); folder by folder both loaves fill the first page,
    // and the apple, which would fit beside a small loaf, has a page of its own.
    art.write("bakery/Bread1.svg", block_svg(60, 24));
    art.write("bakery/Bread2.svg", block_svg(60, 24));
    art.write("orchard/Apple.svg", block_svg(60, 32));
    const nlohmann::json manifest = bake(art.path(), out.path(), 64);

    ASSERT_EQ(manifest["pages"].size(), 2u);
    // The padded loaves stack to 28 + 28 = 56 of the page's 64 rows.
    EXPECT_EQ(manifest["sprites"]["Bread1"]["page"], manifest["sprites"]["Bread2"]["page"]);
    EXPECT_NE(manifest["sprites"]["Apple"]["page"], manifest["sprites"]["Bread1"]["page"]);

    // Replaces the second loaf and bakes into the same output folder again. The bakery now takes
    // 28 + 24 = 52 rows. The apple with Bread1 alone would fill a page exactly, 36 + 28 = 64, so
    // finding them on different pages shows that folders are kept apart even where mixing them
    // would fit.
    art.write("bakery/Bread2.svg", block_svg(20, 20));
    const nlohmann::json small = bake(art.path(), out.path(), 64);
    ASSERT_EQ(small["pages"].size(), 2u);
    EXPECT_NE(small["sprites"]["Apple"]["page"], small["sprites"]["Bread1"]["page"]);
}

TEST(AtlasBake, WithTheScenesListTheSpritesDrawnByTheSameScenesShareTheirPages) {
    TempFolder art("art");
    TempFolder out("out");
    // By folder the two loaves would share a page; the list says another scene draws each, and
    // the menu draws the apple beside the first loaf's scene.
    art.write("bakery/Bread1.svg", block_svg(40, 24));
    art.write("bakery/Bread2.svg", block_svg(40, 24));
    art.write("bakery/Crumb.svg", block_svg(30, 30));  // no scene names it: drawn where its folder is
    art.write("orchard/Apple.svg", block_svg(40, 32));
    // Scene 1's script switches its loaf to one with a crust; scene 2 draws that one from the
    // start, so it is not only picked and goes with neither.
    art.write("bakery/Crust1.svg", block_svg(20, 20));
    art.write("bakery/Crust2.svg", block_svg(20, 20));
    // Scene 0 stands last in the list, yet its sprite has to come out on page 0: page order
    // follows the scene numbers, with "every_scene" ahead of them, and not the order of the
    // entries. "picked" names sprites that also stand in the same scene's "sprites".
    const std::filesystem::path users = out.write(
        "users.json", R"({"every_scene": ["Apple"],
                          "scenes": [{"index": 1, "sprites": ["Bread1", "Crust1", "Crust2"], "picked": ["Crust1", "Crust2"]},
                                     {"index": 2, "sprites": ["Bread2", "Crust2"]},
                                     {"index": 0, "sprites": ["Apple"]}]})");
    // Bakes into a subfolder, so the scenes list lies outside the folder the bake writes to.
    bake_atlas(AtlasBakeOptions{art.path(), out.path() / "baked", test_pixels_per_unit, 64, {}, users});
    const nlohmann::json manifest = nlohmann::json::parse(read_file(out.path() / "baked/sprites.json"));
    const auto page = [&](const char* sprite) { return manifest["sprites"][sprite]["page"].get<int>(); };
    // Six sprites with six different sets of users: scene 1, scene 2, both for the crumb, every
    // scene and scene 0 for the apple, picked by scene 1, and picked by scene 1 but drawn by scene
    // 2. No two may share a page.
    ASSERT_EQ(manifest["pages"].size(), 6u);
    EXPECT_NE(page("Crust1"), page("Bread1")) << "what the script picks apart from what the scene shows";
    EXPECT_NE(page("Crust2"), page("Crust1"));
    EXPECT_NE(page("Crust2"), page("Bread2"));
    EXPECT_NE(page("Bread1"), page("Bread2"));
    EXPECT_NE(page("Apple"), page("Bread1"));
    EXPECT_NE(page("Crumb"), page("Bread1")) << "drawn by both loaves' scenes, so on a page of its own";
    EXPECT_NE(page("Crumb"), page("Bread2"));
    EXPECT_EQ(page("Apple"), 0) << "the menu's and the overlays' pages first";
}

// Each message has to name the list file and also the part of it that is wrong.
TEST(AtlasBake, AScenesListThatIsNotOneOrIsOlderThanTheArtIsNamed) {
    TempFolder art("art");
    TempFolder out("out");
    art.write("Bread.svg", block_svg(20, 20));
    struct Case {
        const char* text;
        std::string mentions;
    };
    // One thing is wrong in each text: JSON cut short, no list of scenes, a scene without an
    // index, a negative index, sprites that are not a list, a name that is not a string, a sprite
    // the art folder lacks, and a picked sprite missing from its scene's own sprites. The cases
    // for scenes 3 and 4 also ask for the scene's number.
    const Case cases[] = {
        {"{\"scenes\": [", "not valid JSON"},
        {"{\"every_scene\": []}", "\"scenes\""},
        {"{\"scenes\": [{\"sprites\": [\"Bread\"]}]}", "\"index\""},
        {"{\"scenes\": [{\"index\": -1, \"sprites\": []}]}", "\"index\""},
        {"{\"scenes\": [{\"index\": 3, \"sprites\": \"Bread\"}]}", "scene 3"},
        {"{\"scenes\": [], \"every_scene\": [7]}", "\"every_scene\""},
        {"{\"scenes\": [{\"index\": 0, \"sprites\": [\"Bread\", \"Cake\"]}]}", "\"Cake\""},
        {"{\"scenes\": [{\"index\": 4, \"sprites\": [], \"picked\": [\"Bread\"]}]}", "scene 4 picks the sprite \"Bread\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::filesystem::path users = out.write("users.json", c.text);
        const std::string error =
            bake_error(AtlasBakeOptions{art.path(), out.path() / "baked", test_pixels_per_unit, 64, {}, users});
        EXPECT_NE(error.find(users.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // A refused list has to stop the bake before a manifest exists. The cases share the output
        // folder, so one manifest written by mistake would also fail the cases after it.
        EXPECT_FALSE(std::filesystem::exists(out.path() / "baked/sprites.json"));
    }
}

TEST(AtlasBake, EverySpriteStartsOnAnEvenPixelSoThePagesHalveIntoWholeTexels) {
    TempFolder art("art");
    TempFolder out("out");
    // The widths run over the odd numbers from 3 to 25 and stay odd with 4 pixels of padding.
    // Packed edge to edge, a sprite after the 3-pixel one would start at 7 + 2 = 9, so even starts
    // need deliberate rounding.
    for (int i = 0; i < 12; ++i) art.write("Odd " + std::to_string(i) + ".svg", block_svg(3 + 2 * i, 5 + i));
    const nlohmann::json manifest = bake(art.path(), out.path(), 64);
    ASSERT_GT(manifest["pages"].size(), 1u) << "more sprites than one page holds";
    for (const auto& [name, sprite] : manifest["sprites"].items()) {
        EXPECT_EQ(sprite["rect"][0].get<int>() % 2, 0) << name;
        EXPECT_EQ(sprite["rect"][1].get<int>() % 2, 0) << name;
    }
}

TEST(AtlasBake, APageEndsJustPastItsLastSprite) {
    TempFolder art("art");
    TempFolder out("out");
    art.write("Wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"100\"><rect width=\"500\" "
                          "height=\"100\" fill=\"#336699\"/></svg>");  // 100x20 px, 104x24 with padding
    const nlohmann::json manifest = bake(art.path(), out.path(), 2048);
    EXPECT_EQ(manifest["pages"][0]["width"], 104) << "not the next power of two, 128";
    EXPECT_EQ(manifest["pages"][0]["height"], 24);
}

TEST(AtlasBake, FewerPagesThanLastTimeRemovesTheStaleOnes) {
    TempFolder art("art");
    TempFolder out("out");
    for (int i = 0; i < 3; ++i) {
        // A padded sprite takes 54 of the 64 pixels, so no two fit on a page and three sprites
        // make pages 0 to 2.
        art.write("Big " + std::to_string(i) + ".svg", square_svg(250));  // 50 px: one per 64 px page
    }
    bake(art.path(), out.path(), 64);
    ASSERT_TRUE(std::filesystem::exists(out.path() / "atlas-2.webp"));
    // One file has a page's name with another extension, the other merely begins like a page. The
    // clean-up has to remove the first, although the new bake writes an atlas-0 of its own in
    // WebP, and must leave the second.
    out.write("atlas-0.png", "a page in the format of older bakes");
    out.write("atlas-notes.png", "not a page");

    // With one sprite left the next bake writes atlas-0 only, so pages 1 and 2 are leftovers of
    // the first bake.
    std::filesystem::remove(art.path() / "Big 2.svg");
    std::filesystem::remove(art.path() / "Big 1.svg");
    const nlohmann::json manifest = bake(art.path(), out.path(), 64);
    EXPECT_EQ(manifest["pages"].size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(out.path() / "atlas-0.webp"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "atlas-1.webp"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "atlas-2.webp"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "atlas-0.png"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "atlas-notes.png"));
}

// The output folder does not exist yet, so the bake has to create it even with nothing to draw.
TEST(AtlasBake, EmptyArtFolderGivesAValidEmptyManifest) {
    TempFolder art("art");
    TempFolder out("out");
    const nlohmann::json manifest = bake(art.path(), out.path() / "not yet there");
    // An empty array and an empty object, not null: nlohmann treats these as different values, and
    // a reader can loop over both without a special case.
    EXPECT_EQ(manifest["pages"], nlohmann::json::array());
    EXPECT_EQ(manifest["sprites"], nlohmann::json::object());
}

TEST(AtlasBake, ErrorsNameTheFilesAtFault) {
    TempFolder too_big("art");
    too_big.write("Huge Cake.svg", square_svg(1000));  // 200 px: not even at half resolution on a 64 px page
    TempFolder out("out");
    struct Case {
        std::filesystem::path art;
        std::vector<std::string> mentions;
        const char* why;
    };
    // Sprites are keyed by name alone in the manifest, so two files called Star.svg in different
    // subfolders claim the same key and the message has to give both paths. The oversized cake is
    // 100 pixels at half resolution against the 60 a page holds, whereas the 80-pixel background
    // in an earlier test gets by at three quarters.
    const Case cases[] = {
        {fixture("art/duplicate"),
         {"\"Star\"", (fixture("art/duplicate/fridge") / "Star.svg").string(),
          (fixture("art/duplicate/menu") / "Star.svg").string()},
         "duplicate sprite name in two subfolders"},
        {fixture("art/malformed"), {(fixture("art/malformed") / "Broken.svg").string(), "librsvg"}, "malformed SVG"},
        {too_big.path(), {"Huge Cake.svg", "larger than"}, "sprite larger than a page even at half resolution"},
        {fixture("art/no such folder"), {"no such folder", "does not exist"}, "missing art folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string error = bake_error(AtlasBakeOptions{c.art, out.path(), test_pixels_per_unit, 64, {}, {}});
        for (const std::string& text : c.mentions) {
            EXPECT_NE(error.find(text), std::string::npos) << error;
        }
    }
}

TEST(AtlasBake, FailedBakeLeavesThePreviousManifestIntact) {
    TempFolder out;
    bake(fixture("art/two_sprites"), out.path());
    const std::string before = read_file(out.path() / "sprites.json");

    // The throw comes from the bake itself, before the helper gets to read a manifest.
    EXPECT_THROW(bake(fixture("art/malformed"), out.path()), ToolError);
    // Compares the text as a whole, so a manifest rewritten with other content is caught as well
    // as one cut short or deleted.
    EXPECT_EQ(read_file(out.path() / "sprites.json"), before);
    for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left a temp file: " << entry.path();
    }
}

// Calls the renderer directly, since a bake is given a folder and could not be handed a file that
// is not there. The three inputs are a missing file, a directory with a sprite's name and a pivot
// that is a word; each error has to contain the full path.
TEST(SvgSprite, UnreadableFilesAreNamed) {
    TempFolder art;
    const std::filesystem::path missing = art.path() / "Gone.svg";
    std::filesystem::create_directory(art.path() / "Folder.svg");
    const std::filesystem::path bad_pivot = art.write("Tilted.svg", R"(<svg width="10" height="10" data-pivot="middle"/>)");
    for (const std::filesystem::path& file : {missing, art.path() / "Folder.svg", bad_pivot}) {
        SCOPED_TRACE(file.string());
        try {
            render_svg_sprite(file, test_pixels_per_unit, 2048);
            ADD_FAILURE() << "rendered an unreadable sprite";
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace sprinkle::tools
