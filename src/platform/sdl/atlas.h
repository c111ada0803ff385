#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "stage/sprite_catalog.h"

namespace platform::sdl {

class PageDecoding;

// The atlas pages of a sprite catalog as textures of one renderer, at the density that suits
// the picture: the baker makes the pages at more than one density (the manifest lists the
// others), and a small window draws from small pages, which cost a quarter of the memory and
// of the drawing. Only one density is held at a time.
//
// The pages of the first density start decoding on worker threads when the atlas is made, so
// they are read while the window opens; `upload` turns them into textures and frees the
// decoded copies as it goes. A missing or broken page of that density is a startup error
// naming the file; every other density's pages are checked for presence and size then too.
class Atlas {
public:
    // `pixels_per_unit`: how many screen pixels a world unit will take (picture height / 10).
    // `decoded_bytes_in_flight`: how much of decoded pages may wait for their upload at once.
    // Decoding side by side is most of the start-up, but each decoded page is a whole copy of
    // it in memory until it is a texture: the window, whose peak memory counts, keeps it low.
    static constexpr std::size_t all_at_once = ~std::size_t{0};
    Atlas(const stage::SpriteCatalog& catalog, float pixels_per_unit, std::size_t decoded_bytes_in_flight = all_at_once);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Makes the textures of the density chosen at construction; waits for pages still decoding.
    void upload(SDL_Renderer& renderer);
    // Moves to the density that suits `pixels_per_unit`, loading its pages now if it is not the
    // one held. A density that fails to load then is reported and the one held stays.
    void suit(SDL_Renderer& renderer, float pixels_per_unit);

    // The sprites of the density held: the same names, world sizes and pivots at every density,
    // with that density's page and rectangle.
    const stage::SpriteCatalog& catalog() const { return densities_[current_]; }
    float pixels_per_unit() const { return densities_[current_].pixels_per_unit(); }
    // How far in from its edge (in its pixels) the baker found the sprite opaque at the density
    // held: 0 when it has no see-through pixel at all; nothing when it is not so.
    std::optional<int> opaque_inset(const std::string& sprite) const;
    bool opaque(const std::string& sprite) const { return opaque_inset(sprite) == 0; }
    // The page texture of a sprite; nullptr for a page number the catalog does not have.
    SDL_Texture* page(int index) const;
    std::size_t page_count() const { return pages_.size(); }
    std::size_t density_count() const { return densities_.size(); }

    // The density for a picture of `pixels_per_unit`: the smallest that is not enlarged by more
    // than a twentieth, else the largest.
    std::size_t density_for(float pixels_per_unit) const;

private:
    void start_decoding(std::size_t density);
    void load_now(SDL_Renderer& renderer, std::size_t density);

    std::vector<stage::SpriteCatalog> densities_;  // the main one first
    std::vector<std::unordered_map<std::string, int>> opaque_;  // per density
    std::size_t current_ = 0;
    std::size_t decoded_bytes_in_flight_;
    std::unique_ptr<PageDecoding> decoding_;
    std::vector<TexturePtr> pages_;
};

}  // namespace platform::sdl
