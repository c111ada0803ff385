#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_game.h"
#include "stage/stage.h"

namespace app {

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
};
// The game in a window from its first scene; returns the process exit code.
int run_window(const stage::GameContent& content, const WindowRun& run, const AttachToGame& attach = {});

// Loads scene `scene`, plays it headless for `seconds` at 60 frames a second, and writes what
// the screen shows then as a PNG.
void write_screenshot(const stage::GameContent& content, int scene, double seconds, PictureSize size,
                      const std::filesystem::path& out, const AttachToGame& attach = {});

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
