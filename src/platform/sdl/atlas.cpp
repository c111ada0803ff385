#include "platform/sdl/atlas.h"

#include <SDL_image.h>

#include "stage/errors.h"

namespace platform::sdl {

Atlas::Atlas(SDL_Renderer& renderer, const stage::SpriteCatalog& catalog) {
    for (const stage::AtlasPage& p : catalog.pages()) {
        const auto file = catalog.directory() / p.file;
        SurfacePtr image{IMG_Load(file.string().c_str())};
        if (!image)
            throw stage::ContentError(file.string() + ": cannot read this atlas page: " + IMG_GetError());
        if (image->w != p.width || image->h != p.height)
            throw stage::ContentError(file.string() + ": the atlas page is " + std::to_string(image->w) + "x" +
                                      std::to_string(image->h) + ", the sprite manifest says " +
                                      std::to_string(p.width) + "x" + std::to_string(p.height));
        TexturePtr texture{SDL_CreateTextureFromSurface(&renderer, image.get())};
        if (!texture) throw stage::ContentError(file.string() + ": cannot make a texture of it: " + sdl_error());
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
