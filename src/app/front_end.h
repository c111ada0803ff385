#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/headless/headless_game.h"
#include "stage/stage.h"

namespace platform::sdl {
class WindowGame;
}

namespace app {

class SceneRecord;

// Lets a caller hang per-frame work on a game once its stage exists (the advertising network
// ticks before every frame).
using AddFrameHook = std::function<void(std::function<void(double)>)>;
using AttachToGame = std::function<void(stage::Stage&, const AddFrameHook&)>;

struct PictureSize {
    int width = 1080, height = 1920;
};
// "540x960" -> {540, 960}; throws std::invalid_argument with a readable message otherwise.
PictureSize parse_picture_size(const std::string& text);

struct WindowRun {
    bool fullscreen = false;
    bool software = false;
    long frames = 0;  // 0: until the player quits
    std::string store_page;  // where the store review prompt leads on a computer (the settings name it)
    std::optional<PictureSize> size;  // asked for: the window opens at it (a smaller screen still shrinks it)
    std::optional<int> scene;         // asked for: the window opens on this scene instead of the main menu
    bool fast = false;                // the bot's window: frames as fast as the machine draws them, no watching pace
    std::string perf_log;             // where each scene visit's figures go, a line a visit, as it ends
    std::string perf_plot;            // and where the SVG plot of them goes once the window closes
};

// Records a window's scene visits for as long as it lives: each visit's peak memory, frame
// times, processor time and atlas pages, a line of `run.perf_log` a visit as the visit ends (the
// last one as this goes), and the plot of them all into `run.perf_plot`. Throws
// std::runtime_error when the log cannot be written.
class WindowRecord {
public:
    WindowRecord(platform::sdl::WindowGame& game, const WindowRun& run);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

private:
    struct Log;
    std::shared_ptr<Log> log_;  // shared with the window's hook, which does nothing once this is gone
};
// The game in a window from its first scene (or the one asked for); returns the process exit code.
int run_window(const stage::GameContent& content, const WindowRun& run, const AttachToGame& attach = {});

// What the window refuses at its start, looked for without one: every atlas page of every
// density a PNG or WebP of the size its manifest says, whole to its end, and every sound the
// scenes name an Ogg Vorbis or WAV file whose headers its decoder takes. Throws ContentError
// naming the first file that is not.
void check_content_decodes(const stage::GameContent& content, const std::vector<stage::SceneData>& scenes);

// Loads scene `scene`, plays it headless for `seconds` at 60 frames a second, and writes what
// the screen shows then as a PNG.
void write_screenshot(const stage::GameContent& content, int scene, double seconds, PictureSize size,
                      const std::filesystem::path& out, const AttachToGame& attach = {});

// Draws a driven game's screen into PNG files of one folder, for the `picture` command of
// scenario scripts. The camera takes the pictures' shape (a 9:16 one keeps the world as the
// script sees it).
class PictureTaker {
public:
    PictureTaker(platform::DrivenGame& game, std::filesystem::path folder, PictureSize size = {540, 960});
    ~PictureTaker();
    PictureTaker(const PictureTaker&) = delete;
    PictureTaker& operator=(const PictureTaker&) = delete;
    // Writes folder/NAME.png; the name is a plain file name (the script runner checks it).
    void take(const std::string& name);

private:
    struct Drawing;
    platform::DrivenGame& game_;
    std::filesystem::path folder_;
    std::unique_ptr<Drawing> drawing_;
};

// The game's own window with the autoplay bot's hand on it: every frame is the window's (its
// renderer, its atlas paging, its events), a fixed 1/60 s of play, at the watching pace or, with
// WindowRun::fast, as fast as the window draws; the play is the headless game's for the same
// seed. Closing the window ends the play: the next step throws WindowClosed.
class BotWindow final : public platform::DrivenGame {
public:
    using Log = std::function<void(std::string_view)>;
    BotWindow(const stage::GameContent& content, const WindowRun& run, Log log, const AttachToGame& attach = {});
    ~BotWindow() override;
    BotWindow(const BotWindow&) = delete;
    BotWindow& operator=(const BotWindow&) = delete;

    stage::Stage& stage() override;
    void step_frames(int frames) override;
    // "N frames in S s (...)": what the window did since it opened.
    std::string frames_said() const;

private:
    std::unique_ptr<platform::sdl::WindowGame> game_;
    std::unique_ptr<WindowRecord> record_;  // with WindowRun::perf_log; gone before the game
    bool paced_;
    std::uint64_t opened_ms_;
};

struct WindowClosed : std::runtime_error {
    WindowClosed() : std::runtime_error("the window was closed") {}
};

// What one fresh game is made of: its content, what hangs on its stage, and whatever both lean
// on (the product around the game), kept alive until the game is gone.
struct GameSetup {
    stage::GameContent content;
    AttachToGame attach;
    std::shared_ptr<void> keep_alive;
};
using MakeGameSetup = std::function<GameSetup()>;

// One picture of every scene there is, three seconds in, each from a fresh game, into `folder`
// (made if missing). Returns the files written.
std::vector<std::filesystem::path> write_storyboard(const MakeGameSetup& make, const std::filesystem::path& folder);

}  // namespace app
