#include "platform/sdl/atlas.h"

#include <SDL_image.h>

#include <future>
#include <string>

#include "stage/errors.h"

namespace platform::sdl {
namespace {

// The browser build runs on one thread: there a page is decoded when its texture is made.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch decode_side_by_side = std::launch::deferred;
#else
constexpr std::launch decode_side_by_side = std::launch::async;
#endif

}  // namespace

Atlas::Atlas(SDL_Renderer& renderer, const stage::SpriteCatalog& catalog) {
    // Decoding the pages is most of the start-up: they are read side by side; the textures are
    // then made one by one, as the renderer wants.
    std::vector<std::future<SurfacePtr>> decoding;
    for (const stage::AtlasPage& p : catalog.pages()) {
        const std::string file = (catalog.directory() / p.file).string();
        decoding.push_back(std::async(decode_side_by_side, [file] { return SurfacePtr{IMG_Load(file.c_str())}; }));
    }
    for (std::size_t i = 0; i < decoding.size(); ++i) {
        const stage::AtlasPage& p = catalog.pages()[i];
        const std::string file = (catalog.directory() / p.file).string();
        SurfacePtr image = decoding[i].get();
        if (!image) throw stage::ContentError(file + ": cannot read this atlas page: " + IMG_GetError());
        if (image->w != p.width || image->h != p.height)
            throw stage::ContentError(file + ": the atlas page is " + std::to_string(image->w) + "x" +
                                      std::to_string(image->h) + ", the sprite manifest says " +
                                      std::to_string(p.width) + "x" + std::to_string(p.height));
        TexturePtr texture{SDL_CreateTextureFromSurface(&renderer, image.get())};
        if (!texture) throw stage::ContentError(file + ": cannot make a texture of it: " + sdl_error());
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        pages_.push_back(std::move(texture));
    }
}

SDL_Texture* Atlas::page(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

}  // namespace platform::sdl
