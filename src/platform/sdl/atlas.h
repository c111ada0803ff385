#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "stage/sprite_catalog.h"

namespace platform::sdl {

// The atlas pages of a sprite catalog as textures of one renderer. Every page is loaded when
// the atlas is made, so a missing or broken page is a startup error naming the file.
class Atlas {
public:
    Atlas(SDL_Renderer& renderer, const stage::SpriteCatalog& catalog);

    // The page texture of a sprite; nullptr for a page number the catalog does not have.
    SDL_Texture* page(int index) const;
    std::size_t page_count() const { return pages_.size(); }

private:
    std::vector<TexturePtr> pages_;
};

}  // namespace platform::sdl
