#include "platform/sdl/sdl_runtime.h"

#include <SDL_image.h>

#include <stdexcept>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {
namespace {

// Runtimes alive at once: the storyboard's pictures are drawn beside the bot's window, and the
// first to go must not stop SDL under the other.
int alive = 0;

Uint32 subsystems(bool video) { return SDL_INIT_EVENTS | (video ? SDL_INIT_VIDEO : 0u); }

}  // namespace

SdlRuntime::SdlRuntime(bool video) : video_(video) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(subsystems(video)) != 0) throw std::runtime_error("cannot start SDL: " + sdl_error());
    if (alive > 0) {
        ++alive;  // the readers are started already
        return;
    }
    // Both readers start here, once: the atlas pages (WebP) then decode on worker threads, and
    // SDL_image would otherwise start its reader on the first of them, from several at once.
#ifdef __EMSCRIPTEN__
    // The browser's SDL_image is built for WebP alone: every page it is sent is WebP.
    constexpr int formats = IMG_INIT_WEBP;
    constexpr const char* named = "WebP";
#else
    constexpr int formats = IMG_INIT_PNG | IMG_INIT_WEBP;
    constexpr const char* named = "PNG and WebP";
#endif
    if ((IMG_Init(formats) & formats) != formats) {
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start SDL_image for ") + named + ": " + IMG_GetError());
    }
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    ++alive;
}

SdlRuntime::~SdlRuntime() {
    if (--alive > 0) {
        SDL_QuitSubSystem(subsystems(video_));
        return;
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace platform::sdl
