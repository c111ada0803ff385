#include "platform/sdl/sdl_runtime.h"

#include <SDL_image.h>

#include <stdexcept>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

SdlRuntime::SdlRuntime(bool video) : video_(video) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_EVENTS | (video ? SDL_INIT_VIDEO : 0u)) != 0)
        throw std::runtime_error("cannot start SDL: " + sdl_error());
    // Both readers start here, once: the atlas pages (WebP) then decode on worker threads, and
    // SDL_image would otherwise start its reader on the first of them, from several at once.
    constexpr int formats = IMG_INIT_PNG | IMG_INIT_WEBP;
    if ((IMG_Init(formats) & formats) != formats) {
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start SDL_image for PNG and WebP: ") + IMG_GetError());
    }
    if (TTF_Init() != 0) {
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlRuntime::~SdlRuntime() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace platform::sdl
