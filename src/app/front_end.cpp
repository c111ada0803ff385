/*
 * Runs the game in a window, for a player or for a bot, and draws it without a display for single
 * screenshots, a series of pictures and a storyboard. A run builds its game from the content, lets
 * the caller's attach add frame hooks, then steps it. A window may carry a WindowRecord, which
 * gathers figures from finished frames and completes its log when it is destroyed. For pictures
 * SDL must be told to do without a display before it starts, and must stop after the canvas has
 * gone.
 */
#include "app/front_end.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/scene_record.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/headless/recorders.h"
#include "stage/game_content.h"
#include "stage/sprite_catalog.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/window_game.h"
#include "stage/errors.h"
#include "stage/regular_file.h"
#include "stage/scene_content.h"
#include "stage/scene_loader.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page brings the content part by part (index.html) and knows which have come.
// clang-format off
EM_JS(int, page_scene_here, (int index), {
    return Module.sprinkleContent ? Module.sprinkleContent.sceneHere(index) : 1;
});
// Without a sprinkleContent on the page, a scene counts as here and a file as not coming, so the
// game waits for nothing.
EM_JS(int, page_file_coming, (const char* path), {
    return Module.sprinkleContent ? Module.sprinkleContent.coming(UTF8ToString(path)) : 0;
});
// clang-format on
#endif

namespace app {
namespace {

#ifdef __EMSCRIPTEN__
// The scenes' files as the page has them: a scene is here once every part it needs has come.
class PageContent final : public stage::SceneContent {
public:
    bool scene_here(int index) override { return page_scene_here(index) != 0; }
    bool coming(const std::filesystem::path& file) const override {
        // The path is normalised as text first, so that a/./b.ogg is asked about as a/b.ogg.
        return page_file_coming(file.lexically_normal().c_str()) != 0;
    }
};
#endif

// The storyboard uses one moment and one size for its pictures, which lets a single canvas draw
// them all.
constexpr double storyboard_seconds = 3.0;
constexpr PictureSize storyboard_size{540, 960};

// No display is needed for pictures: SDL is told so before anything of it starts.
void no_display() { SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0); }

// An empty attach is allowed and leaves the game as it is.
void attach_headless(platform::HeadlessGame& game, const AttachToGame& attach) {
    if (attach) attach(game.stage(), [&game](std::function<void(double)> hook) { game.on_frame(std::move(hook)); });
}

// The indices of the scene files of a folder (the stage reads and checks them fully later).
std::set<int> scene_indices(const std::filesystem::path& folder) {
    std::set<int> out;
    // A missing folder is an error, unlike a folder without scenes, which gives an empty set.
    if (!std::filesystem::is_directory(folder)) throw stage::ContentError(folder.string() + ": no scene folder");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto& p = entry.path();
        std::error_code ec;
        // The schema lies among the scenes with the same ending, and a folder may be named like a
        // scene file; neither is a scene.
        if (p.extension() != ".json" || p.filename() == "scene.schema.json" || entry.is_directory(ec)) continue;
        // A file that cannot be read is named when the stage reads it.
        const stage::RegularFile f = stage::read_regular_file(p, stage::scene_limits::file_bytes);
        if (!f.read()) continue;
        // Parsing is told not to throw: broken JSON gives a discarded value, which is no object
        // and so adds nothing.
        const auto doc = nlohmann::json::parse(f.text, nullptr, false);
        // A whole number is required: 4 is taken, while "4" and 4.0 are passed over. The set puts
        // the indices in ascending order and merges a repeated one.
        if (doc.is_object() && doc.contains("index") && doc["index"].is_number_integer()) out.insert(doc["index"].get<int>());
    }
    return out;
}

platform::sdl::WindowOptions window_options(const WindowRun& run) {
    platform::sdl::WindowOptions options;
    options.fullscreen = run.fullscreen;
    options.software = run.software;
    // Without a size the options keep their own default width and height.
    if (run.size) {
        options.width = run.size->width;
        options.height = run.size->height;
    }
    return options;
}

std::string frames_in(const platform::sdl::WindowGame& game, Uint64 ms) {
    // For 120 frames in 2000 ms this gives 2 seconds and 60 frames a second. A run of 0 ms reports
    // a rate of 0 instead of dividing by zero.
    const double seconds = static_cast<double>(ms) / 1000.0;
    std::ostringstream said;
    said << game.frames() << " frames in " << seconds << " s ("
         << (seconds > 0 ? static_cast<double>(game.frames()) / seconds : 0.0) << " frames a second; "
         << game.drawn_frames() << " drawn, the rest showed no change";
    // A screen smaller than the size asked for shrinks the window: the size drawn is said.
    int w = 0, h = 0;
    // SDL returns 0 on success; on failure the size is left out and the rest is still said.
    if (SDL_GetRendererOutputSize(game.renderer_handle(), &w, &h) == 0) said << "; " << w << "x" << h << " pixels";
    said << ")";
    return said.str();
}

}  // namespace

// Reads WIDTHxHEIGHT strictly and throws invalid_argument for anything else, quoting the text as
// it was given.
PictureSize parse_picture_size(const std::string& text) {
    const auto x = text.find('x');
    const auto number = [&](const std::string& part) {
        // Digits alone pass, so signs, spaces and a second x are refused: 540x960x2 fails on the
        // part "960x2". Five digits at most keep stoi from overflowing.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("--size must be WIDTHxHEIGHT in pixels, like 540x960 (got \"" + text + "\")");
        return std::stoi(part);
    };
    // This must come before the split: npos + 1 wraps round to 0, and the whole text would be read
    // as the height.
    if (x == std::string::npos)
        throw std::invalid_argument("--size must be WIDTHxHEIGHT in pixels, like 540x960 (got \"" + text + "\")");
    const PictureSize s{number(text.substr(0, x)), number(text.substr(x + 1))};
    // 99999x1 passes the digit test and is stopped here, as is 0x960.
    if (s.width < 1 || s.height < 1 || s.width > 8192 || s.height > 8192)
        throw std::invalid_argument("--size must be between 1x1 and 8192x8192 (got \"" + text + "\")");
    return s;
}

// Tries the atlas and the scenes' sounds without playing anything, and throws at the first fault.
// The atlas is a temporary, made for its checks and dropped at once.
void check_content_decodes(const stage::GameContent& content, const std::vector<stage::SceneData>& scenes) {
    // The atlas checks every page of every density as it is made, decoding none of them.
    if (!content.sprites.empty()) platform::sdl::Atlas(stage::SpriteCatalog::load(content.sprites), 192);
    if (content.clips.empty()) return;
    for (const std::string& clip : platform::sdl::clips_of(scenes)) {
        const std::filesystem::path file = stage::clip_file(content.clips, clip);
        // A negative length marks a sound that could not be read; a length of zero is let through.
        if (platform::clip_file_seconds(file) < 0)
            throw stage::ContentError(file.string() + ": cannot read this sound: not an Ogg Vorbis or WAV sound its decoder takes");
    }
}

int run_window(const stage::GameContent& content, const WindowRun& run, const AttachToGame& attach) {
    const platform::sdl::WindowOptions options = window_options(run);
    // A copy, so that the scene asked for does not change the caller's content.
    stage::GameContent opened = content;
    if (run.scene) opened.first_scene = *run.scene;
#ifdef __EMSCRIPTEN__
    // In a browser run() hands the loop to the page and the frames come after this call has
    // left for the browser, its stack given back: the game cannot live in this call's frame.
    static std::unique_ptr<platform::sdl::WindowGame> kept;
    // Static like the game, because the content is given a bare pointer to it that is used after
    // this call has gone. It has to be set before the game is made from that content.
    static PageContent page_content;
    opened.scene_content = &page_content;
    kept = std::make_unique<platform::sdl::WindowGame>(opened, options);
    platform::sdl::WindowGame& game = *kept;
#else
    platform::sdl::WindowGame game(opened, options);
#endif
    game.services().set_store_page(run.store_page);
    if (attach) attach(game.stage(), [&game](std::function<void(double)> hook) { game.on_frame(std::move(hook)); });
    std::unique_ptr<WindowRecord> record;
    // Made after attach and before the first frame, so the record sees the run from its start.
    if (!run.perf_log.empty()) record = std::make_unique<WindowRecord>(game, run);
    const Uint64 start = SDL_GetTicks64();
    // A count of zero or less means no limit.
    game.run(run.frames > 0 ? std::optional<long>(run.frames) : std::nullopt);
    // Let go here so that the last visit and the plot are written while the window is still open
    // and before the closing line is printed.
    record.reset();
    std::cerr << "sprinkle: " << frames_in(game, SDL_GetTicks64() - start) << "\n";
    return 0;
}

// Shared by the WindowRecord and the callback it leaves with the game. The callback cannot be
// taken back, so the log stays in memory for as long as either holds it.
struct WindowRecord::Log {
    SceneRecord record;
    std::ofstream out;
    std::string plot, title;
    std::vector<SceneFigures> visits;
    // Set when the record ends; frames after that are ignored.
    bool closed = false;

    void write(const SceneFigures& visit) {
        // Kept in memory as well as written, because the plot at the end needs the visits
        // together.
        visits.push_back(visit);
        // Line by line: a run that dies still leaves the visits before.
        out << scene_line(visit) << std::endl;
    }
};

WindowRecord::WindowRecord(platform::sdl::WindowGame& game, const WindowRun& run) : log_(std::make_shared<Log>()) {
    log_->out.open(run.perf_log);
    // A path that cannot be opened stops the run before play, with the system's reason.
    if (!log_->out) throw std::runtime_error("cannot write the scene record " + run.perf_log + ": " + std::strerror(errno));
    // Zeros and an empty info stand in if SDL cannot answer: the header then says 0x0 and "?" and
    // the record goes on.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(game.renderer_handle(), &w, &h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(game.renderer_handle(), &info);
    log_->out << scene_log_header() << "\n# window " << w << "x" << h << ", renderer " << (info.name ? info.name : "?") << "\n";
    log_->plot = run.perf_plot;
    log_->title = "Scene by scene in a " + std::to_string(w) + "x" + std::to_string(h) + " window (" +
                  (info.name ? info.name : "?") + ")";
    // The callback copies the shared pointer, not this, so it stays valid after the WindowRecord
    // has been destroyed.
    game.on_frame_done([log = log_, &game](double work, bool drawn) {
        if (log->closed) return;
        const platform::sdl::Atlas& atlas = game.renderer().atlas();
        const stage::Stage& st = game.stage();
        // Most frames just add to the current visit; when the record hands back a finished one, it
        // is written at once.
        if (const auto closed = log->record.frame(st.current_scene(), st.scene_name(), {work, drawn, atlas.pages_held(), atlas.bytes_held()}))
            log->write(*closed);
    });
}

// The order matters: frames are shut out first, then the visit still running is finished and
// written, and the plot comes last so that it includes that visit.
WindowRecord::~WindowRecord() {
    log_->closed = true;
    if (const auto last = log_->record.finish()) log_->write(*last);
    if (!log_->plot.empty()) std::ofstream(log_->plot) << scene_record_svg(log_->visits, log_->title);
}

// Opens a window that is driven by calls instead of its own loop. The scene and frame count of the
// run are not read here: the first scene is the content's, and the caller decides how many frames
// to step.
BotWindow::BotWindow(const stage::GameContent& content, const WindowRun& run, Log log, const AttachToGame& attach)
    : paced_(!run.fast) {
    platform::sdl::WindowOptions options = window_options(run);
    options.driven = true;
    options.log = std::move(log);
    game_ = std::make_unique<platform::sdl::WindowGame>(content, options);
    platform::sdl::WindowGame& game = *game_;
    // Whoever watches sees whose hand plays, and why their mouse moves nothing.
    SDL_SetWindowTitle(game.window(), "Sprinkle Kitchen (autoplay)");
    game.services().set_store_page(run.store_page);
    if (attach) attach(game.stage(), [&game](std::function<void(double)> hook) { game.on_frame(std::move(hook)); });
    if (!run.perf_log.empty()) record_ = std::make_unique<WindowRecord>(game, run);
    // Taken last, so the time spent opening the window and loading does not lower the frame rate
    // reported.
    opened_ms_ = SDL_GetTicks64();
}

BotWindow::~BotWindow() = default;

stage::Stage& BotWindow::stage() { return game_->stage(); }

void BotWindow::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A frame that waited for a new scene's pages did not step the game: the bot's frames
        // are the game's steps, as headless.
        do {
            // Checked before each frame, waiting ones included, so closing the window during a
            // load ends the run by WindowClosed instead of looping on.
            if (game_->quitting()) throw WindowClosed();
            game_->play_frame(paced_);
            // An unpaced run would otherwise spin at full speed while it waits for pages. With
            // three waiting frames, step_frames(2) plays five frames and the game moves by two.
            if (!game_->stepped() && !paced_) SDL_Delay(1);
        } while (!game_->stepped());
    }
}

std::string BotWindow::frames_said() const { return frames_in(*game_, SDL_GetTicks64() - opened_ms_); }

void write_screenshot(const stage::GameContent& content, int scene, double seconds, PictureSize size,
                      const std::filesystem::path& out, const AttachToGame& attach) {
    // Has to come before the runtime below, since SDL reads the variable when its video starts. A
    // driver already set in the environment is kept.
    no_display();
    platform::sdl::SdlRuntime sdl(false);
    stage::GameContent c = content;
    c.first_scene = scene;
    platform::HeadlessGame game(c);
    attach_headless(game, attach);
    // Atlas and font are read before the scene plays: a broken one fails at once.
    platform::sdl::OffscreenCanvas canvas(game.stage().sprites(), size.width, size.height,
                                          platform::sdl::fonts_for(game.stage()));
    // Set before the frames are stepped, so the scene plays in the shape of the picture and not
    // just its last frame.
    game.stage().camera().set_viewport(size.width, size.height);
    // Rounded, not cut: a quotient such as 29.9999 would lose a frame in the cast. At 1/60 s a
    // frame, 0.5 s would be 30 steps.
    game.step_frames(static_cast<int>(std::lround(seconds / platform::HeadlessGame::frame_seconds)));
    canvas.draw(game.stage());
    canvas.save_png(out);
}

// The member order is needed: members are destroyed in reverse, so the canvas goes while SDL is
// still running.
struct PictureTaker::Drawing {
    platform::sdl::SdlRuntime sdl{false};
    std::unique_ptr<platform::sdl::OffscreenCanvas> canvas;
};

PictureTaker::PictureTaker(platform::DrivenGame& game, std::filesystem::path folder, PictureSize size)
    : game_(game), folder_(std::move(folder)) {
    no_display();
    // Made in the body and not in the initialiser list, because its SDL must start after
    // no_display.
    drawing_ = std::make_unique<Drawing>();
    drawing_->canvas = std::make_unique<platform::sdl::OffscreenCanvas>(game.stage().sprites(), size.width, size.height,
                                                                         platform::sdl::fonts_for(game.stage()));
    game.stage().camera().set_viewport(size.width, size.height);
    std::filesystem::create_directories(folder_);
}

PictureTaker::~PictureTaker() = default;

void PictureTaker::take(const std::string& name) {
    // The picture's camera is the picture's only: a window's own viewport comes back, and the
    // pointer stays where the window shows it.
    stage::Camera& camera = game_.stage().camera();
    // Read before the drawing, which may set the camera to the picture's size, and put back before
    // the file is saved, so a failed save leaves the window's view right.
    const int width = camera.width_px(), height = camera.height_px();
    drawing_->canvas->draw(game_.stage());
    camera.set_viewport(width, height);
    drawing_->canvas->save_png(folder_ / (name + ".png"));
}

std::vector<std::filesystem::path> write_storyboard(const MakeGameSetup& make, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> written;
    // This first setup is made just to learn the scene folder.
    const std::set<int> indices = scene_indices(make().content.scenes);
    // Returns before the folder is created or SDL started, so no scenes means no trace on disk.
    if (indices.empty()) return written;
    std::filesystem::create_directories(folder);
    no_display();
    platform::sdl::SdlRuntime sdl(false);
    std::unique_ptr<platform::sdl::OffscreenCanvas> canvas;
    for (const int index : indices) {
        // A new setup for each scene, so that no choice or state from one picture shows in the
        // next. Declared before the game, it also outlives it.
        GameSetup setup = make();
        setup.content.first_scene = index;
        platform::HeadlessGame game(setup.content);
        attach_headless(game, setup.attach);
        // Made with the first game, which supplies the sprites and fonts, then used again. Setups
        // must therefore agree on both from scene to scene.
        if (!canvas)
            canvas = std::make_unique<platform::sdl::OffscreenCanvas>(game.stage().sprites(), storyboard_size.width,
                                                                       storyboard_size.height,
                                                                       platform::sdl::fonts_for(game.stage()));
        game.stage().camera().set_viewport(storyboard_size.width, storyboard_size.height);
        game.wait(storyboard_seconds);
        canvas->draw(game.stage());
        // The fallback name, such as scene-7, is used when no scene with this index names its
        // file; otherwise 07-bakery.json would give 07-bakery.png.
        std::string stem = "scene-" + std::to_string(index);
        for (const stage::SceneData& s : game.stage().scenes())
            if (s.index == index && !s.file.empty()) stem = std::filesystem::path(s.file).stem().string();
        const auto file = folder / (stem + ".png");
        canvas->save_png(file);
        written.push_back(file);
    }
    return written;
}

}  // namespace app
