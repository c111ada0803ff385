#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "stage/game_content.h"
#include "platform/sdl/controls.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/stage_renderer.h"
#include "stage/stage.h"

namespace platform::sdl {

struct WindowOptions {
    int width = 540, height = 960;  // shrunk to fit the screen, keeping 9:16
    bool fullscreen = false;
    bool software = false;          // the software renderer even where a graphics card could draw
                                    // (with no card it is the one used anyway)
};

// The game in a real window: portrait, resizable, letterboxed so the whole play area shows,
// high-DPI aware, 60 frames a second, drawn only when the picture changes. Mouse and the first finger drive the one pointer, Escape
// and the Android back key are the back key, F11 switches full screen; the other keys and the
// gamepads are the highlight's (Controls). The game pauses while
// the window is in the background.
class WindowGame {
public:
    // Reads every scene, the atlas pages and the font, and checks every sound file, as the
    // window opens: a missing or broken one is a ContentError naming the file (a sound broken
    // past its header costs only that sound, when it plays).
    WindowGame(const stage::GameContent& content, const WindowOptions& options);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    stage::Stage& stage() { return *stage_; }
    SdlServices& services() { return services_; }
    MixerAudio& audio() { return audio_; }
    StageRenderer& renderer() { return *painter_; }
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer_handle() const { return renderer_.get(); }

    // Runs before every frame with the frame's seconds (the advertising network ticks here).
    void on_frame(std::function<void(double)> hook) { frame_hooks_.push_back(std::move(hook)); }

    // Handles the waiting events, steps the stage by dt and draws: one frame.
    void frame(double dt);
    // Frames until the game or the window asks to quit (or max_frames have run).
    void run(std::optional<long> max_frames = {});
    bool quitting() const { return quitting_ || services_.quit_requested; }
    long frames() const { return frames_; }
    // Frames that were drawn and shown: those in which the picture changed.
    long drawn_frames() const { return drawn_; }

private:
    void handle(const SDL_Event& e);
    void set_focus(bool focused);
    void toggle_fullscreen();
    stage::Vec2 window_to_drawable(float x, float y) const;

    SdlRuntime runtime_;
    SdlServices services_;
    MixerAudio audio_;
    stage::ComponentRegistry registry_;
    std::unique_ptr<stage::Stage> stage_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<StageRenderer> painter_;
    std::vector<std::function<void(double)>> frame_hooks_;

    bool quitting_ = false;
    bool paused_by_focus_ = false;
    bool cursor_shown_ = true;
    long frames_ = 0;
    long drawn_ = 0;
    // A press and its release inside one frame: the release waits a frame so the game sees the press.
    bool pressed_this_frame_ = false, release_waits_ = false;
    bool escape_held_ = false, android_back_held_ = false;
    bool back_pressed_this_frame_ = false, back_release_waits_ = false;
    unsigned back_presses_ = 0;  // presses, not key repeats
    std::optional<SDL_FingerID> finger_;
    Controls controls_;
};

}  // namespace platform::sdl
