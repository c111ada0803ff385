#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/content.h"
#include "app/scene_record.h"
#include "support/fixture.h"

namespace {

using testing_support::Ran;

// The game's command line with `env` in front (variables to clear or set). It speaks English,
// whatever the machine running the tests speaks, unless `env` says otherwise.
Ran sprinkle(const std::string& env, const std::string& arguments) {
    return testing_support::shell("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C env " + env + " '" + SPRINKLE_GAME_BINARY +
                                  "' " + arguments);
}

const std::string no_display = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";

}  // namespace

TEST(CommandLine, WithNoDisplayTheWindowIsRefusedNotRunUnseen) {
    struct Case {
        const char* what;
        std::string env, arguments;
        int code;
        const char* says;
    };
    testing_support::TempDir data;
    const std::string data_dir = " --data-dir '" + data.path().string() + "'";
    const Case cases[] = {
        {"no display, no mode", no_display, data_dir, 2, "no display here"},
        {"the window with a driver that shows nothing, for ever", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", data_dir, 2,
         "give --frames N"},
        {"a check needs no display", no_display, "--check" + data_dir, 0, "every sprite and sound found"},
        {"headless needs none", no_display, "--headless --seconds 0.5" + data_dir, 0, ""},
        {"a few frames with the dummy driver", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "--frames 3" + data_dir, 0,
         "3 frames in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = sprinkle(c.env, c.arguments);
        EXPECT_EQ(ran.code, c.code) << ran.output;
        EXPECT_NE(ran.output.find(c.says), std::string::npos) << ran.output;
    }
}

// The window opens on a chosen scene at a chosen size, as the screenshot does; values it cannot
// use are usage errors before anything opens.
TEST(CommandLine, TheWindowOpensOnTheSceneAndSizeAsked) {
    struct Case {
        const char* what;
        std::string arguments;
        int code;
        const char* says;
    };
    testing_support::TempDir data;
    const std::string data_dir = " --data-dir '" + data.path().string() + "'";
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    const Case cases[] = {
        {"a scene at a size", "--frames 3 --scene 2 --size 1080x1920", 0, "3 frames in"},
        {"a landscape size", "--frames 3 --size 1920x1080", 0, "3 frames in"},
        {"a size the screen holds is the size drawn", "--frames 3 --size 360x640", 0, "; 360x640 pixels)"},
        {"a scene the game lacks", "--frames 3 --scene 99", 2, "no scene with index 99"},
        {"a size out of range", "--frames 3 --size 0x960", 2, "--size must be"},
        {"a scene out of range", "--frames 3 --scene 100", 2, "--scene"},
        {"a pace it does not know", "--autoplay cake --window --pace slow", 2, "--pace"},
        {"the bot plays from the main menu", "--autoplay cake --window --scene 2", 2, "does not go with --autoplay"},
        {"the bot's window ends with its recipes", "--autoplay cake --window --frames 3", 2, "does not go with --autoplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = sprinkle(offscreen, c.arguments + data_dir);
        EXPECT_EQ(ran.code, c.code) << ran.output;
        EXPECT_NE(ran.output.find(c.says), std::string::npos) << ran.output;
    }
}

// The window's record of its scene visits: a line a visit and its plot, or a usage error where
// there is no window to measure.
TEST(CommandLine, TheWindowRecordsItsSceneVisits) {
    testing_support::TempDir dir;
    const std::string data_dir = " --data-dir '" + (dir.path() / "data").string() + "'";
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    const std::string log = (dir.path() / "scenes.log").string(), plot = (dir.path() / "scenes.svg").string();
    struct Refused {
        const char* what;
        std::string arguments;
        const char* says;
    };
    const Refused refused[] = {
        {"headless draws nothing", "--headless --seconds 1 --perf-log '" + log + "'", "--perf-log goes with the window"},
        {"nor does the headless bot", "--autoplay cake --perf-log '" + log + "'", "--perf-log goes with the window"},
        {"a plot of no record", "--frames 3 --perf-plot '" + plot + "'", "give both"},
        {"a log it cannot write", "--frames 3 --perf-log '" + (dir.path() / "no" / "such" / "x.log").string() + "'",
         "cannot write the scene record"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        const Ran ran = sprinkle(offscreen, c.arguments + data_dir);
        EXPECT_NE(ran.code, 0) << ran.output;
        EXPECT_NE(ran.output.find(c.says), std::string::npos) << ran.output;
    }

    const Ran ran = sprinkle(offscreen, "--frames 20 --scene 4 --size 540x960 --perf-log '" + log + "' --perf-plot '" + plot + "'" +
                                            data_dir);
    ASSERT_EQ(ran.code, 0) << ran.output;
    std::ifstream in(log);
    std::vector<app::SceneFigures> visits;
    for (std::string line; std::getline(in, line);)
        if (auto v = app::parse_scene_line(line)) visits.push_back(*v);
    ASSERT_EQ(visits.size(), 1u) << "one scene, one visit";
    const app::SceneFigures& v = visits.front();
    EXPECT_EQ(v.scene, 4);
    EXPECT_EQ(v.frames, 20);
    EXPECT_GE(v.drawn, 1);
    EXPECT_GT(v.peak_rss_mib, 10);
    EXPECT_GT(v.worst_ms, 0);
    EXPECT_LE(v.median_ms, v.p99_ms);
    EXPECT_LE(v.p99_ms, v.worst_ms);
    EXPECT_GE(v.pages_most, 1u) << "the scene's pages are held";
    EXPECT_GT(v.page_mib_most, 0);
    std::ifstream svg(plot);
    const std::string drawn((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(drawn.find("Scene by scene in a "), std::string::npos) << drawn.substr(0, 400);
    EXPECT_NE(drawn.find("</svg>"), std::string::npos);
}

// In the game's own window at full pace the bot plays as it does headless with the same seed:
// the same line, from frames the window drew. The window's run ends by itself, so even a driver
// that shows nothing needs no --frames.
TEST(CommandLine, TheBotInTheWindowPlaysAsHeadless) {
    testing_support::TempDir one, two;
    const Ran headless = sprinkle(no_display, "--autoplay cake --seed 3 --data-dir '" + one.path().string() + "'");
    // On a machine with a graphics card the bot's window draws through its GL driver, which SDL
    // unloads again before the leak check at exit: what that driver keeps is reported from an
    // unknown module that no suppression can name, so the sanitizer build checks this run for
    // errors, not for leaks (the window's own leaks are checked by the window's tests).
    const std::string log = (two.path() / "scenes.log").string();
    const Ran window = sprinkle("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"",
                                "--autoplay cake --seed 3 --window --pace fast --size 1080x1920 --data-dir '" +
                                    (two.path() / "data").string() + "' --perf-log '" + log + "'");
    ASSERT_EQ(headless.code, 0) << headless.output;
    EXPECT_EQ(window.code, 0) << window.output;
    const std::regex result("autoplay cake: reached its end menu in [0-9]+ game seconds \\(seed 3\\)");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(headless.output, a, result)) << headless.output;
    ASSERT_TRUE(std::regex_search(window.output, b, result)) << window.output;
    EXPECT_EQ(a.str(), b.str());
    const std::regex drawn("sprinkle: ([0-9]+) frames in .* ([0-9]+) drawn");
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(window.output, frames, drawn)) << window.output;
    EXPECT_GT(std::stol(frames[1]), 60 * 60) << "a minute of play or more, a frame each 1/60 s";
    EXPECT_GT(std::stol(frames[2]), 0) << "the window drew what the bot did";

    // The bot's window records its scene visits as the player's does: every frame in one visit,
    // the recipe's scenes in the order played.
    std::ifstream in(log);
    std::vector<app::SceneFigures> visits;
    for (std::string line; std::getline(in, line);)
        if (auto v = app::parse_scene_line(line)) visits.push_back(*v);
    ASSERT_FALSE(visits.empty()) << window.output;
    long recorded = 0;
    for (const app::SceneFigures& v : visits) recorded += v.frames;
    EXPECT_EQ(recorded, std::stol(frames[1]));
    EXPECT_EQ(visits.front().scene, 0) << "from the main menu";
    EXPECT_GE(visits.size(), 6u) << "menu, recipe choice and the cake's scenes";
    for (std::size_t i = 1; i < visits.size(); ++i) {
        EXPECT_GT(visits[i].scene, visits[i - 1].scene) << "the cake's scenes follow one another";
        EXPECT_GE(visits[i].pages_most, 1u) << visits[i].name;
    }
}

TEST(CommandLine, ADataFolderItCannotUseIsAnErrorNamingIt) {
    testing_support::TempDir dir;
    const auto file = dir.write("a-file", "x");
    struct Case {
        std::string folder;
        int code;
        const char* says;
    };
    // A plain file can be neither the folder nor the parent of one. The last case lacks two
    // levels, new and data, and both have to be made.
    const Case cases[] = {
        {file.string(), 2, "is not a folder"},
        {(file / "below").string(), 2, "cannot be made"},
        {(dir.path() / "new" / "data").string(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Ran ran = sprinkle(no_display, "--headless --seconds 0.2 --data-dir '" + c.folder + "'");
        EXPECT_EQ(ran.code, c.code) << ran.output;
        if (c.code != 0) {
            EXPECT_NE(ran.output.find("--data-dir " + c.folder + " " + c.says), std::string::npos) << ran.output;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "new" / "data")) << "a missing folder is made";
}

TEST(CommandLine, AValueOutOfRangeGetsAShortMessage) {
    // Besides values below a range there are nan, 1e400, which is beyond a double, 1.5 for a scene
    // index, and a frame count beyond 64 bits (about 1.8e19).
    const char* arguments[] = {"--headless --seconds -1", "--headless --seconds nan", "--headless --seconds 1e400",
                               "--screenshot x.png --scene -3", "--screenshot x.png --scene 1.5",
                               "--screenshot x.png --at -1", "--frames 0", "--frames 99999999999999999999",
                               "--seed -1"};
    for (const char* a : arguments) {
        SCOPED_TRACE(a);
        const Ran ran = sprinkle(no_display, a);
        EXPECT_EQ(ran.code, 2) << ran.output;
        EXPECT_NE(ran.output.find(" from "), std::string::npos) << "says the range: " << ran.output;
        // The limit fails a run that prints a long text, such as a full list of options, along
        // with the message.
        EXPECT_LT(ran.output.size(), 160u) << ran.output;
    }
}

TEST(CommandLine, APictureSizeOutOfRangeIsAUsageErrorBeforeAnythingLoads) {
    const char* sizes[] = {"0x0", "0x960", "540x0", "8193x960", "99999x5", "540", "540x960x2", "-540x960", "axb"};
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        const Ran ran = sprinkle(no_display, std::string("--screenshot x.png --scene 1 --at 1 --size ") + size);
        EXPECT_EQ(ran.code, 2) << ran.output;
        EXPECT_NE(ran.output.find("--size must be"), std::string::npos) << ran.output;
        EXPECT_LT(ran.output.size(), 200u) << ran.output;
    }
}

namespace {

// Each run of the game with no display on a data folder of its own: its exit code and what it says.
struct Run {
    const char* what;
    std::string arguments;
    int code;
    std::vector<std::string> says;
};

void expect_runs(const std::vector<Run>& runs) {
    for (const Run& c : runs) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir data;
        const Ran ran = sprinkle(no_display, c.arguments + " --data-dir '" + data.path().string() + "'");
        EXPECT_EQ(ran.code, c.code) << ran.output;
        for (const std::string& part : c.says) EXPECT_NE(ran.output.find(part), std::string::npos) << ran.output;
    }
}

}  // namespace

TEST(CommandLine, AutoplayPlaysTheRecipesAskedForWithNoDisplay) {
    expect_runs({
        {"the cake", "--autoplay cake --seed 3", 0, {"autoplay cake: reached its end menu", "(seed 3)"}},
        {"both, one after the other", "--autoplay all", 0, {"autoplay cake: ", "autoplay cone: "}},
        {"a recipe the scenes do not have", "--autoplay pie", 2, {"--autoplay pie: no such recipe", "cake, cone, or all"}},
    });
}

TEST(CommandLine, AutoplayStoryboardPicturesEachRecipesScenes) {
    testing_support::TempDir data, pictures;
    const Ran ran = sprinkle(no_display, "--autoplay all --storyboard '" + pictures.path().string() + "' --data-dir '" +
                                             data.path().string() + "'");
    ASSERT_EQ(ran.code, 0) << ran.output;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures.path())) files.insert(entry.path().filename().string());
    // Every scene of both ways, as it came in, and each recipe's end.
    for (const char* first : {"cake-00-main_menu-1.png", "cake-01-recipe_choice-1.png", "cake-02-cake_fridge-1.png",
                              "cake-03-batter_mixing-1.png", "cake-04-moulding_baking-1.png", "cake-05-cake_decorating-1.png",
                              "cake-06-cake_tasting-1.png", "cake-06-cake_tasting-end.png", "cone-00-main_menu-1.png",
                              "cone-07-cone_fridge-1.png", "cone-08-ice_cream_mix-1.png", "cone-09-fruit_cutting-1.png",
                              "cone-10-ice_cream_machine-1.png", "cone-11-cone_decorating-1.png", "cone-12-cone_tasting-1.png",
                              "cone-12-cone_tasting-end.png"})
        EXPECT_TRUE(files.contains(first)) << first;
    for (const std::string& file : files) EXPECT_LE(file.size(), 40u) << "a plain name: " << file;
}

TEST(CommandLine, MonkeyAndSoakSumUpInALine) {
    expect_runs({
        {"a short monkey", "--monkey 300 --seed 2", 0, {"monkey: 300 events passed (seed 2)", "finished by the bot", "heap "}},
        {"no events", "--monkey 0", 2, {"--monkey"}},
        {"a soak too short to judge", "--soak 3", 1, {"soak: too short to tell", "too few loops"}},
    });
    // A soak long enough to judge sums up in a verdict line. Its memory and the menu's objects
    // must be flat; the frame cost is processor time, which a busy machine (the sanitizer build
    // beside seven others) can push past the margin for a while: that alone may read "NOT flat"
    // here, and the in-process soak test judges it with room for a busy machine.
    SCOPED_TRACE("a soak long enough to judge");
    testing_support::TempDir data;
    const Ran ran = sprinkle(no_display, "--soak 16 --data-dir '" + data.path().string() + "'");
    for (const char* part : {"soak: loop 1 (cake)", "soak: loop 2 (cone)"})
        EXPECT_NE(ran.output.find(part), std::string::npos) << ran.output;
    const auto verdict = ran.output.find("soak: NOT flat over");
    if (verdict == std::string::npos) {
        EXPECT_EQ(ran.code, 0) << ran.output;
        EXPECT_NE(ran.output.find("soak: flat over"), std::string::npos) << ran.output;
    } else {
        EXPECT_EQ(ran.code, 1) << ran.output;
        const std::string growth = ran.output.substr(ran.output.find("; ", ran.output.find(" MiB, ", verdict)) + 2);
        for (const char* grown : {"the heap grew", "the main menu went from"})
            EXPECT_EQ(growth.find(grown), std::string::npos) << ran.output;
        EXPECT_NE(growth.find("a frame went from"), std::string::npos) << ran.output;
    }
}

// A monkey that dies (here by a signal from outside, as a crash would kill it) says on its way
// down the seed and the event it was at, the command that replays it.
TEST(CommandLine, AMonkeyThatDiesSaysTheSeedAndEventThatReplayIt) {
    testing_support::TempDir data;
    const Ran ran = testing_support::shell("timeout -s SEGV 3 env " + no_display + " '" + SPRINKLE_GAME_BINARY +
                                           "' --monkey 1000000000 --seed 9 --data-dir '" + data.path().string() + "'");
    EXPECT_NE(ran.code, 0);
    const std::string said = "monkey: seed 9, died at event ";
    const auto at = ran.output.find(said);
    ASSERT_NE(at, std::string::npos) << ran.output;
    const long event = std::stol(ran.output.substr(at + said.size()));
    EXPECT_GT(event, 0);
    EXPECT_NE(ran.output.find("; replay: --monkey " + std::to_string(event) + " --seed 9"), std::string::npos) << ran.output;
}

namespace {

// The commands of the README's scenario table, each code span of its first column, in order.
std::vector<std::string> readme_script_commands() {
    std::ifstream in(SPRINKLE_README);
    std::vector<std::string> commands;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == "<!-- scenario-commands:start -->") inside = true;
        else if (line == "<!-- scenario-commands:end -->") break;
        if (!inside || line.rfind("| `", 0) != 0) continue;
        const std::string first_column = line.substr(1, line.find(" |", 1) - 1);
        for (std::size_t open = first_column.find('`'); open != std::string::npos;) {
            const std::size_t close = first_column.find('`', open + 1);
            commands.push_back(first_column.substr(open + 1, close - open - 1));
            open = first_column.find('`', close + 1);
        }
    }
    return commands;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The grown-up gate as a fresh install's first start shows it (the shipped settings ask a
// grown-up before the consent question), drawn by a script of one run of the game.
std::string gate_picture(const std::string& seed_arguments, const std::string& name) {
    testing_support::TempDir data, run;
    const auto script = run.write("gate.scenario", "wait 0.5\nexpect gate\npicture gate\n");
    const Ran ran = sprinkle(no_display, "--script '" + script.string() + "' --pictures '" + run.path().string() +
                                             "' --data-dir '" + data.path().string() + "' " + seed_arguments);
    EXPECT_EQ(ran.code, 0) << name << ": " << ran.output;
    std::ifstream in(run.path() / "gate.png", std::ios::binary);
    std::ostringstream png;
    png << in.rdbuf();
    EXPECT_GT(png.str().size(), 1000u) << name;
    return png.str();
}

}  // namespace

// The README's table of scenario commands is the runner's own: a command added to one and not to
// the other, or written differently, fails here.
TEST(CommandLine, ScriptCommandsAreTheReadmesTable) {
    const Ran ran = sprinkle(no_display, "--script-commands");
    ASSERT_EQ(ran.code, 0) << ran.output;
    const std::vector<std::string> readme = readme_script_commands();
    ASSERT_FALSE(readme.empty()) << "no scenario command table between its marks in " << SPRINKLE_README;
    EXPECT_EQ(lines_of(ran.output), readme);
}

// A child who watched the gate solved once must not have learnt its answer: every launch asks
// other digits, while a run given a seed asks the same ones again. Three launches all asking the
// same three digits happen once in a million.
TEST(CommandLine, TheGrownUpGateAsksOtherDigitsAtEveryLaunchUnlessASeedIsGiven) {
    const std::string first = gate_picture("", "first launch");
    const std::string second = gate_picture("", "second launch");
    const std::string third = gate_picture("", "third launch");
    EXPECT_FALSE(first == second && second == third) << "the same digits at every launch";
    EXPECT_EQ(gate_picture("--seed 7", "seed 7"), gate_picture("--seed 7", "seed 7 again"));
}

// A settings file or a script that is a pipe no one writes to, or endless zeros behind a link,
// is a short error naming it, exit 2, at once: not a game that hangs before its first frame.
TEST(CommandLine, ASettingsFileOrScriptThatIsNoFileIsAnErrorNamingIt) {
    testing_support::TempDir dir;
    const auto pipe = dir.path() / "pipe.json", zeros = dir.path() / "zeros.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zeros);
    const std::string data = " --data-dir '" + (dir.path() / "data").string() + "'";
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --seconds 0.1 --settings '" + pipe.string() + "'", pipe.string() + ": is a pipe, not a file"},
        {"--headless --seconds 0.1 --settings '" + zeros.string() + "'", zeros.string() + ": is a device or a socket, not a file"},
        {"--script '" + pipe.string() + "'", "the script " + pipe.string() + " is a pipe, not a file"},
        {"--script '" + zeros.string() + "'", "the script " + zeros.string() + " is a device or a socket, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Ran ran = sprinkle(no_display, c.arguments + data);
        EXPECT_EQ(ran.code, 2) << ran.output;
        EXPECT_NE(ran.output.find(c.says), std::string::npos) << ran.output;
    }
}

// The man page tells every option the game takes: each long option `--help` lists is written
// there, roff's escaped dashes and all.
TEST(CommandLine, TheManPageTellsEveryOption) {
    const Ran help = sprinkle(no_display, "--help");
    ASSERT_EQ(help.code, 0) << help.output;
    std::ifstream in(SPRINKLE_MAN_PAGE);
    ASSERT_TRUE(in) << SPRINKLE_MAN_PAGE;
    std::stringstream page;
    page << in.rdbuf();
    const std::string man = page.str();
    std::set<std::string> options;
    const std::regex long_option("--([a-z][a-z-]+)");
    for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), long_option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[1].str());
    ASSERT_TRUE(options.contains("autoplay")) << help.output;
    for (const std::string& option : options) {
        if (option == "help") continue;
        std::string escaped = "\\-\\-";
        for (const char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(escaped), std::string::npos) << "--" << option << " is not in the man page";
    }
}

// `--check` reads what the window reads as the window reads it: content the window would refuse
// at its start (an atlas page cut short, an empty or broken sound) fails the check, naming it.
TEST(CommandLine, TheCheckRefusesWhatTheWindowWouldRefuse) {
    const app::ContentPaths paths = app::default_content_paths();
    struct Case {
        const char* why;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"whole", [](const auto&) {}, ""},
        {"an atlas page cut to 20,000 bytes", [](const auto& d) { std::filesystem::resize_file(d / "atlas-5.webp", 20'000); },
         "atlas-5.webp: cannot read this atlas page: cut short"},
        {"an empty music file", [](const auto& d) { std::filesystem::resize_file(d / "audio" / "BGSound1.ogg", 0); },
         "BGSound1.ogg: cannot read this sound"},
        {"a sound with its headers spoilt",
         [](const auto& d) { std::ofstream(d / "audio" / "Baking_Sound.ogg", std::ios::binary) << "OggS and no Vorbis"; },
         "Baking_Sound.ogg: cannot read this sound"},
        {"a language's texts cut short",
         [](const auto& d) { std::filesystem::resize_file(d / "locale" / "en_XA" / "LC_MESSAGES" / "sprinkle-kitchen.mo", 200); },
         "sprinkle-kitchen.mo: the game would speak English instead: this catalogue is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::TempDir dir;
        const auto baked = dir.path() / "baked";
        std::filesystem::copy(paths.baked, baked, std::filesystem::copy_options::recursive);
        c.spoil(baked);
        const Ran ran = sprinkle(no_display, "--check --assets '" + paths.assets.string() + "' --baked '" + baked.string() +
                                                 "' --data-dir '" + (dir.path() / "data").string() + "'");
        EXPECT_EQ(ran.code, *c.says ? 2 : 0) << ran.output;
        EXPECT_NE(ran.output.find(*c.says ? c.says : "every atlas page and sound readable"), std::string::npos) << ran.output;
    }
}

// The language is chosen once at start, in every mode: --lang over the environment, which is read
// as gettext reads it; one the game has no texts in is English, said in one line, never an error.
TEST(CommandLine, TheLanguageComesFromLangOrTheEnvironmentAndAnUnknownOneIsEnglish) {
    struct Case {
        const char* what;
        std::string env, arguments;
        int lines;  // of "language:" in the log
    };
    const std::string clear = "-u LANGUAGE -u LC_ALL -u LC_MESSAGES " + no_display + " ";
    const std::string headless = " --headless --seconds 0.1";
    const Case cases[] = {
        {"an unknown --lang", clear + "LANG=C", "--lang xx" + headless, 1},
        {"an unknown --lang over a known system language", clear + "LANG=en_XA", "--lang xx" + headless, 1},
        {"the pseudo-language by --lang", clear + "LANG=C", "--lang en_XA" + headless, 0},
        {"the C locale is English", clear + "LANG=C.UTF-8", headless, 0},
        {"a system language the game has no texts in", clear + "LANGUAGE=sv:nb LANG=sv_SE.UTF-8", headless, 1},
        {"the system's list, the pseudo-language in it", clear + "LANGUAGE=sv:en_XA LANG=sv_SE.UTF-8", headless, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = sprinkle(c.env, c.arguments);
        EXPECT_EQ(ran.code, 0) << ran.output;
        std::size_t lines = 0;
        for (std::size_t at = ran.output.find("language: "); at != std::string::npos; at = ran.output.find("language: ", at + 1)) ++lines;
        EXPECT_EQ(lines, static_cast<std::size_t>(c.lines)) << ran.output;
    }

    // The screenshot speaks it too: the fruit board's ribbon in the pseudo-language is another picture.
    testing_support::TempDir dir;
    const auto shot = [&](const std::string& lang, const char* name) {
        const std::filesystem::path out = dir.path() / name;
        const Ran ran = sprinkle(clear + "LANG=C", lang + " --screenshot '" + out.string() + "' --scene 9 --at 1 --size 270x480");
        EXPECT_EQ(ran.code, 0) << ran.output;
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string english = shot("", "en.png"), pseudo = shot("--lang en_XA", "xa.png"), again = shot("--lang en", "en2.png");
    EXPECT_FALSE(english.empty());
    EXPECT_NE(english, pseudo);
    EXPECT_EQ(english, again) << "English by --lang is the English picture";
}
