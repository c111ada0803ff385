#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/content.h"
#include "app/dish_camera.h"
#include "app/front_end.h"
#include "app/monkey.h"
#include "app/soak.h"
#include "game/frame/game_manager.h"
#include "game/settings.h"
#include "platform/ads/consent_store.h"
#include "platform/headless/autoplay.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scenario.h"
#include "stage/errors.h"
#include "stage/regular_file.h"
#include "stage/scene_data.h"
#include "stage/std_compat.h"

namespace {

struct Options {
    bool headless = false;
    bool check = false;
    bool content_needs = false;
    bool script_commands = false;
    std::string script;
    std::string pictures;  // with --script: where its `picture` commands draw
    double seconds = 60;
    std::string screenshot;
    int scene = 0;
    double at = 0;
    std::string size = "1080x1920";
    std::string storyboard;
    app::WindowRun window;
    app::ContentPaths paths = app::default_content_paths();
    std::string settings;  // default: settings.json beside the scenes
    std::string data_dir;  // default: the user's data folder
    std::string ads = "fill";
    unsigned seed = 1;
    bool seed_given = false;  // the grown-up gate's digits differ at every launch without one
    std::string autoplay;  // a recipe's name, or "all"
    bool watch = false;    // with --autoplay: in a window
    std::string by = "rules";  // with --autoplay: what the bot follows, the rules it reads or the hint hand
    bool tap_to_place = false;  // switched on whatever the settings file says
    long monkey = 0;       // events for the monkey
    double soak = 0;       // game minutes of the soak
    std::string soak_plot; // with --soak: the SVG of its samples
    std::string switch_scanning;  // "on" or "off": over the settings file's
    std::optional<double> scan_step;
    std::optional<std::string> lang;  // --lang: the language to speak, whatever the system asks for
    stage::GameLanguage language;     // chosen once, at start
};

// A number the command line may take: finite, within [lo, hi], whole when it counts something.
// CLI11's own range checks print their bounds in full (a 300-digit largest double) and let a
// "nan" through; this says the range the game means, in a few words.
CLI::Validator within(double lo, double hi, bool whole, const std::string& what) {
    // Whole bounds print without decimals and the rest as a stream writes them: "from 0.1 to
    // 86400".
    auto shown = [](double v) {
        if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
        std::ostringstream s;
        s << v;
        return s.str();
    };
    const std::string range = "from " + shown(lo) + " to " + shown(hi);
    // Captures by value, because the validator is used after this function has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double v = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, v);
            // The parse must use up the whole text, so "5x" is refused. "nan" does parse, and
            // since every comparison with it is false, only the isfinite test stops it. Where a
            // whole number is wanted, 2.5 fails against its own floor.
            if (error != std::errc() || at != end || !std::isfinite(v) || v < lo || v > hi || (whole && v != std::floor(v)))
                return std::string(whole ? "a whole number " : "a number ") + range + ", not " + text;
            // For CLI11 an empty string means the value is accepted; any other text is the error
            // it shows.
            return {};
        },
        what + " " + range);
}

// The folder the player's answers are kept in: it must be a folder the game can write in,
// made (readable only by its user) when it is missing. Empty when it is; else what is wrong.
std::string unusable_data_dir(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        // Missing parents are made with the usual permissions; only the last folder gets the
        // private mode. An error here is not looked at, because mkdir then fails too and its errno
        // gives the reason.
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
        // EEXIST is let through because the folder may have appeared since the test above. Whether
        // it really is a folder is settled next.
        if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return std::string("cannot be made: ") + std::strerror(errno);
    }
    if (!std::filesystem::is_directory(folder, ec)) return "is not a folder";
    // Making files in a folder takes both write and search permission, hence the two flags.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "is a folder the game cannot write in";
    return {};
}

// Why the window cannot be seen here; nothing when it can. With no display the window would
// open nowhere and the game run unseen for ever.
std::optional<std::string> no_window_here(const app::WindowRun& run, bool ends_by_itself) {
#ifdef __EMSCRIPTEN__
    // In a browser the window is the page's canvas, always there.
    (void)run;
    (void)ends_by_itself;
    return std::nullopt;
#endif
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) {
        const std::string driver = std::getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && run.frames == 0 && !ends_by_itself)
            return "SDL_VIDEODRIVER=" + driver + " shows the window nowhere, and the game would run unseen for ever; give --frames N";
        return std::nullopt;
    }
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
    return "there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game cannot open its window. "
           "Without one: --headless, --script FILE, --screenshot OUT.png or --storyboard DIR";
}

std::filesystem::path data_folder(const Options& o) {
    return o.data_dir.empty() ? ads::default_data_dir() : std::filesystem::path(o.data_dir);
}

// Reads and checks the settings before anything starts; a bad value stops the game with its key.
std::unique_ptr<app::Product> make_product(const Options& o) {
    const std::filesystem::path settings = o.settings.empty() ? o.paths.assets / "settings.json" : std::filesystem::path(o.settings);
    game::Settings loaded = game::load_settings(settings, ads::studio_game_ids());
    ads::NetworkOptions network;
    network.fill = o.ads == "fill";
    network.seed = o.seed;
    network.back_closes_adverts = loaded.advert_manners.back_closes_adverts;
    auto product = std::make_unique<app::Product>(std::move(loaded), network, data_folder(o),
                                                  app::gate_seed(o.seed_given ? std::optional<unsigned>(o.seed) : std::nullopt));
    // The command line wins over what the grown-ups' corner kept.
    game::Settings& s = product->settings;
    if (o.tap_to_place) s.tap_to_place = true;
    if (!o.switch_scanning.empty()) s.switch_scanning = o.switch_scanning == "on";
    if (o.scan_step) s.scan_step_s = *o.scan_step;
    // The one-switch bot plays with the highlight moving on by itself.
    if (!o.autoplay.empty() && o.by == "switch") s.switch_scanning = true;
    product->corner.set_languages(stage::languages_in(o.paths.baked / "locale"), o.language.texts.language());
    product->use_photos(std::make_unique<app::DishCamera>());
    product->texts = std::make_shared<const stage::Catalogue>(o.language.texts);
    product->language_notes = o.language.notes;
    return product;
}

int run_script(const Options& o, app::Product& product) {
    const stage::RegularFile script = stage::read_regular_file(o.script, stage::file_limits::script);
    if (!script.read()) {
        std::cerr << "sprinkle: the script " << o.script << " " << script.why << "\n";
        return 2;
    }
    std::istringstream in(script.text);
    platform::HeadlessGame game(app::game_content(o.paths, product), [](std::string_view line) { std::cout << line << "\n"; });
    product.attach(game);
    platform::ScenarioSeams seams = app::product_seams(game, product);
    std::unique_ptr<app::PictureTaker> pictures;
    if (!o.pictures.empty()) {
        pictures = std::make_unique<app::PictureTaker>(game, o.pictures);
        seams.picture = [&pictures](const std::string& name) { pictures->take(name); };
    }
    platform::ScenarioRunner runner(game, seams);
    const auto result = runner.run(in);
    if (!result.passed) {
        std::cout << o.script << ":" << result.line << ": " << result.text << "\n  seen instead: " << result.seen << "\n";
        return 1;
    }
    std::cout << o.script << ": every line held\n";
    return 0;
}

// The bot plays the recipes asked for from the main menu, one after the other, going home between
// them. An error in the game's log fails the run as a stuck flow does; a recipe whose next scene
// is not built yet logs the one refused load of that scene.
int play_recipes(const Options& o, app::Product& product, platform::DrivenGame& game, const std::vector<std::string>& errors) {
    std::vector<platform::RecipePath> recipes;
    std::string known;
    for (const auto& r : platform::recipe_paths(game.stage().scenes())) {
        known += (known.empty() ? "" : ", ") + r.name;
        if (o.autoplay == "all" || o.autoplay == r.name) recipes.push_back(r);
    }
    if (recipes.empty()) {
        std::cerr << "sprinkle: --autoplay " << o.autoplay << ": no such recipe; the scenes have " << known << ", or all\n";
        return 2;
    }
    platform::Autoplay::Seams seams{app::product_seams(game, product), {}, {}};
    if (o.by == "hint") seams.hint = app::hint_seam(game);
    if (o.by == "switch" || o.by == "keys" || o.by == "pad") seams.keys = app::key_seam(game, product, o.by);
    seams.taps_only = o.by == "tap";
    std::unique_ptr<app::PictureTaker> pictures;
    if (!o.storyboard.empty()) {
        std::filesystem::create_directories(o.storyboard);
        pictures = std::make_unique<app::PictureTaker>(game, o.storyboard);
        seams.picture = [&pictures](const std::string& name) { pictures->take(name); };
    }
    platform::Autoplay bot(game, seams, o.seed);
    // One switch waits for the highlight to come round: a screen of twenty things takes a
    // round of three quarters of a minute at the slowest step.
    const double patience = o.by == "switch" ? 30 + 30 * product.settings.scan_step_s : 30;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const platform::RecipePath& r = recipes[i];
        if (i > 0) {
            if (const auto home = bot.go_home(recipes[i - 1], patience); !home.finished) {
                std::cerr << "sprinkle: " << home.failure << " (seed " << o.seed << ")\n";
                return 1;
            }
        }
        const auto result = bot.play(r, patience);
        if (!result.finished) {
            std::cerr << "sprinkle: " << result.failure << " (seed " << o.seed << ")\n";
            return 1;
        }
        const std::string refused = "no scene with index " + std::to_string(r.last() + 1);
        for (const std::string& line : errors)
            if (r.complete || line.find(refused) == std::string::npos) {
                std::cerr << "sprinkle: autoplay " << r.name << " (seed " << o.seed << "): the game logged " << line << "\n";
                return 1;
            }
        std::cout << "autoplay " << r.name << ": "
                  << (r.complete ? "reached its end menu"
                                 : "reached scene " + std::to_string(r.last()) + ", which asks for scene " +
                                       std::to_string(r.last() + 1) + ", not built yet")
                  << " in " << static_cast<int>(result.seconds) << " game seconds (seed " << o.seed << ")" << std::endl;
    }
    return 0;
}

// Headless, or in the game's own window (--window): the same bot, the same play for a seed.
int run_autoplay(const Options& o, app::Product& product) {
    std::vector<std::string> errors;  // the game's error lines, each said as it is logged
    const auto keep_errors = [&errors](std::string_view line) {
        if (line.find("error:") == std::string_view::npos) return;
        std::cerr << line << "\n";
        errors.emplace_back(line);
    };
    if (!o.watch) {
        platform::HeadlessGame game(app::game_content(o.paths, product), keep_errors);
        product.attach(game);
        return play_recipes(o, product, game, errors);
    }
    app::WindowRun run = o.window;
    run.store_page = product.settings.store_page;
    app::BotWindow window(app::game_content(o.paths, product), run, keep_errors,
                          [&product](stage::Stage& stage, const app::AddFrameHook& add) { product.attach(stage, add); });
    try {
        const int code = play_recipes(o, product, window, errors);
        std::cerr << "sprinkle: " << window.frames_said() << "\n";
        return code;
    } catch (const app::WindowClosed&) {
        std::cerr << "sprinkle: autoplay stopped: the window was closed before the bot had played every recipe asked for (seed "
                  << o.seed << ")\n";
        return 1;
    }
}

// The monkey's run being made, for the last words of a crash: its seed and event replay it.
const app::Monkey* running_monkey = nullptr;
unsigned running_seed = 0;

// Async-signal-safe: digits and write(2) only.
void say_where_it_died() {
    if (!running_monkey) return;
    char line[160];
    std::size_t n = 0;
    auto put = [&](const char* s) {
        while (*s && n < sizeof line - 1) line[n++] = *s++;
    };
    auto put_number = [&](unsigned long v) {
        char digits[24];
        int d = 0;
        do digits[d++] = static_cast<char>('0' + v % 10);
        while ((v /= 10) != 0 && d < 24);
        while (d > 0 && n < sizeof line - 1) line[n++] = digits[--d];
    };
    const auto event = static_cast<unsigned long>(running_monkey->event());
    put("\nmonkey: seed ");
    put_number(running_seed);
    put(", died at event ");
    put_number(event);
    put("; replay: --monkey ");
    put_number(event);
    put(" --seed ");
    put_number(running_seed);
    put("\n");
    [[maybe_unused]] const auto written = write(STDERR_FILENO, line, n);
}

extern "C" void monkey_died(int signal) {
    say_where_it_died();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The monkey plays from the main menu; a broken rule ends the run with the seed and event that
// replay it, a crash or a sanitizer's report says them as the process dies.
int run_monkey(const Options& o, app::Product& product) {
    // Thousands of photos of its dishes would fill the pictures folder: the monkey plays with no
    // camera, and the camera button says so (the camera has tests of its own).
    product.use_photos(nullptr);
    platform::HeadlessGame game(app::game_content(o.paths, product));
    product.attach(game);
    app::Monkey::Seams seams{app::product_seams(game, product), [&product](bool fill) { product.ads.set_fill(fill); },
                             [&game] { return app::broken_game_rules(game.stage()); }};
    app::Monkey monkey(game, seams, o.seed);
    running_monkey = &monkey;
    running_seed = o.seed;
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, monkey_died);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(say_where_it_died);
#endif
    const app::MonkeyResult r = monkey.run(o.monkey);
    running_monkey = nullptr;
    if (!r.passed) {
        std::cerr << "sprinkle: " << r.failure << "\n";
        return 1;
    }
    std::cout << "monkey: " << r.events << " events passed (seed " << o.seed << "): " << r.visits << " scene visits, "
              << r.ways_walked << " recipes walked through and " << r.recipes_finished << " finished by the bot, "
              << r.frames << " frames (" << static_cast<long>(static_cast<double>(r.frames) * platform::HeadlessGame::frame_seconds)
              << " game seconds, " << static_cast<long>(r.played) << " of them played), at most " << r.most_objects << " objects, heap " << std::fixed
              << std::setprecision(2) << static_cast<double>(r.heap_first) / 1048576 << " to "
              << static_cast<double>(r.heap_most) / 1048576 << " MiB\n";
    return 0;
}

// Menu -> recipe -> eating -> menu by the bot until the game minutes have passed, a line a loop;
// the last line says whether memory and frame cost stayed flat.
int run_soak(const Options& o, app::Product& product) {
    platform::HeadlessGame game(app::game_content(o.paths, product));
    product.attach(game);
    const app::SoakResult r = app::soak(game, app::product_seams(game, product), o.soak, o.seed);
    for (const app::SoakSample& s : r.samples) {
        char line[160];
        std::snprintf(line, sizeof line, "soak: loop %d (%s): %.0f game s, heap %.2f MiB, %zu objects, %.2f us a frame",
                      s.loop, s.recipe.c_str(), s.game_seconds, static_cast<double>(s.heap) / 1048576, s.objects, s.frame_us);
        std::cout << line << "\n";
    }
    if (!o.soak_plot.empty()) {
        std::ofstream(o.soak_plot) << app::soak_svg(r.samples);
        std::cout << "wrote " << o.soak_plot << "\n";
    }
    if (!r.finished) {
        std::cerr << "sprinkle: " << r.failure << " (seed " << o.seed << ")\n";
        return 1;
    }
    const std::string growth = app::soak_growth(r.samples);
    const auto& first = r.samples.size() > 1 ? r.samples[1] : r.samples.front();
    const auto& last = r.samples.back();
    char figures[200];
    std::snprintf(figures, sizeof figures, "%zu loops, %.0f game minutes (seed %u): heap %.2f to %.2f MiB, %.2f to %.2f us a frame",
                  r.samples.size(), last.game_seconds / 60, o.seed, static_cast<double>(first.heap) / 1048576,
                  static_cast<double>(last.heap) / 1048576, first.frame_us, last.frame_us);
    if (growth.find("too few loops") != std::string::npos) {
        std::cout << "soak: too short to tell over " << figures << "; " << growth << "\n";
        return 1;
    }
    if (!growth.empty()) {
        std::cout << "soak: NOT flat over " << figures << "; " << growth << "\n";
        return 1;
    }
    std::cout << "soak: flat over " << figures << "\n";
    return 0;
}

// Every scene loads with every sprite and sound it names, and every atlas page and sound reads
// as the window reads them, or the error says which file lacks what.
int run_check(const Options& o, app::Product& product) {
    const stage::GameContent content = app::game_content(o.paths, product);
    platform::HeadlessGame game(content);
    app::check_content_decodes(content, game.stage().scenes());
    // A language's texts the game would refuse at start fail the build instead.
    const std::filesystem::path locale = o.paths.baked / "locale";
    const std::vector<std::string> languages = stage::languages_in(locale);
    for (const std::string& code : languages) {
        const std::filesystem::path file = stage::catalogue_file(locale, code);
        if (const auto read = stage::Catalogue::read(file, code); !read.read())
            throw stage::ContentError(file.string() + ": the game would speak English instead: this catalogue " + read.fault);
    }
    std::cout << "sprinkle: " << game.stage().scenes().size() << " scenes from " << o.paths.assets.string()
              << ", every sprite and sound found, every atlas page and sound readable, the texts of " << languages.size()
              << " languages readable\n";
    return 0;
}

// What each scene needs on hand, for the browser build's split of the content.
int run_content_needs(const Options& o, app::Product& product) {
    const stage::GameContent content = app::game_content(o.paths, product);
    platform::HeadlessGame game(content);
    std::cout << app::content_needs_json(content, game.stage().scenes(), game.stage().sprites()) << "\n";
    return 0;
}

int run_headless(const Options& o, app::Product& product) {
    platform::HeadlessGame game(app::game_content(o.paths, product), [](std::string_view line) { std::cout << line << "\n"; });
    product.attach(game);
    // Cut to whole frames: 60 seconds are 3,600 steps, and the longest run allowed, 86,400
    // seconds, is about 5.2 million, well within an int.
    const int frames = static_cast<int>(o.seconds / platform::HeadlessGame::frame_seconds);
    // Stepped one frame at a time so that a quit asked for by the game ends the run at the next
    // check.
    for (int i = 0; i < frames && game.services().quits == 0; ++i) game.step_frames(1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Sprinkle Kitchen: make an ice cream cake or a unicorn ice cream cone"};
    Options o;
    cli.add_flag("--headless", o.headless, "run with no window and no sound, fixed 60 fps steps");
    cli.add_flag("--check", o.check, "load every scene with its sprites and sounds, then exit (the build runs it)");
    cli.add_flag("--content-needs", o.content_needs,
                 "print, as JSON, the atlas pages and sounds each scene needs on hand before it starts, then exit");
    cli.add_option("--script", o.script, "play a scenario script headless")->check(CLI::ExistingFile);
    cli.add_flag("--script-commands", o.script_commands, "list the commands a scenario script may use, one a line, then exit");
    cli.add_option("--pictures", o.pictures, "with --script: the folder its picture commands draw into (540x960)");
    cli.add_option("--seconds", o.seconds, "with --headless: game seconds to run")
        ->check(within(0.1, 86400, false, "--seconds"));
    const CLI::Option* assets =
        cli.add_option("--assets", o.paths.assets, "folder with scenes/ and settings.json (and the baked content, as installed)");
    const CLI::Option* baked = cli.add_option("--baked", o.paths.baked, "folder with the baked sprites and sounds");
    cli.add_option("--screenshot", o.screenshot, "render one frame offscreen to this PNG (no display needed)");
    const CLI::Option* scene = cli.add_option("--scene", o.scene, "with --screenshot or the window: the scene index to load")->check(within(0, 99, true, "--scene"));
    cli.add_option("--at", o.at, "with --screenshot: game seconds to play before the picture")
        ->check(within(0, 600, false, "--at"));
    // Read as the command line is, like every other value out of its range: refused before any content loads.
    const CLI::Option* size = cli.add_option("--size", o.size, "with --screenshot: picture size WIDTHxHEIGHT; with the window: its size")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                try {
                    app::parse_picture_size(text);
                } catch (const std::invalid_argument& e) {
                    return e.what();
                }
                return {};
            },
            "WIDTHxHEIGHT from 1x1 to 8192x8192"));
    cli.add_option("--storyboard", o.storyboard,
                   "write a picture of every scene into this folder; with --autoplay, of each scene's main moments");
    cli.add_option("--autoplay", o.autoplay, "a bot plays this recipe (or all) from the main menu to its end menu, headless");
    cli.add_option("--monkey", o.monkey,
                   "a monkey does this many random taps, presses, drags, back presses and pauses over every scene, "
                   "headless; a broken rule prints the seed and event that replay it")
        ->check(within(1, 1e9, true, "--monkey"));
    cli.add_option("--soak", o.soak,
                   "the bot plays menu, recipe, eating and menu again, recipes alternating, for this many game minutes, "
                   "headless, sampling memory and frame cost each loop")
        ->check(within(1, 6000, false, "--soak"));
    cli.add_option("--soak-plot", o.soak_plot, "with --soak: write its samples as an SVG plot to this file");
    cli.add_flag("--window", o.watch, "with --autoplay: play in the game's window, to watch or to measure");
    cli.add_option("--by", o.by,
                   "with --autoplay: rules (the bot reads what the screen offers), hint (it follows only the hint hand), "
                   "tap (it reads the offers but only taps, with tap-to-place on), or switch, keys, pad (it plays by the "
                   "highlight alone: one switch key, the keyboard, a gamepad's buttons)")
        ->check(CLI::IsMember({"rules", "hint", "tap", "switch", "keys", "pad"}));
    cli.add_option("--switch-scanning", o.switch_scanning,
                   "on: the highlight moves on through what the screen offers by itself and Space or Enter chooses; off: "
                   "it moves by Tab, the arrows or a gamepad (default: the settings file's switch_scanning)")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--scan-step", o.scan_step, "seconds the highlight stays on each thing with switch scanning (default: the settings file's scan_step_s)")
        ->check(within(1, 4, false, "--scan-step"));
    std::string pace = "watch";
    cli.add_option("--pace", pace, "with --autoplay --window: watch (a frame every 16 ms) or fast (as fast as the machine draws)")
        ->check(CLI::IsMember({"watch", "fast"}))
        ->capture_default_str();
    cli.add_option("--perf-log", o.window.perf_log,
                   "with the window: write each scene visit's peak memory, frame times, processor time and atlas pages to "
                   "this file, a line a visit");
    const CLI::Option* perf_plot =
        cli.add_option("--perf-plot", o.window.perf_plot, "with --perf-log: also draw its visits as an SVG plot into this file");
    cli.add_flag("--tap-to-place", o.tap_to_place,
                 "a tap lifts a thing to drag and a tap on its place puts it there; a finger held still on the cake or "
                 "the bowl rubs or stirs (whatever the settings file says)");
    cli.add_flag("--fullscreen", o.window.fullscreen, "start the window full screen (F11 switches)");
    cli.add_flag("--software", o.window.software, "draw the window with the software renderer");
    const CLI::Option* frames = cli.add_option("--frames", o.window.frames, "stop the window after this many frames")
        ->check(within(1, 1e9, true, "--frames"));
    cli.add_option("--settings", o.settings, "product settings file (default: settings.json in the assets folder)");
    cli.add_option("--data-dir", o.data_dir, "folder for the advertising consent answer (default: the user's data folder)");
    cli.add_option("--ads", o.ads, "whether the offline advertising network fills requests")
        ->check(CLI::IsMember({"fill", "nofill"}))
        ->capture_default_str();
    CLI::Option* seed =
        cli.add_option("--seed", o.seed,
                       "seed for which of the studio's games the adverts show, of the grown-up gate's digits (without it they "
                       "differ at every launch), and of the autoplay's and the monkey's play")
            ->check(within(0, 4294967295.0, true, "--seed"))
            ->capture_default_str();
    std::string lang;
    const CLI::Option* lang_option =
        cli.add_option("--lang", lang,
                       "the language of the game's texts (de, pt_BR, ...) in any mode, whatever the system asks for; "
                       "one the game has no texts in is English");
    try {
        cli.parse(argc, argv);
        if (lang_option->count() > 0) o.lang = lang;
        o.seed_given = seed->count() > 0;
        o.window.fast = pace == "fast";
        if (size->count() > 0) o.window.size = app::parse_picture_size(o.size);
    } catch (const CLI::ParseError& e) {
        // --help is no error; anything else the command line got wrong is a usage error.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (!o.autoplay.empty() && scene->count() > 0) {
        std::cerr << "sprinkle: --scene does not go with --autoplay: the bot plays each recipe from the main menu\n";
        return 2;
    }
    if (!o.autoplay.empty() && frames->count() > 0) {
        std::cerr << "sprinkle: --frames does not go with --autoplay: the bot's window closes when its recipes are played\n";
        return 2;
    }
    if (o.script_commands) {
        for (const std::string& command : platform::scenario_commands()) std::cout << command << "\n";
        return 0;
    }

    // An installed content folder given whole holds the baked content too.
    if (assets->count() > 0 && baked->count() == 0 && app::holds_all_content(o.paths.assets)) o.paths.baked = o.paths.assets;
    if (!o.data_dir.empty()) {
        if (const std::string wrong = unusable_data_dir(o.data_dir); !wrong.empty()) {
            std::cerr << "sprinkle: --data-dir " << o.data_dir << " " << wrong << "\n";
            return 2;
        }
    }
    const bool bot_window = !o.autoplay.empty() && o.watch;
    const bool windowless = o.check || o.content_needs || o.headless || !o.script.empty() || !o.screenshot.empty() ||
                            (!o.storyboard.empty() && !bot_window) || o.monkey > 0 || o.soak > 0 ||
                            (!o.autoplay.empty() && !o.watch);
    if (!o.window.perf_log.empty() && windowless) {
        std::cerr << "sprinkle: --perf-log goes with the window (the game's, or the bot's with --autoplay --window): it "
                     "measures what a window draws\n";
        return 2;
    }
    if (perf_plot->count() > 0 && o.window.perf_log.empty()) {
        std::cerr << "sprinkle: --perf-plot draws what --perf-log records: give both\n";
        return 2;
    }
    if (!windowless) {
        if (const auto why = no_window_here(o.window, bot_window)) {
            std::cerr << "sprinkle: " << *why << "\n";
            return 2;
        }
    }

    // --lang first, then the language a grown-up chose in the corner, then the device's.
    std::optional<std::string> spoken = o.lang;
    if (!spoken) {
        const std::string kept = platform::CornerChoicesStore(data_folder(o)).load({}).choices.language;
        if (!kept.empty()) spoken = kept;
    }
    o.language = app::game_language(o.paths, spoken, [](const char* name) { return std::getenv(name); });
    try {
        const auto product = make_product(o);
        const app::AttachToGame attach = [&product](stage::Stage& stage, const app::AddFrameHook& add) {
            product->attach(stage, add);
        };
        if (o.check) return run_check(o, *product);
        if (o.content_needs) return run_content_needs(o, *product);
        if (!o.script.empty()) return run_script(o, *product);
        if (!o.autoplay.empty()) return run_autoplay(o, *product);
        if (o.monkey > 0) return run_monkey(o, *product);
        if (o.soak > 0) return run_soak(o, *product);
        if (o.headless) return run_headless(o, *product);
        if (!o.screenshot.empty()) {
            app::write_screenshot(app::game_content(o.paths, *product), o.scene, o.at, app::parse_picture_size(o.size),
                                  o.screenshot, attach);
            return 0;
        }
        if (!o.storyboard.empty()) {
            // Each scene's picture comes from a fresh game with a product of its own.
            const app::MakeGameSetup fresh = [&o] {
                std::shared_ptr<app::Product> own = make_product(o);
                return app::GameSetup{app::game_content(o.paths, *own),
                                      [own](stage::Stage& stage, const app::AddFrameHook& add) { own->attach(stage, add); },
                                      own};
            };
            for (const auto& file : app::write_storyboard(fresh, o.storyboard))
                std::cout << "wrote " << file.string() << "\n";
            return 0;
        }
        o.window.store_page = product->settings.store_page;
        if (scene->count() > 0) o.window.scene = o.scene;
        return app::run_window(app::game_content(o.paths, *product), o.window, attach);
    } catch (const game::SettingsError& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 2;
    } catch (const stage::ContentError& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 2;
    } catch (const std::out_of_range& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "sprinkle: " << e.what() << "\n";
        return 1;
    }
}
