#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "stage/game_content.h"
#include "platform/files/pictures.h"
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
    // A hand other than the player's plays (the autoplay bot, through play_frame): the pointer
    // and the back key are its own, so the window's mouse, touch and keys move nothing; losing
    // focus does not pause the game; and the pages and message boxes the game asks for are
    // logged, not opened on the watcher's desktop, where a box would wait for a click the bot
    // never gives.
    bool driven = false;
    // Where the game's log lines go; empty: standard output.
    std::function<void(std::string_view)> log;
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
    // Runs after every frame with how long its work took, from its start to its picture
    // presented (no pacing wait), and whether it drew: what a record of the run measures.
    void on_frame_done(std::function<void(double work_seconds, bool drawn)> hook) { done_hooks_.push_back(std::move(hook)); }

    // Handles the waiting events, steps the stage by dt and draws: one frame. While a new scene's
    // pages are still decoding the scene before stays on the screen and the stage is not
    // stepped: the new scene starts, as it shows, from its beginning.
    void frame(double dt);
    // Whether the last frame stepped the stage (not while waiting for pages).
    bool stepped() const { return stepped_; }
    // Frames until the game or the window asks to quit (or max_frames have run).
    void run(std::optional<long> max_frames = {});
    // One frame of a fixed 1/60 s for the hand that drives a driven window; paced, it then
    // waits until the next frame is due, as run() does, else the next one may start at once
    // (vsync, where the renderer has it, still holds each shown frame).
    void play_frame(bool paced);
    bool quitting() const { return quitting_ || services_.quit_requested; }
    long frames() const { return frames_; }
    // Frames that were drawn and shown: those in which the picture changed.
    long drawn_frames() const { return drawn_; }
    // A photo of `subject` alone on `backdrop`, `side` pixels across, drawn by the window's own
    // renderer from the pages it holds (see draw_portrait); nothing for a stage not the window's.
    std::optional<RgbPicture> portrait(const stage::Stage& stage, const stage::StageObject& subject,
                                       const std::string& backdrop, int side);

private:
    // When each frame is due, at 60 a second (10 in the background); waits where vsync did not.
    class Pacer {
    public:
        Pacer();
        void wait(bool background);

    private:
        Uint64 ticks_, period_, background_period_, due_;
    };

    // A scene that has started since the last frame: the mixer lets the sounds of the scenes
    // before go and decodes its own ahead.
    void sounds_of_scene();
    void handle(const SDL_Event& e);
    bool players_input(const SDL_Event& e) const;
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
    std::vector<std::function<void(double, bool)>> done_hooks_;

    bool driven_ = false;
    Pacer pacer_;
    bool quitting_ = false;
    bool paused_by_focus_ = false;
    bool cursor_shown_ = true;
    long frames_ = 0;
    int sounds_scene_ = -1;  // the scene whose sounds the mixer holds
    int trimmed_scene_ = -1;  // the scene whose first picture gave free memory back
    long drawn_ = 0;
    bool stepped_ = true;
    // A press and its release inside one frame: the release waits a frame so the game sees the press.
    bool pressed_this_frame_ = false, release_waits_ = false;
    bool escape_held_ = false, android_back_held_ = false;
    bool back_pressed_this_frame_ = false, back_release_waits_ = false;
    unsigned back_presses_ = 0;  // presses, not key repeats
    std::optional<SDL_FingerID> finger_;
    Controls controls_;
};

}  // namespace platform::sdl
