/*
 * Draws small JSON scenes offscreen and checks the pixels. The Drawn tests run once for each
 * renderer: scene_with() puts a test's objects over a grey background, fixture() opens the scene,
 * and at() or pixel() reads what the last draw() left, so a change to an object shows only after
 * another draw(). Where the renderer saves work, by a kept layer, a scaled copy or a plain
 * rectangle for a mask, a test also draws the scene the long way and compares the two. For the
 * layer and the copies a counter shows that the shortcut was really in use.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>

#include "render_fixture.h"

namespace sdl_testing {
namespace {

using platform::sdl::Drawing;
using stage::Vec2;

// Every picture test runs twice: drawn by the software renderer (screenshots) and by the
// graphics card (the window), which cut masks in different ways.
class Drawn : public testing::TestWithParam<Drawing> {
protected:
    // Skipping in SetUp() keeps the test body from running, so no card fixture is built on a
    // machine whose probe failed.
    void SetUp() override {
        if (GetParam() == Drawing::Card && !card_drawing_available())
            GTEST_SKIP() << "no graphics card renderer on this machine";
    }
    std::unique_ptr<RenderFixture> fixture(const std::string& scene, int width = 90, int height = 160) {
        return std::make_unique<RenderFixture>(scene, width, height, GetParam());
    }
};

// A scene of a grey play area and the given objects (a JSON list body).
std::string scene_with(const std::string& objects) {
    // Order -10 puts the background under sprites that give no order of their own. Since it fills
    // the play area, a grey pixel there means that nothing was drawn over it.
    return R"({"index": 0, "back": "none", "name": "Fixture", "objects": [
        {"name": "Back", "sprite": {"name": "background", "order": -10}})" +
           (objects.empty() ? "" : ", " + objects) + "]}";
}

// A macro, so a failure names the line of the test and more text can be streamed after it. The
// preprocessor splits arguments at commas outside round brackets, so a colour written as Rgba{...}
// has to stand in brackets.
#define EXPECT_COLOUR(actual, expected) \
    EXPECT_TRUE(near(actual, expected)) << "seen " << describe(actual) << ", expected " << describe(expected)

TEST_P(Drawn, SpriteDrawingLandsWhereTheTransformPutsIt) {
    // Covered points keep a texel away from the sprite's edge: the card filters edge texels
    // with their transparent neighbours.
    struct Case {
        const char* why;
        std::string object;
        std::vector<Vec2> covered, uncovered;
        Rgba colour;
    };
    // At 16 pixels a unit a 1x1 sprite reaches 8 pixels from its middle: 0.35 units (5.6 pixels)
    // is inside, 0.6 (9.6 pixels) outside. In the last case the child's place is the parent's plus
    // twice its own, (0 + 2 * 0.5, -1 + 2 * 1) = (1, 1), and its side is 2, so it spans 0 to 2
    // both ways.
    const Case cases[] = {
        {"centred at the origin", R"({"name": "S", "sprite": "red"})", {{0, 0}, {0.35f, 0.35f}},
         {{0.6f, 0}, {0, -0.6f}}, red},
        {"moved", R"({"name": "S", "position": [1, 2, 0], "sprite": "red"})", {{1, 2}, {1.4f, 1.6f}},
         {{0, 0}, {1.7f, 2}}, red},
        {"scaled wide", R"({"name": "S", "scale": [2, 0.5, 1], "sprite": "red"})", {{0.75f, 0}, {-0.75f, 0.1f}},
         {{0, 0.35f}, {1.1f, 0}}, red},
        {"pivot at the foot", R"({"name": "S", "sprite": "blue_foot"})", {{0, 0.1f}, {0, 1.9f}}, {{0, -0.1f}, {0, 2.1f}},
         blue},
        {"a quarter turn counter-clockwise lays the foot sprite to the left",
         R"({"name": "S", "rotation": 90, "sprite": "blue_foot"})", {{-1.5f, 0}, {-0.2f, 0.3f}},
         {{0, 1.5f}, {1, 0}}, blue},
        {"child of a moved and scaled parent", R"({"name": "P", "position": [0, -1, 0], "scale": [2, 2, 1],
            "children": [{"name": "S", "position": [0.5, 1, 0], "sprite": "red"}]})",
         {{1, 1}, {1.7f, 1.7f}, {0.3f, 0.3f}}, {{1, -0.2f}, {2.2f, 1}}, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto fx = fixture(scene_with(c.object));
        RenderFixture& f = *fx;
        f.draw();
        for (Vec2 p : c.covered) EXPECT_COLOUR(f.at(p), c.colour) << " at " << p.x << ", " << p.y;
        for (Vec2 p : c.uncovered) EXPECT_COLOUR(f.at(p), grey) << " at " << p.x << ", " << p.y;
    }
}

TEST_P(Drawn, SpriteDrawingFlipAndNegativeScaleMirror) {
    struct Case {
        const char* why;
        std::string object;
        Rgba left, right;
    };
    // The sprite is green on its left and yellow on its right, so two points 0.3 units either side
    // of the middle tell a mirrored picture from a plain one. Mirroring twice brings the first
    // picture back.
    const Case cases[] = {
        {"as drawn", R"({"name": "S", "sprite": "half"})", green, yellow},
        {"flip_x", R"({"name": "S", "sprite": {"name": "half", "flip_x": true}})", yellow, green},
        {"negative x scale", R"({"name": "S", "scale": [-1, 1, 1], "sprite": "half"})", yellow, green},
        {"both cancel", R"({"name": "S", "scale": [-1, 1, 1], "sprite": {"name": "half", "flip_x": true}})", green,
         yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto fx = fixture(scene_with(c.object));
        RenderFixture& f = *fx;
        f.draw();
        EXPECT_COLOUR(f.at({-0.3f, 0}), c.left);
        EXPECT_COLOUR(f.at({0.3f, 0}), c.right);
    }
}

TEST_P(Drawn, SpriteDrawingColourTintsAndAlphaBlendsOverWhatIsBehind) {
    auto fx = fixture(scene_with(R"({"name": "S", "sprite": {"name": "white", "color": [1, 0, 0], "alpha": 0.5}},
                                  {"name": "Gone", "position": [1.5, 0, 0], "sprite": {"name": "red", "alpha": 0}},
                                  {"name": "Hidden", "position": [-1.5, 0, 0], "sprite": {"name": "red", "visible": false}})"));
    RenderFixture& f = *fx;
    f.draw();
    // The tint turns white into (255, 0, 0). Half of that and half of the grey 128 give 191.5 for
    // red and 64 for the others, within the tolerance of 3.
    EXPECT_COLOUR(f.at({0, 0}), (Rgba{192, 64, 64, 255}));  // half red over grey
    EXPECT_COLOUR(f.at({1.5f, 0}), grey);
    EXPECT_COLOUR(f.at({-1.5f, 0}), grey);

    f.object("S").set_active(false);
    f.draw();
    EXPECT_COLOUR(f.at({0, 0}), grey) << "an inactive object is not drawn";
}

TEST_P(Drawn, SpriteDrawingDrawOrderThenDepthThenCreation) {
    struct Case {
        const char* why;
        std::string first, second;
        Rgba on_top;
    };
    // In the first two cases the sprite expected on top is the one made first, so a renderer that
    // fell back to creation order would fail them. The third leaves creation as the only
    // difference.
    const Case cases[] = {
        {"higher order on top although made first", R"({"name": "A", "sprite": {"name": "red", "order": 2}})",
         R"({"name": "B", "sprite": {"name": "white", "order": 1}})", red},
        {"same order: the nearer (smaller z) on top", R"({"name": "A", "position": [0, 0, -1], "sprite": "red"})",
         R"({"name": "B", "position": [0, 0, 1], "sprite": "white"})", red},
        {"same order and z: the later made on top", R"({"name": "A", "sprite": "red"})",
         R"({"name": "B", "sprite": "white"})", white},
        {"a text label draws by its own order", R"({"name": "A", "sprite": {"name": "red", "order": 5}})",
         R"({"name": "B", "scale": [3, 3, 1], "sprite": {"name": "white", "order": 1}, "text": {"text": "x", "order": 0}})",
         red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto fx = fixture(scene_with(c.first + ", " + c.second));
        RenderFixture& f = *fx;
        f.draw();
        EXPECT_COLOUR(f.at({0.2f, 0.2f}), c.on_top);
    }
}

TEST_P(Drawn, LetterboxWideAndTallScreensShowTheWholePlayAreaCentred) {
    struct Case {
        const char* why;
        int width, height;
        std::vector<std::pair<int, int>> bars, play;  // pixels
    };
    // On 320x160 the play area is 90 pixels wide, columns 115 to 205, so 110 is in a bar and 120
    // is not. On 90x320 it is 160 pixels tall, rows 80 to 240, so rows 82 and 238 are just inside.
    const Case cases[] = {
        {"wide: bars left and right", 320, 160, {{5, 80}, {314, 80}, {110, 5}}, {{160, 2}, {160, 157}, {120, 80}, {200, 80}}},
        {"tall: bars above and below", 90, 320, {{45, 5}, {45, 314}}, {{2, 160}, {87, 160}, {45, 82}, {45, 238}}},
        {"exactly 9:16: no bars", 90, 160, {}, {{1, 1}, {88, 158}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto fx = fixture(scene_with(R"({"name": "S", "sprite": "red"})"), c.width, c.height);
        RenderFixture& f = *fx;
        f.draw();
        for (auto [x, y] : c.bars) EXPECT_COLOUR(f.canvas().pixel(x, y), backdrop) << " at pixel " << x << ", " << y;
        for (auto [x, y] : c.play) EXPECT_COLOUR(f.canvas().pixel(x, y), grey) << " at pixel " << x << ", " << y;
        EXPECT_COLOUR(f.canvas().pixel(c.width / 2, c.height / 2), red) << "the middle of the play area";
    }
}

// Wider than 12:5 the window shows bars beyond 12 units each side, over whatever stands there
// (a next button parked out of view must stay out of view).
TEST_P(Drawn, LetterboxBeyondTheWidestViewBarsHideTheSides) {
    // At 160 rows the widest view is 160 * 12 / 5 = 384 columns. The wall is 60 units wide,
    // exactly the 960 pixels of the picture, so the backdrop shows at the sides only because bars
    // are drawn over it. The nearest points stand 8 pixels to either side of each bar's edge.
    auto fx = fixture(scene_with(R"({"name": "Wall", "sprite": "red", "scale": [60, 20, 1]})"), 960, 160);
    RenderFixture& f = *fx;
    f.draw();
    // 16 pixels a unit: 12 units each side of the middle are pixels 288 to 672.
    for (int x : {2, 280, 680, 957}) EXPECT_COLOUR(f.canvas().pixel(x, 80), backdrop) << " at pixel " << x;
    for (int x : {296, 480, 664}) EXPECT_COLOUR(f.canvas().pixel(x, 80), red) << " at pixel " << x;
}

// Each mask test runs with a mask the baker marked opaque (on the card, cut as a plain
// rectangle) and with the same pixels unmarked (cut through the layers).
const char* const both_bites[] = {"bite", "soft_bite"};

std::string with_bite(std::string scene, const std::string& bite) {
    // Looks for the word with its quotes, six characters, so an object named Bite and a mask
    // already called soft_bite are left alone. The search goes on one character further, as
    // putting bite in place of itself would otherwise find the same spot for ever.
    for (std::size_t at = scene.find("\"bite\""); at != std::string::npos; at = scene.find("\"bite\"", at + 1))
        scene.replace(at, 6, "\"" + bite + "\"");
    return scene;
}

TEST_P(Drawn, MasksOutsideMaskHidesTheDishWhereABiteLies) {
    for (const std::string bite : both_bites) {
        SCOPED_TRACE(bite);
        auto fx = fixture(with_bite(scene_with(R"({"name": "Dish", "sprite": {"name": "red", "mask": "outside"}, "scale": [3, 3, 1]},
                                      {"name": "Bite", "position": [0.5, 0.5, 0], "mask": "bite"})"), bite));
        RenderFixture& f = *fx;
        f.draw();
        EXPECT_COLOUR(f.at({0.5f, 0.5f}), grey) << "the bite shows what is behind the dish";
        EXPECT_COLOUR(f.at({0.2f, 0.2f}), grey);
        EXPECT_COLOUR(f.at({-0.5f, -0.5f}), red) << "the rest of the dish stays";
        EXPECT_COLOUR(f.at({1.2f, -1.2f}), red);
        EXPECT_COLOUR(f.at({0.5f, 1.2f}), red) << "above the bite";
        EXPECT_COLOUR(f.at({1.2f, 0.5f}), red) << "beside the bite";

        f.object("Bite").set_active(false);
        f.draw();
        EXPECT_COLOUR(f.at({0.5f, 0.5f}), red) << "with no bite the dish is whole";
    }
}

// A big picture's bite is cut a band of rows at a time: every band lands where it was read, so
// the bite and the dish around it are in place above, across and below the bands' seams.
TEST_P(Drawn, MasksABiteTallerThanABandIsCutInPlace) {
    struct Size { int w, h; };
    // A unit is 16 pixels in the small picture and 64 in the large, so the dish of 3.5 units is 56
    // or 224 rows tall and its bite 16 or 64. The points at x -1.0 run down the dish beside the
    // bite: rows above it, and at y -1.3 a row that crosses it.
    for (const Size size : {Size{90, 160}, Size{360, 640}}) {
        for (const std::string bite : both_bites) {
            SCOPED_TRACE(bite + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            auto fx = fixture(with_bite(scene_with(R"({"name": "Dish", "sprite": {"name": "red", "mask": "outside"}, "scale": [3.5, 3.5, 1]},
                                          {"name": "Bite", "position": [0.5, -0.9, 0], "mask": "bite"})"), bite),
                              size.w, size.h);
            RenderFixture& f = *fx;
            f.draw();
            EXPECT_COLOUR(f.at({0.5f, -0.9f}), grey) << "the bite, in a band of its own";
            for (const float y : {1.3f, 0.9f, 0.3f, -0.3f, -1.3f}) EXPECT_COLOUR(f.at({-1.0f, y}), red) << y;
            EXPECT_COLOUR(f.at({0.5f, 0.9f}), red) << "above the bite";
            EXPECT_COLOUR(f.at({0.5f, 1.3f}), red);
        }
    }
}

// The layers a soft mask is cut in are as big as the picture: a scene without masks lets go
// of them, a scene with masks keeps them while it plays.
TEST(MaskLayers, ASceneWithoutMasksLetsGoOfTheLayersTheSceneBeforeCutIn) {
    RenderFixture f(with_bite(scene_with(R"({"name": "Dish", "sprite": {"name": "red", "mask": "outside"}, "scale": [3, 3, 1]},
                                 {"name": "Bite", "position": [0.5, 0.5, 0], "mask": "bite"})"), "soft_bite"));
    std::ofstream(f.folder() / "scenes/01-plain.json")
        << R"({"index": 1, "back": "none", "name": "Plain", "objects": [{"name": "S", "sprite": "red"}]})";
    f.reload();
    // Taken after reload(), which replaces the canvas and its renderer; a reference from before
    // would dangle. Loading another scene into the same game leaves the renderer in place.
    const platform::sdl::StageRenderer& renderer = f.canvas().renderer();
    f.draw();
    EXPECT_COLOUR(f.at({0.5f, 0.5f}), grey) << "the bite cut";
    EXPECT_TRUE(renderer.holds_mask_layers());
    f.draw();
    EXPECT_TRUE(renderer.holds_mask_layers()) << "kept within the scene";
    f.game().stage().load_scene(1);
    f.game().step_frames(1);
    f.draw();
    EXPECT_COLOUR(f.at({0, 0}), red);
    EXPECT_FALSE(renderer.holds_mask_layers());
    f.game().stage().load_scene(0);
    f.game().step_frames(1);
    f.draw();
    EXPECT_COLOUR(f.at({0.5f, 0.5f}), grey) << "made again for a scene that cuts";
    EXPECT_COLOUR(f.at({-0.5f, -0.5f}), red);
}

// The dab covers x -1 to 0 and y -0.5 to 0.5 of the cream. Taking the mask away works the opposite
// way from a sprite masked outside: that one becomes whole, this one vanishes.
TEST_P(Drawn, MasksInsideMaskShowsOnlyWhereAMaskLies) {
    for (const std::string bite : both_bites) {
        SCOPED_TRACE(bite);
        auto fx = fixture(with_bite(scene_with(R"({"name": "Cream", "sprite": {"name": "red", "mask": "inside"}, "scale": [3, 3, 1]},
                                      {"name": "Dab", "position": [-0.5, 0, 0], "mask": "bite"})"), bite));
        RenderFixture& f = *fx;
        f.draw();
        EXPECT_COLOUR(f.at({-0.5f, 0}), red);
        EXPECT_COLOUR(f.at({0.8f, 0}), grey);
        EXPECT_COLOUR(f.at({-0.5f, 0.8f}), grey);

        f.object("Dab").set_active(false);
        f.draw();
        EXPECT_COLOUR(f.at({-0.5f, 0}), grey) << "no mask anywhere: nothing of it shows";
    }
}

// A loading fill waiting beside its track touches the track's mask and shares no point with it:
// not a tinge of it shows along the edge they share, wherever that falls between pixels.
TEST_P(Drawn, MasksInsideMaskShowsNothingOfASpriteThatOnlyTouchesIt) {
    for (const std::string bite : both_bites) {
        for (const float edge : {-0.53f, -0.5f, 0.27f}) {
            SCOPED_TRACE(bite + " touching at x " + std::to_string(edge));
            // Both are one unit wide, so middles half a unit to either side make them meet at the
            // edge. With x 0 at pixel 45 and 16 pixels a unit, the edges fall at 36.52, 37 and
            // 49.32: two between pixels, one on a boundary.
            const std::string fill = std::to_string(edge - 0.5f), track = std::to_string(edge + 0.5f);
            auto fx = fixture(with_bite(scene_with(R"({"name": "Fill", "position": [)" + fill + R"(, 0.2, 0],
                "sprite": {"name": "red", "mask": "inside"}}, {"name": "Track", "position": [)" + track +
                                                   R"(, 0.2, 0], "mask": "bite"})"),
                                        bite));
            fx->draw();
            // Grey has equal red and blue, so red above blue by more than 4 can only come from the
            // fill; the 4 lets rounding pass.
            EXPECT_EQ(fx->count([](Rgba c) { return c.r > c.b + 4; }), 0);
            // The fill's right side now reaches 0.3 units, close to 5 pixels, into the track.
            fx->object("Fill").set_position({edge - 0.2f, 0.2f, 0});
            fx->draw();
            EXPECT_GT(fx->count([](Rgba c) { return near(c, red); }), 0) << "once it overlaps, its part inside shows";
        }
    }
}

TEST_P(Drawn, MasksOnlyMaskedRenderersAreCut) {
    for (const std::string bite : both_bites) {
        SCOPED_TRACE(bite);
        // The glass starts at y 2.5, where the white table ends, so it blends with the grey
        // background. The cherry's foot stands at (0.5, 0.5): just above that point blue covers
        // the hole, while (0.2, 0.2) lies below the cherry and shows the table through the dish.
        auto fx = fixture(with_bite(scene_with(R"({"name": "Dish", "sprite": {"name": "red", "mask": "outside", "order": 1}, "scale": [3, 3, 1]},
                                      {"name": "Table", "sprite": {"name": "white", "order": 0}, "scale": [5, 5, 1]},
                                      {"name": "Cherry", "position": [0.5, 0.5, 0], "sprite": {"name": "blue_foot", "order": 2}},
                                      {"name": "Glass", "position": [-1.5, 3, 0], "sprite": {"name": "red", "alpha": 0.5, "mask": "outside", "order": 1}},
                                      {"name": "Bite", "position": [0.5, 0.5, 0], "mask": "bite"})"), bite));
        RenderFixture& f = *fx;
        f.draw();
        EXPECT_COLOUR(f.at({-1.5f, 3}), (Rgba{192, 64, 64, 255})) << "a see-through masked sprite blends as any other";
        EXPECT_COLOUR(f.at({0.5f, 0.6f}), blue) << "an unmasked sprite above the bite";
        EXPECT_COLOUR(f.at({0.2f, 0.2f}), white) << "the table under the bite";
        EXPECT_COLOUR(f.at({-1, -1}), red);
    }
}

TEST_P(Drawn, AnOpaqueMaskCutsTheSamePictureAsTheLayers) {
    struct Case {
        const char* why;
        const char* scene;
    };
    const Case cases[] = {
        {"outside, moved and scaled", R"({"name": "Dish", "sprite": {"name": "red", "mask": "outside"}, "scale": [3, 3, 1]},
            {"name": "Bite", "position": [0.43, 0.61, 0], "scale": [1.3, 0.7, 1], "mask": "bite"})"},
        {"outside, tipped about x and y", R"({"name": "Dish", "sprite": {"name": "red", "mask": "outside"}, "scale": [3, 3, 1]},
            {"name": "Bite", "position": [0.43, 0.61, 0], "rotation": [60, 45, 0], "mask": "bite"})"},
        {"inside, a see-through run", R"({"name": "Cream", "sprite": {"name": "half", "alpha": 0.6, "mask": "inside"}, "scale": [3, 3, 1]},
            {"name": "Glass", "position": [0.3, 0, 0], "sprite": {"name": "red", "alpha": 0.5, "mask": "inside"}},
            {"name": "Dab", "position": [-0.37, 0.12, 0], "mask": "bite"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // One fixture at a time: each starts and stops SDL.
        const auto picture = [&](const std::string& scene) {
            auto f = fixture(scene);
            f->draw();
            std::vector<Rgba> pixels;
            for (int y = 0; y < f->canvas().height(); ++y)
                for (int x = 0; x < f->canvas().width(); ++x) pixels.push_back(f->canvas().pixel(x, y));
            return pixels;
        };
        // The two scenes differ only in the name of the mask, whose pixels are the same, so a
        // difference between the pictures comes from the way of cutting.
        const std::vector<Rgba> rect = picture(scene_with(c.scene));
        const std::vector<Rgba> layers = picture(with_bite(scene_with(c.scene), "soft_bite"));
        ASSERT_EQ(rect.size(), layers.size());
        int differing = 0;
        for (std::size_t i = 0; i < rect.size(); ++i)
            if (!near(rect[i], layers[i])) ++differing;
        // At most the pixels along the mask's edge, which either way may round to either side.
        EXPECT_LE(differing, 2 * (16 + 16 + 2)) << "of " << 90 * 160;
    }
}

TEST_P(Drawn, ScrollViewContentSlidesByTheOffsetAndIsClippedToTheViewport) {
    // The viewport reaches 1 unit to each side and 0.5 up and down. One covers x -1 to 0 and
    // shows; Two covers 1 to 2 and is hidden. An offset of 1.5 moves the content left, which
    // brings Two to the middle and takes One to x -2.
    auto fx = fixture(scene_with(R"({"name": "Panel", "scroll": {"viewport": [2, 1], "content": "Strip", "content_width": 4},
        "children": [{"name": "Strip", "children": [
            {"name": "One", "position": [-0.5, 0, 0], "sprite": "red"},
            {"name": "Two", "position": [1.5, 0, 0], "sprite": "blue_foot"}]}]})"));
    RenderFixture& f = *fx;
    f.draw();
    EXPECT_COLOUR(f.at({-0.5f, 0}), red);
    EXPECT_COLOUR(f.at({1.5f, 0.1f}), grey) << "outside the viewport";
    EXPECT_COLOUR(f.at({-0.5f, 0.7f}), grey) << "above the viewport";

    f.object("Panel").scroll().offset = 1.5f;
    f.draw();
    EXPECT_COLOUR(f.at({0, 0.1f}), blue) << "the second item slid into view";
    EXPECT_COLOUR(f.at({-0.9f, 0}), grey) << "the first slid out of the viewport";
}

TEST_P(Drawn, ParticlesEveryLookDrawsAtTheParticle) {
    for (const char* look : {"sparkles", "fragments", "stream", "crumbs"}) {
        SCOPED_TRACE(look);
        auto fx = fixture(scene_with(std::string(R"({"name": "Fx", "particles": {"look": ")") + look + R"("}})"));
        RenderFixture& f = *fx;
        // The particle is put in the emitter's list by hand and no frame is stepped, so its place,
        // size and age are the ones given here and do not depend on when the emitter would make
        // one.
        auto& particles = f.object("Fx").particles().particles;
        stage::Particle p;
        p.position = {1, 1, 0};
        p.size = 0.8f;
        p.life = 10;
        p.color = {1, 0, 0, 1};
        particles.push_back(p);
        f.draw();
        EXPECT_COLOUR(f.at({1, 1}), red);
        EXPECT_COLOUR(f.at({-1, -1}), grey);

        particles.front().age = 9.9f;  // nearly gone: faded
        f.draw();
        // Green is 0 while the red covers fully and 128 once it is gone. At age 9.9 of 10 a
        // hundredth of the life is left, and a value over 60 asks that about half of the grey
        // shows.
        EXPECT_GT(f.at({1, 1}).g, 60) << "fading lets the grey through";
    }
}

TEST_P(Drawn, ParticlesAnEmitterSpriteReplacesTheLook) {
    // Both a sprite and a look are given, so the two colours of half prove which one wins. At size
    // 2 each colour is a unit wide, with a sample point in its middle.
    auto fx = fixture(scene_with(R"({"name": "Fx", "particles": {"sprite": "half", "look": "stream"}})"));
    RenderFixture& f = *fx;
    stage::Particle p;
    p.position = {0, 0, 0};
    p.size = 2;
    p.life = 10;
    f.object("Fx").particles().particles.push_back(p);
    f.draw();
    EXPECT_COLOUR(f.at({-0.5f, 0}), green);
    EXPECT_COLOUR(f.at({0.5f, 0}), yellow);
}

TEST_P(Drawn, OverlayDrawsAboveEveryRenderer) {
    auto fx = fixture(scene_with(R"({"name": "Top", "sprite": {"name": "white", "order": 1000}})"));
    RenderFixture& f = *fx;
    // The overlay's sprite is given no order: it comes after the whole scene, so even an object of
    // order 1000 stays below it.
    f.canvas().renderer().add_overlay([](platform::sdl::OverlayCanvas& c) { c.sprite("red", {0, 0}); });
    f.draw();
    EXPECT_COLOUR(f.at({0, 0}), red);
}

TEST_P(Drawn, ASpriteOpaqueInsideItsEdgeStillBlendsWhereItsEdgeShows) {
    struct Case {
        const char* why;
        float scale;
        Vec2 at;
        Rgba expected;
    };
    // At scale 3 one texel is 0.3 units, so the ring lies from 1.2 to 1.5 and 1.42 falls in it. At
    // scale 40 the inside reaches 16 units from the middle while the picture shows about 2.8 to
    // each side and 5 up and down, so the ring is far out of view.
    const Case cases[] = {
        {"inside", 3, {0, 0}, white},
        {"the see-through ring shows what is behind", 3, {1.42f, 0}, grey},
        {"the ring's corner", 3, {-1.42f, -1.42f}, grey},
        {"grown past the screen: only the inside shows", 40, {1.5f, 3}, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto fx = fixture(scene_with(R"({"name": "F", "sprite": "framed", "scale": [)" + std::to_string(c.scale) + ", " +
                                     std::to_string(c.scale) + ", 1]}"));
        fx->draw();
        EXPECT_COLOUR(fx->at(c.at), c.expected);
    }
}

TEST_P(Drawn, AFrameIsDrawnAgainOnlyWhenSomethingInItChanged) {
    auto fx = fixture(scene_with(R"({"name": "S", "sprite": "red"}, {"name": "Words", "position": [0, -2, 0],
        "text": {"text": "Hi"}})"));
    RenderFixture& f = *fx;
    platform::sdl::StageRenderer& r = f.canvas().renderer();
    stage::Stage& stage = f.game().stage();
    std::string overlay_sprite;
    // The name is held by reference and read whenever the overlay is called, so a case below turns
    // the overlay on just by assigning to it.
    r.add_overlay([&overlay_sprite](platform::sdl::OverlayCanvas& c) {
        if (!overlay_sprite.empty()) c.sprite(overlay_sprite, {1, 1});
    });
    ASSERT_TRUE(r.draw_if_changed(stage)) << "the first frame";
    EXPECT_FALSE(r.draw_if_changed(stage)) << "nothing changed";
    f.game().step_frames(3);
    EXPECT_FALSE(r.draw_if_changed(stage)) << "time passed, nothing moved";

    struct Case {
        const char* why;
        std::function<void()> change;
    };
    // The cases run on one scene and build on each other, so their order counts: the sprite's and
    // the words' own changes come while both are still in the picture, before the one is hidden
    // and the other gone.
    const Case cases[] = {
        {"moved", [&] { f.object("S").set_position({0.01f, 0, 0}); }},
        {"turned", [&] { f.object("S").set_rotation({0, 0, 1}); }},
        {"tipped about x, drawn shorter", [&] { f.object("S").set_rotation({40, 0, 1}); }},
        {"tipped about y, drawn narrower", [&] { f.object("S").set_rotation({40, 30, 1}); }},
        {"scaled", [&] { f.object("S").set_scale({1.1f, 1, 1}); }},
        {"faded", [&] { f.object("S").sprite().color.a = 0.5f; }},
        {"another sprite", [&] { f.object("S").sprite().sprite = "white"; }},
        {"another draw order", [&] { f.object("S").sprite().order = -20; }},
        {"hidden", [&] { f.object("S").sprite().visible = false; }},
        {"other words", [&] { f.object("Words").text().text = "Ho"; }},
        {"typed one letter further", [&] { f.object("Words").text().visible_characters = 1; }},
        {"gone", [&] { f.object("Words").set_active(false); }},
        {"an overlay drew", [&] { overlay_sprite = "red"; }},
        {"the view changed shape", [&] { stage.camera().set_viewport(80, 160); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.change();
        // One change must give one new frame: the first call draws and remembers what it drew, the
        // second finds the same and leaves the picture alone.
        EXPECT_TRUE(r.draw_if_changed(stage));
        EXPECT_FALSE(r.draw_if_changed(stage)) << "the same again";
    }
    r.invalidate();
    EXPECT_TRUE(r.draw_if_changed(stage)) << "the window lost its pixels";
}

// Pixels that differ between two pictures of the same size.
int differing_pixels(RenderFixture& a, RenderFixture& b) {
    // Compares exactly, without the tolerance of near(), because both pictures come from the same
    // renderer and should agree to the last bit.
    int differing = 0;
    for (int y = 0; y < a.canvas().height(); ++y)
        for (int x = 0; x < a.canvas().width(); ++x)
            if (a.canvas().pixel(x, y) != b.canvas().pixel(x, y)) ++differing;
    return differing;
}

TEST_P(Drawn, TheStillLayerDrawsEveryFrameAsDrawingItWholeDoes) {
    const std::string scene = scene_with(R"(
        {"name": "Low", "position": [-1, -1, 0], "scale": [1.5, 1.5, 1], "sprite": {"name": "red", "order": 0}},
        {"name": "Tinted", "position": [1, 1, 0], "sprite": {"name": "white", "color": [0, 0, 1], "alpha": 0.5, "order": 1}},
        {"name": "Dish", "position": [0, 2, 0], "scale": [3, 3, 1], "sprite": {"name": "red", "mask": "outside", "order": 2}},
        {"name": "Bite", "position": [0.5, 2.5, 0], "mask": "soft_bite"},
        {"name": "Top", "position": [0, -2, 0], "sprite": {"name": "half", "alpha": 0.7, "order": 5}},
        {"name": "Words", "position": [0, -3, 0], "text": {"text": "Hi", "order": 6}})");
    // Two games play the same scene: one renderer keeps the still layer, the other draws each
    // frame whole. Each change is made to both, so the second picture is the measure of the first.
    auto layered = fixture(scene);
    auto whole = fixture(scene);
    platform::sdl::StageRenderer& layer_renderer = layered->canvas().renderer();
    layer_renderer.keep_still_layer(SDL_PIXELFORMAT_ARGB8888);

    struct Step {
        const char* why;
        std::function<void(RenderFixture&)> change;
        std::size_t from_layer_at_least;  // items of the frame the layer must have given
    };
    const auto move_top = [](RenderFixture& f) { f.object("Top").set_position(f.object("Top").position() + stage::Vec3{0.3f, 0, 0}); };
    // The layer holds items from the bottom up to the first that changed. Below Top lie Back, Low,
    // Tinted and Dish, so moving Top can leave 4 in it. When the bite moves, the dish is cut anew
    // and 3 remain; when Low changes, only Back does; when Back itself changes, none. With Low
    // gone, 3 are left below Top.
    const Step steps[] = {
        {"the first frame", [](RenderFixture&) {}, 0},
        {"the top moves", move_top, 0},
        {"the top moves again: the kitchen below stood still twice", move_top, 4},
        {"the top moves on", move_top, 4},
        {"the bite moves: the dish is cut anew", [](RenderFixture& f) { f.object("Bite").set_position({0.2f, 2.2f, 0}); }, 3},
        {"the top moves", move_top, 3},
        {"a still sprite below turns green", [](RenderFixture& f) { f.object("Low").sprite().color = {0, 1, 0, 1}; }, 1},
        {"the words change", [](RenderFixture& f) { f.object("Words").text().text = "Ho"; }, 1},
        {"the top moves", move_top, 4},
        {"the background is tinted", [](RenderFixture& f) { f.object("Back").sprite().color = {1, 0.5f, 0.5f, 1}; }, 0},
        {"the low sprite goes", [](RenderFixture& f) { f.object("Low").set_active(false); }, 1},
        {"the top moves", move_top, 1},
        {"the top moves again: the layer grows by what stood still", move_top, 3},
    };
    const auto frame = [&](const std::string& why, const std::function<void(RenderFixture&)>& change, std::size_t from_layer) {
        SCOPED_TRACE(why);
        change(*layered);
        change(*whole);
        layered->draw();
        whole->draw();
        EXPECT_EQ(differing_pixels(*layered, *whole), 0);
        // Equal pictures alone would also come from a layer that was never used, so the count is
        // checked beside them.
        EXPECT_GE(layer_renderer.items_from_still_layer(), from_layer);
    };
    for (const Step& step : steps) frame(step.why, step.change, step.from_layer_at_least);
    // Half a second of the top moving: what lies below it has stood still long enough to start
    // the layer afresh from, when something between moves.
    for (int i = 0; i < 40; ++i) frame("the top moves on and on", move_top, 3);
    // With Low gone and the dish moving, only Back and Tinted can come from the layer. When Tinted
    // moves further down, Back is left alone.
    frame("the dish moves: the layer starts again from what stood still long",
          [](RenderFixture& f) { f.object("Dish").set_position({0.1f, 2, 0}); }, 2);
    frame("the dish moves on", [](RenderFixture& f) { f.object("Dish").set_position({0.2f, 2, 0}); }, 2);
    frame("the tinted sprite moves", [](RenderFixture& f) { f.object("Tinted").set_position({1.1f, 1, 0}); }, 1);
    EXPECT_EQ(whole->canvas().renderer().items_from_still_layer(), 0u) << "off unless asked for";
}

TEST(ScaledCopies, ASpriteKeepingItsSizeIsScaledOnceAndLooksAsScaledEachTime) {
    struct Case {
        const char* why;
        std::string object;
        std::size_t copies;  // held after a few frames: the background's and the sprite's
    };
    // Two copies after four frames mean that each was made once and used again, one for the
    // background and one for the sprite. A sprite in a scroll view is not kept, which leaves the
    // background's.
    const Case cases[] = {
        {"inside the picture, tinted and see-through",
         R"({"name": "Moved", "position": [-1.3, 0.2, 0], "scale": [1.7, 1.3, 1], "sprite": {"name": "half", "color": [1, 0.5, 1], "alpha": 0.6}})", 2},
        {"partly beyond the picture's edge",
         R"({"name": "Moved", "position": [2.1, -4.6, 0], "scale": [2.3, 2.3, 1], "sprite": "half"})", 2},
        {"an opaque-inside sprite drawn without blending where only its inside shows",
         R"({"name": "Moved", "position": [0.1, 0.3, 0], "scale": [9, 13, 1], "sprite": "framed"})", 2},
        {"cut by a scroll view's viewport: scaled each time, as SDL scales only what shows",
         R"({"name": "Panel", "scroll": {"viewport": [2, 1], "content": "Moved", "content_width": 4},
             "children": [{"name": "Moved", "position": [0.6, 0.1, 0], "scale": [1.5, 1.5, 1], "sprite": "half"}]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RenderFixture moving(scene_with(c.object));
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            stage::StageObject& o = moving.object("Moved");
            // Steps of 2.192 and 0.976 pixels put the sprite at a different fraction of a pixel
            // each frame, so the kept copy has to land and round as a newly scaled one does.
            o.set_position(o.position() + stage::Vec3{0.137f, -0.061f, 0});
            moving.draw();
            RenderFixture once(scene_with(c.object));  // a renderer that has scaled nothing before
            once.object("Moved").set_position(o.position());
            once.draw();
            EXPECT_EQ(differing_pixels(moving, once), 0);
        }
        EXPECT_EQ(moving.canvas().renderer().scaled_copies(), c.copies);
    }
}

TEST(SavedPicture, HoldsTheCanvasPixelsWithoutAlpha) {
    RenderFixture f(scene_with(R"({"name": "S", "sprite": "half"}, {"name": "T", "position": [1, 2, 0],
        "sprite": {"name": "red", "alpha": 0.5}})"));
    f.draw();
    const auto file = f.folder() / "picture.png";
    f.canvas().save_png(file);
    const platform::sdl::SurfacePtr loaded{IMG_Load(file.string().c_str())};
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    ASSERT_EQ(loaded->w, f.canvas().width());
    ASSERT_EQ(loaded->h, f.canvas().height());
    EXPECT_FALSE(SDL_ISPIXELFORMAT_ALPHA(loaded->format->format)) << "a screen has no see-through pixels";
    int differing = 0;
    for (int y = 0; y < loaded->h; ++y)
        for (int x = 0; x < loaded->w; ++x) {
            // The file may be read back with three bytes a pixel, so only as many as the format
            // has are copied, and starting from zero keeps the rest of the number clear.
            Uint32 v = 0;
            SDL_memcpy(&v, static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch + x * loaded->format->BytesPerPixel,
                       loaded->format->BytesPerPixel);
            Rgba c;
            SDL_GetRGBA(v, loaded->format, &c.r, &c.g, &c.b, &c.a);
            Rgba drawn = f.canvas().pixel(x, y);
            // SDL_GetRGBA gives 255 as the alpha of a format that has none, so the drawn pixel is
            // set alike and only the colours are compared.
            drawn.a = 255;
            if (c != drawn) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// A disk that is full takes the picture's bytes into its buffers and refuses them only when they
// are flushed or the file closes: that must read as not saved, never as a picture on disk.
TEST(SavedPicture, AFullDiskIsAPictureNotSaved) {
    // /dev/full is a Linux device that refuses writes as a full disk would; a system without it
    // has nothing to test against.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    RenderFixture f(scene_with(R"({"name": "S", "sprite": "half"})"));
    f.draw();
    try {
        f.canvas().save_png("/dev/full");
        ADD_FAILURE() << "a picture written to a full disk was taken as saved";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot write the picture"), std::string::npos) << e.what();
    }
}

// The function at the end names each run by its renderer in place of a number. Googletest wants
// these names unique and made of plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, Drawn, testing::Values(Drawing::Software, Drawing::Card),
                         [](const testing::TestParamInfo<Drawing>& i) {
                             return i.param == Drawing::Software ? "Software" : "Card";
                         });

}  // namespace
}  // namespace sdl_testing
