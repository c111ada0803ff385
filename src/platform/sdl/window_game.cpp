#include "platform/sdl/window_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/dish_portrait.h"
#include "platform/sdl/font_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {
namespace {

constexpr double frame_seconds = 1.0 / 60.0;
constexpr double longest_step = 0.1;  // after a stall the game moves on, it does not leap
constexpr std::size_t window_decoded_bytes_in_flight = 16u << 20;  // one full-density page

// Shrinks a portrait size to fit the screen's usable height, keeping its shape.
void fit_to_screen(int& w, int& h) {
    SDL_Rect usable{};
    // With no usable bounds to go by, the requested size stays as it is.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const int room = usable.h * 92 / 100;
    if (h <= room) return;
    // The width goes first because it needs the old height. With 800 usable pixels, room is 736
    // and 540 by 960 becomes 540 * 736 / 960 = 414 by 736.
    w = std::max(1, w * room / h);
    h = room;
}

// Whether the machine has a graphics card to draw with. Without one, OpenGL is Mesa drawing on
// the CPU through LLVM, which alone costs more memory than the whole game and several cores
// at 60 frames a second; SDL's own software renderer draws the same picture on one core and
// hands it to the window as it is. Linux names its cards under /dev/dri; elsewhere a card is
// taken as there.
bool has_graphics_card() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
#else
    return true;
#endif
}

enum class Blocks { GiveBack, Keep };

void set_big_blocks([[maybe_unused]] Blocks how) {
#ifdef __GLIBC__
    if (how == Blocks::GiveBack) {
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        // And a thread's arena gives back what is free at its end (malloc_trim does not).
        mallopt(M_TRIM_THRESHOLD, 1 << 20);
    } else {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
    }
#endif
}

// At a new scene's first picture the scene before's pages and layers have just been let go;
// the heap keeps what they freed (for the frames' scratch pictures) unless told to give back
// whole free pages to the system. Once a scene, not once a frame: the scratch stays reused.
void give_back_free_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool is_back_key(const SDL_Keysym& k) {
    return k.scancode == SDL_SCANCODE_ESCAPE || k.sym == SDLK_AC_BACK || k.scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

WindowGame::WindowGame(const stage::GameContent& content, const WindowOptions& options)
    : runtime_(true),
      audio_(content.clips, content.scene_content ? *content.scene_content : stage::content_on_hand()),
      driven_(options.driven) {
    if (options.log) services_.set_log(options.log);
    if (driven_)
        services_.set_desktop({[](const std::string&, std::string& error) {
                                   error = "the bot's window opens no pages";
                                   return false;
                               },
                               [](const std::string&, const std::string&, const std::string&) { return false; }});
    // While the atlas loads, every block of a megabyte or more goes back to the system when it
    // is freed: decoded pages are freed as they become textures, and glibc would otherwise keep
    // them for later (its threshold for that grows with each big block freed).
    set_big_blocks(Blocks::GiveBack);
    int w = options.width, h = options.height;
    fit_to_screen(w, h);
    int picture_height = h;  // full screen shows the whole display; leaving it, the window is w x h
    SDL_Rect screen{};
    if (options.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0) picture_height = screen.h;
    // The atlas pages are checked before the window opens; they decode when a frame needs them.
    // Pages and sounds still coming are checked by the page that brings them.
    const stage::SceneContent& on_hand = content.scene_content ? *content.scene_content : stage::content_on_hand();
    auto atlas = std::make_unique<Atlas>(stage::SpriteCatalog::load(content.sprites),
                                         static_cast<float>(picture_height) / 10.0f, window_decoded_bytes_in_flight, on_hand);

    stage_ = stage::build_stage(content, services_, audio_, registry_);
    const FontFiles font = fonts_for(*stage_);
    const auto here = [&](const std::string& clip) { return !stage::clip_coming(on_hand, content.clips, clip); };
    for (const std::string& clip : clips_of(stage_->scenes()))
        if (here(clip)) audio_.check(clip);
    // The first scene's effects decode on a worker thread while the window opens.
    sounds_of_scene();

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(std::string(stage_->texts().tr("Sprinkle Kitchen")).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_) throw std::runtime_error("cannot open the game window: " + sdl_error());
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    services_.set_window(window_.get());
    services_.set_texts(content.texts);

    const bool software = options.software || !has_graphics_card();
    // The software renderer's picture goes to the window as it is, not through OpenGL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                 SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error("cannot draw in the game window: " + sdl_error());
    painter_ = std::make_unique<StageRenderer>(*renderer_, std::move(atlas), font);
    // The still layer must blend as the window's picture does: the software renderer draws
    // straight into the window's surface, so the layer takes its format.
    SDL_RendererInfo info{};
    SDL_Surface* surface = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0
                               ? SDL_GetWindowSurface(window_.get())
                               : nullptr;
    painter_->keep_still_layer(surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    // A new scene's pages decode beside the frames, the scene before still on the screen: its
    // first frame does not wait for them.
    painter_->keep_picture_while_pages_come(true);
    // The end menus' photo is drawn from the pages the window holds, not from a second set.
    lend_portrait_painter([this](const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                                 int side) { return portrait(stage, subject, backdrop, side); });
    // A page decodes on a thread of its own, whose freed memory glibc would keep in that
    // thread's arena: while pages decode, big blocks go back to the system as they are freed.
    // (No frame draws meanwhile, so the renderer's scratch pictures are not asked for anew.)
    painter_->atlas_decoding([](bool decoding) { set_big_blocks(decoding ? Blocks::GiveBack : Blocks::Keep); });
    // From now on the big blocks are the software renderer's scratch pictures of each frame
    // (a scaled sprite, 18 MB at 1080x1920): kept for the next frame, not asked for anew.
    set_big_blocks(Blocks::Keep);

    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &dw, &dh);
    stage_->camera().set_viewport(dw, dh);
    // Without gamepad support here the keyboard still plays.
    if (!controls_.start_gamepads()) services_.log("gamepads: " + sdl_error());
}

WindowGame::~WindowGame() { lend_portrait_painter({}); }

std::optional<RgbPicture> WindowGame::portrait(const stage::Stage& stage, const stage::StageObject& subject,
                                               const std::string& backdrop, int side) {
    if (&stage != stage_.get()) return std::nullopt;
    TexturePtr photo{SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side)};
    if (!photo) return std::nullopt;  // drawn on a canvas of its own then
    const stage::Bounds frame = portrait_frame(subject);
    painter_->draw_alone(stage, subject, backdrop, frame, portrait_camera(frame, side), photo.get());
    RgbPicture out{side, side, std::vector<Uint8>(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3)};
    const bool read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), side * 3) == 0;
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    painter_->invalidate();
    if (!read) throw std::runtime_error("the photo could not be read back: " + sdl_error());
    return out;
}

void WindowGame::sounds_of_scene() {
    const int now = stage_->scene_waiting() ? -1 : stage_->current_scene();
    if (now == sounds_scene_) return;
    sounds_scene_ = now;
    if (now < 0) return;
    const stage::SceneData& scene = stage_->current_scene_data();
    audio_.scene_starts(scene.clips, looping_clips(scene));
}

// A 540 point wide window with 1080 drawable pixels has sx = 2, so x = 100 becomes 200. A window
// size of zero falls back to a scale of 1.
stage::Vec2 WindowGame::window_to_drawable(float x, float y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &dw, &dh);
    // On a high-DPI screen the drawable has more pixels than the window has points.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    return {x * sx, y * sy};
}

void WindowGame::set_focus(bool focused) {
    // The bot plays on behind other windows, as it does headless.
    if (driven_) return;
    // A full-screen advert may have paused the game already; that pause is not ours to lift.
    if (!focused && !stage_->paused()) {
        stage_->set_paused(true);
        paused_by_focus_ = true;
        audio_.pause_all(true);
    } else if (focused && paused_by_focus_) {
        stage_->set_paused(false);
        paused_by_focus_ = false;
        audio_.pause_all(false);
    }
}

void WindowGame::toggle_fullscreen() {
    // The desktop flag contains the bit of plain full screen, so a non-zero result covers either
    // kind.
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// What a player does to the game; in a driven window the hand that drives it does that.
bool WindowGame::players_input(const SDL_Event& e) const {
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return is_back_key(e.key.keysym);
    default: return false;
    }
}

void WindowGame::handle(const SDL_Event& e) {
    if (driven_ && players_input(e)) return;
    stage::Input& in = stage_->input();
    switch (e.type) {
    case SDL_QUIT: quitting_ = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) set_focus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) set_focus(true);
        // What the window showed may be gone: the next frame is drawn whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            painter_->invalidate();
        break;
    // Some cards lose what their layers held.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: painter_->invalidate(); break;
    case SDL_APP_WILLENTERBACKGROUND: set_focus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: set_focus(true); break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_)
            in.pointer_screen = window_to_drawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; those drive the pointer.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
        in.pointer_screen = window_to_drawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // While held, the pointer stays the game's even outside the window, so a drag ends where it is let go.
        SDL_CaptureMouse(e.type == SDL_MOUSEBUTTONDOWN ? SDL_TRUE : SDL_FALSE);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            in.primary_held = true;
            pressed_this_frame_ = true;
            release_waits_ = false;
        } else if (pressed_this_frame_) {
            release_waits_ = true;
        } else {
            in.primary_held = false;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
        if (!finger_ || *finger_ != e.tfinger.fingerId) break;  // only the first finger counts
        int dw = 0, dh = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &dw, &dh);
        in.pointer_screen = {e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)};
        if (e.type == SDL_FINGERDOWN) {
            in.primary_held = true;
            pressed_this_frame_ = true;
            release_waits_ = false;
        } else if (e.type == SDL_FINGERUP) {
            finger_.reset();
            if (pressed_this_frame_) release_waits_ = true;
            else in.primary_held = false;
        }
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) toggle_fullscreen();
        controls_.handle(e, in);
        if (is_back_key(e.key.keysym)) {
            if (e.key.repeat == 0) ++back_presses_;
            (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ? escape_held_ : android_back_held_) = true;
            back_pressed_this_frame_ = true;
            back_release_waits_ = false;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: controls_.handle(e, in); break;
    case SDL_KEYUP:
        if (is_back_key(e.key.keysym)) {
            (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ? escape_held_ : android_back_held_) = false;
            if (back_pressed_this_frame_) back_release_waits_ = true;
        }
        break;
    default: break;
    }
}

void WindowGame::frame(double dt) {
    const Uint64 began = SDL_GetPerformanceCounter();
    stage::Input& in = stage_->input();
    if (release_waits_) in.primary_held = false;
    pressed_this_frame_ = release_waits_ = false;
    back_pressed_this_frame_ = back_release_waits_ = false;

    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (!driven_) {
        in.back_held = escape_held_ || android_back_held_ || back_release_waits_ || controls_.back_held();
        in.back_presses = back_presses_ + controls_.back_presses();
    }

    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &dw, &dh);
    stage_->camera().set_viewport(dw, dh);

    stepped_ = !painter_->waiting_for_pages();
    if (stepped_) {
        for (auto& hook : frame_hooks_) hook(dt);
        stage_->step(dt);
    }
    sounds_of_scene();
    audio_.update();

    if (in.cursor_visible != cursor_shown_) {
        cursor_shown_ = in.cursor_visible;
        SDL_ShowCursor(cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    // A picture nobody can see, or the same picture again, is not drawn.
    const bool unseen = (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    bool drew = false;
    if (!unseen && painter_->draw_if_changed(*stage_)) {
        SDL_RenderPresent(renderer_.get());
        ++drawn_;
        drew = true;
        if (!stage_->scene_waiting() && stage_->current_scene() != trimmed_scene_) {
            trimmed_scene_ = stage_->current_scene();
            give_back_free_memory();
        }
    }
    ++frames_;
    if (!done_hooks_.empty()) {
        const double work = static_cast<double>(SDL_GetPerformanceCounter() - began) / static_cast<double>(SDL_GetPerformanceFrequency());
        for (auto& hook : done_hooks_) hook(work, drew);
    }
}

WindowGame::Pacer::Pacer()
    : ticks_(SDL_GetPerformanceFrequency()), period_(ticks_ / 60),
      background_period_(ticks_ / 10),  // in the background nothing moves: a few frames do
      due_(0) {}

void WindowGame::Pacer::wait(bool background) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (due_ == 0) due_ = now;
    due_ += background ? background_period_ : period_;
    // Where vsync does not hold the frame (a virtual display, the software renderer), wait here.
    if (now < due_) SDL_Delay(static_cast<Uint32>((due_ - now) * 1000 / ticks_));
    else if (now - due_ > background_period_) due_ = now;  // fell behind: do not race to catch up
}

void WindowGame::play_frame(bool paced) {
    frame(frame_seconds);
    if (paced) pacer_.wait(paused_by_focus_);
}

#ifdef __EMSCRIPTEN__
// The browser's back gesture, caught by the page, is one press of the back key. The page calls
// this; the press and its release reach the game in its next frame like Escape's.
extern "C" EMSCRIPTEN_KEEPALIVE void sprinkle_browser_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}

namespace {
WindowGame* browser_game = nullptr;  // the page runs one game, for as long as the page lives
}  // namespace

// Where the page shows an active object (the centre of its collider, or its place when it has
// none), as "X Y" in the canvas's CSS pixels; empty when no object of that name is active. The
// browser test touches the page there, as a finger would, and sees from the game whether the
// touch reached the object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sprinkle_where(const char* name) {
    static std::string answer;
    answer.clear();
    const stage::StageObject* o = browser_game ? browser_game->stage().try_find(name) : nullptr;
    if (!o) return answer.c_str();
    const stage::Vec3 place = o->position();
    const stage::Vec2 c = o->has_collider() ? o->collider_bounds().center() : stage::Vec2{place.x, place.y};
    const stage::Vec2 px = browser_game->stage().camera().world_to_screen({c.x - stage::Stage::scroll_frame(*o).shift, c.y});
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(browser_game->window(), &ww, &wh);
    SDL_GetRendererOutputSize(browser_game->renderer_handle(), &dw, &dh);
    const float css_per_px = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
    answer = std::to_string(px.x * css_per_px) + " " + std::to_string(px.y * css_per_px);
    return answer.c_str();
}

// What an active object's text label says; empty when there is none. The browser test reads the
// grown-up gate's question with it, as the grown-up reads it on the screen.
// The music the mixer streams now, for the page's tests: "BGSound1 playing", "" while none does
// (its file still on its way, say).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sprinkle_music() {
    static std::string answer;
    answer = browser_game ? browser_game->audio().streamed_clip() : std::string();
    if (!answer.empty()) answer += Mix_PlayingMusic() != 0 ? " playing" : " stopped";
    return answer.c_str();
}

// The effects the mixer holds decoded or decoding, and the bytes of those decoded, for the page's
// tests: "Not_Yet_Sound: 47628 bytes".
extern "C" EMSCRIPTEN_KEEPALIVE const char* sprinkle_sounds_held() {
    static std::string answer;
    answer.clear();
    if (!browser_game) return answer.c_str();
    for (const std::string& clip : browser_game->audio().decoded_clips()) answer += (answer.empty() ? "" : " ") + clip;
    answer += ": " + std::to_string(browser_game->audio().decoded_bytes()) + " bytes";
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* sprinkle_text(const char* name) {
    const stage::StageObject* o = browser_game ? browser_game->stage().try_find(name) : nullptr;
    return o && o->has_text() ? o->text().text.c_str() : "";
}

// In a browser the page owns the loop: it calls back once for each frame it shows, and the
// game's frame runs there. This never returns; the game lives on with the page.
void WindowGame::run(std::optional<long> max_frames) {
    struct Loop {
        WindowGame* game = nullptr;
        std::optional<long> max_frames;
        double last_ms = 0;
    };
    static Loop loop;
    loop = Loop{this, max_frames, emscripten_get_now()};
    browser_game = this;
    emscripten_set_main_loop_arg(
        [](void* arg) {
            Loop& l = *static_cast<Loop*>(arg);
            const double now = emscripten_get_now();
            const double dt = std::clamp((now - l.last_ms) / 1000.0, 0.0, longest_step);
            l.last_ms = now;
            l.game->frame(l.game->frames_ == 0 ? frame_seconds : dt);
            if (l.game->quitting() || (l.max_frames && l.game->frames_ >= *l.max_frames)) emscripten_cancel_main_loop();
        },
        &loop, 0, true);
}
#else
void WindowGame::run(std::optional<long> max_frames) {
    const Uint64 ticks = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quitting() && (!max_frames || frames_ < *max_frames)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::clamp(static_cast<double>(now - last) / static_cast<double>(ticks), 0.0, longest_step);
        last = now;
        frame(frames_ == 0 ? frame_seconds : dt);
        if (max_frames && frames_ >= *max_frames) break;  // the last frame asked for: no wait after it
        pacer_.wait(paused_by_focus_);
    }
}

#endif

}  // namespace platform::sdl
