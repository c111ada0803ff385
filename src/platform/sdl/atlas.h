#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "stage/scene_content.h"
#include "stage/sprite_catalog.h"

namespace platform::sdl {

// Checks an atlas page without decoding it: a regular file holding a PNG or WebP picture of the
// size the manifest says, whole to its end. Throws ContentError naming the file.
void check_atlas_page(const std::string& file, const stage::AtlasPage& page);

// The atlas pages of a sprite catalog as textures of one renderer, at the density that suits
// the picture: a small window draws from small pages, which cost a quarter of the memory and of
// the drawing. The baker may make the pages at more than one density (the manifest lists the
// others); where it made one only, a second of half its density is made at load by halving
// its pages as they decode. Only one density is held at a time.
//
// A page becomes a texture only once a frame needs it, and pages no frame has needed lately
// are let go: the game's memory follows what is on the screen, not all the art of every scene.
// Pages a frame needs that are not held decode side by side, as far as the memory allows.
// Every page is checked when the atlas is made (there, its header and that the file is whole;
// a missing, cut short or mis-sized page is a startup error naming the file); a page that still
// cannot be decoded is an error naming it when first needed.
class Atlas {
public:
    // `pixels_per_unit`: how many screen pixels a world unit will take (picture height / 10).
    // `decoded_bytes_in_flight`: how much of decoded pages may wait for their upload at once.
    // Decoding side by side is quicker, but each decoded page is a whole copy of it in memory
    // until it is a texture: the window, whose peak memory counts, keeps it low.
    static constexpr std::size_t all_at_once = ~std::size_t{0};
    // Pages no frame needs that are kept for a while, the latest needed first: going back and
    // forth between two scenes does not decode them again.
    static constexpr std::size_t spare_pages = 2;
    // Pages still coming (a browser receives them scene by scene) are checked as they are first
    // needed instead; the stage starts no scene before its pages are here.
    Atlas(const stage::SpriteCatalog& catalog, float pixels_per_unit, std::size_t decoded_bytes_in_flight = all_at_once,
          const stage::SceneContent& content = stage::content_on_hand());
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Makes textures of the pages a frame needs (numbers the catalog does not have are passed
    // over), and lets go of the rest beyond `spares` of them.
    void hold(SDL_Renderer& renderer, const std::vector<int>& needed, std::size_t spares = spare_pages);
    // As hold(), without waiting: the pages not held start decoding on worker threads (as many at
    // once as the memory allows), those decoded since become textures, and it says whether every
    // page needed is held now. A window keeps showing its last picture meanwhile, so that a new
    // scene's pages do not stop its frames. Pages of a scene left before they came are let go
    // as any page no frame needs.
    bool take_in(SDL_Renderer& renderer, const std::vector<int>& needed, std::size_t spares = spare_pages);
    // Told true when pages start decoding with none decoding before, false when the last is in
    // (a window gives big freed blocks back to the system meanwhile: a decoder thread's memory
    // would otherwise stay with it).
    void on_decoding(std::function<void(bool decoding)> hook) { on_decoding_ = std::move(hook); }
    // Pages decoding now, not yet held.
    std::size_t pages_coming() const { return decoding_.size(); }
    // Moves to the density that suits `wanted_pixels_per_unit`, letting go of the pages held when it is
    // not the one held. A density whose pages are not whole then is reported and the one held stays.
    void suit(float wanted_pixels_per_unit);

    // The sprites of the density held: the same names, world sizes and pivots at every density,
    // with that density's page and rectangle.
    const stage::SpriteCatalog& catalog() const { return densities_[current_]; }
    float pixels_per_unit() const { return densities_[current_].pixels_per_unit(); }
    // How far in from its edge (in its pixels) the baker found the sprite opaque at the density
    // held: 0 when it has no see-through pixel at all; nothing when it is not so.
    std::optional<int> opaque_inset(const std::string& sprite) const;
    bool opaque(const std::string& sprite) const { return opaque_inset(sprite) == 0; }
    // The page texture of a sprite; nullptr for a page not held (or that the catalog lacks).
    SDL_Texture* page(int index) const;
    std::size_t page_count() const { return pages_.size(); }
    std::size_t pages_held() const;
    // The texels of the pages held, four bytes each.
    std::size_t bytes_held() const;
    std::size_t density_count() const { return densities_.size(); }
    // The most bytes of decoded texels kept beside the textures at once since the density was
    // taken (the
    // decoder's own working memory aside): none where a WebP page goes straight into its texture
    // (the software renderer), else a buffer a page, of the size held (a halved page never
    // exists whole); a page of another kind counts its surface as read and halved.
    std::size_t decoded_bytes_most() const { return decoded_bytes_most_; }

    // The density for a picture of `pixels_per_unit`: the smallest that is not enlarged by more
    // than a twentieth, else the largest.
    std::size_t density_for(float pixels_per_unit) const;

private:
    struct Decoding;
    void take_density(std::size_t density);
    void start_decoding(SDL_Renderer& renderer, const std::vector<std::size_t>& missing);
    void finish_decoded(SDL_Renderer& renderer);
    void check_pages(std::size_t density) const;

    std::vector<stage::SpriteCatalog> densities_;  // the main one first
    std::vector<std::unordered_map<std::string, int>> opaque_;  // per density
    std::vector<bool> halved_;  // made at load from the main density's pages
    std::size_t current_ = 0;
    std::size_t decoded_bytes_in_flight_;
    const stage::SceneContent* content_;
    std::vector<TexturePtr> pages_;          // of the density held; empty where not held
    std::vector<std::uint64_t> last_needed_;  // the hold() that last needed each page
    std::uint64_t holds_ = 0;
    std::size_t decoded_bytes_most_ = 0;
    std::function<void(bool)> on_decoding_;
    std::vector<std::unique_ptr<Decoding>> decoding_;  // last: done with before the pages go
};

}  // namespace platform::sdl
