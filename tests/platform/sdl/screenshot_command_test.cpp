/*
 * Runs the built game as a separate process, with real command lines, and judges it from outside
 * by exit code, printed output and the picture files it leaves. Most runs go through sprinkle(),
 * which adds the settings and data folder; the window test builds its own command because the game
 * has to start under xvfb-run. Pictures and made-up assets go into a temporary folder per test,
 * while the data folder of sprinkle() is shared by its calls.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "render_fixture.h"

namespace sdl_testing {
namespace {

using testing_support::Ran;
using testing_support::shell;

// The game's command line with the product's own settings and a consent folder of its own.
Ran sprinkle(const std::string& arguments) {
    // Static, so the folder is made on the first call and lasts until the process ends; whatever
    // one run stores there is seen by the next.
    static const testing_support::TempDir data;
    return shell(std::string("'") + SPRINKLE_GAME_BINARY + "' --settings '" + SPRINKLE_SETTINGS + "' --data-dir '" +
               data.path().string() + "' " + arguments);
}

// Single quotes keep spaces and shell signs in a path literal; the path itself must not contain a
// single quote, which would end the quoting early.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Size of a PNG file, {0, 0} when it is not one.
std::pair<int, int> png_size(const std::filesystem::path& file) {
    platform::sdl::SurfacePtr image{IMG_Load(file.string().c_str())};
    // A missing or unreadable file gives a null surface, so the caller's comparison fails with {0,
    // 0} instead of dereferencing null.
    return image ? std::pair{image->w, image->h} : std::pair{0, 0};
}

const std::filesystem::path showcase = SPRINKLE_SDL_FIXTURES;

TEST(ScreenshotCommand, WritesAPictureOfTheSceneAtTheSizeAsked) {
    testing_support::TempDir dir;
    const auto out = dir.path() / "shot.png";
    const Ran run = sprinkle("--assets " + quoted(showcase) + " --screenshot " + quoted(out) +
                             " --scene 0 --at 1 --size 180x320");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(png_size(out), (std::pair{180, 320}));
    // The picture shows the scene, not an empty frame: many colours.
    platform::sdl::SurfacePtr image{IMG_Load(out.string().c_str())};
    ASSERT_TRUE(image);
    // One fixed 32-bit format makes each pixel one Uint32, whatever format the PNG was loaded in.
    // The flat index below relies on rows without padding: 180x320 is read as 57600 consecutive
    // values.
    platform::sdl::SurfacePtr rgba{SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
    std::set<Uint32> colours;
    const auto* px = static_cast<const Uint32*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; ++i) colours.insert(px[i]);
    // A frame filled with one colour would leave a single entry in the set.
    EXPECT_GT(colours.size(), 200u);
}

TEST(ScreenshotCommand, TheSamePictureEveryTime) {
    testing_support::TempDir dir;
    for (const char* name : {"a.png", "b.png"})
        ASSERT_EQ(sprinkle("--assets " + quoted(showcase) + " --screenshot " + quoted(dir.path() / name) +
                           " --scene 0 --at 2 --size 90x160")
                      .code,
                  0);
    std::ifstream a(dir.path() / "a.png", std::ios::binary), b(dir.path() / "b.png", std::ios::binary);
    const std::string bytes_a((std::istreambuf_iterator<char>(a)), {}), bytes_b((std::istreambuf_iterator<char>(b)), {});
    // Two files that could not be opened would both read as empty and compare equal, so emptiness
    // is ruled out first.
    EXPECT_FALSE(bytes_a.empty());
    EXPECT_EQ(bytes_a, bytes_b) << "stepped by fixed frames and drawn in software: no run differs";
}

TEST(ScreenshotCommand, ProblemsAreClearErrorsNotCrashes) {
    testing_support::TempDir dir;
    dir.write("bad/scenes/00-bad.json",
              R"({"index": 0, "back": "none", "name": "Bad", "objects": [{"name": "Ghost", "sprite": "No_Such_Sprite"}]})");
    write_fixture_atlas(dir.path());
    dir.write("broken/scenes/00-plain.json", R"({"index": 0, "back": "none", "name": "Plain", "objects": [{"name": "S", "sprite": "red"}]})");
    // The folder has to exist before the copy and the stream below, as neither creates it. The
    // stream is a temporary, so the false page is closed and on disk before the game runs.
    std::filesystem::create_directories(dir.path() / "baked");
    std::filesystem::copy_file(dir.path() / "sprites.json", dir.path() / "baked/sprites.json");
    std::ofstream(dir.path() / "baked/atlas-0.png") << "this is no picture";
    const auto out = quoted(dir.path() / "out.png");
    struct Case {
        const char* why;
        std::string arguments;
        int code;
        std::string says;
    };
    // Code 2 is expected for unusable assets or arguments, 1 when the input is good but the
    // picture cannot be written. The text in says must appear in the output, so a run that fails
    // for another reason does not pass.
    const Case cases[] = {
        {"a sprite the atlas lacks", "--assets " + quoted(dir.path() / "bad") + " --screenshot " + out, 2,
         "No_Such_Sprite"},
        {"a broken atlas page",
         "--assets " + quoted(dir.path() / "broken") + " --baked " + quoted(dir.path() / "baked") + " --screenshot " + out,
         2, "atlas-0.png"},
        {"a scene that does not exist", "--assets " + quoted(showcase) + " --screenshot " + out + " --scene 9", 2,
         "no scene with index 9"},
        {"a size that is no size", "--assets " + quoted(showcase) + " --screenshot " + out + " --size 540by960", 2,
         "WIDTHxHEIGHT"},
        {"a size of nothing", "--assets " + quoted(showcase) + " --screenshot " + out + " --size 0x960", 2, "between"},
        {"a folder that cannot be written",
         "--assets " + quoted(showcase) + " --size 9x16 --screenshot " + quoted(dir.path() / "none/here/out.png"), 1,
         "out.png"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the trace names
    // the case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Ran run = sprinkle(c.arguments);
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // The first five cases share this target, so one check after the loop shows that none of them
    // left a picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.png"));
}

TEST(StoryboardCommand, APictureOfEverySceneThereIs) {
    testing_support::TempDir dir;
    const Ran run = sprinkle("--assets " + quoted(showcase) + " --storyboard " + quoted(dir.path() / "board"));
    ASSERT_EQ(run.code, 0) << run.output;
    // No --size is given, so this also pins the storyboard's default of 540x960.
    EXPECT_EQ(png_size(dir.path() / "board/00-showcase.png"), (std::pair{540, 960}));
}

// The player's way in: a real X11 window (on a virtual screen) with the whole game in it.
TEST(WindowCommand, TheGameRunsInARealWindow) {
#ifdef SPRINKLE_SANITIZED
    GTEST_SKIP() << "SDL's X11 helpers and Mesa leak from modules they unload at exit, where no suppression can name them";
#endif
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
    // The -a option picks a free display number, so parallel runs do not collide, and
    // SDL_VIDEODRIVER=x11 keeps SDL from choosing another driver. The string ends in --data-dir
    // and a space because the quoted folder is appended when it is run.
    const std::string command = "xvfb-run -a -s '-screen 0 720x1280x24' env SDL_VIDEODRIVER=x11 '" +
                                std::string(SPRINKLE_GAME_BINARY) + "' --settings '" + SPRINKLE_SETTINGS +
                                "' --frames 30 --data-dir ";
    testing_support::TempDir data;
    const Ran ran = shell(command + quoted(data.path()));
    EXPECT_EQ(ran.code, 0) << ran.output;
    EXPECT_NE(ran.output.find("sprinkle: 30 frames in"), std::string::npos) << ran.output;
}

}  // namespace
}  // namespace sdl_testing
