#include "platform/sdl/atlas.h"

#include <SDL_image.h>
#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <future>
#include <unordered_map>
#include <utility>

#include "platform/sdl/worker_threads.h"
#include "stage/errors.h"
#include "stage/regular_file.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform::sdl {
namespace {

std::string page_file(const stage::SpriteCatalog& catalog, const stage::AtlasPage& page) {
    return (catalog.directory() / page.file).string();
}

std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

std::uint32_t be32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}
std::uint32_t le32(const unsigned char* at) {
    return (std::uint32_t{at[3]} << 24) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[1]} << 8) | at[0];
}

// A PNG's size from its header, and whether it is whole: chunk by chunk (length, type, data,
// check) to the closing IEND, each within the file. Throws the error `cut_short` makes.
template <typename Error>
std::pair<int, int> png_size(std::string_view file, const Error& cut_short) {
    std::uint64_t at = 8;
    for (;;) {
        if (at + 8 > file.size()) throw cut_short();
        const auto* chunk = reinterpret_cast<const unsigned char*>(file.data() + at);
        const std::uint64_t end = at + 12 + be32(chunk);
        if (end > file.size()) throw cut_short();
        if (std::equal(chunk + 4, chunk + 8, "IEND")) break;
        at = end;
    }
    const auto* head = reinterpret_cast<const unsigned char*>(file.data());
    return {static_cast<int>(be32(&head[16])), static_cast<int>(be32(&head[20]))};
}

// A WebP's size from its first chunk (lossless, extended or lossy), and whether the file holds
// all the RIFF container says. Throws the error `cut_short` makes, or nothing for a first chunk
// it does not know (the decoder has the last word then).
template <typename Error>
std::optional<std::pair<int, int>> webp_size(const std::array<unsigned char, 32>& head, std::uint64_t size,
                                             const Error& cut_short) {
    if (8 + std::uint64_t{le32(&head[4])} > size) throw cut_short();
    const auto bits = [&head](std::size_t at) { return le32(&head[at]); };
    if (std::equal(head.begin() + 12, head.begin() + 16, "VP8L")) {
        const std::uint32_t b = bits(21);
        return std::pair{static_cast<int>((b & 0x3FFF) + 1), static_cast<int>(((b >> 14) & 0x3FFF) + 1)};
    }
    if (std::equal(head.begin() + 12, head.begin() + 16, "VP8X"))
        return std::pair{static_cast<int>((bits(24) & 0xFFFFFF) + 1), static_cast<int>((bits(27) & 0xFFFFFF) + 1)};
    if (std::equal(head.begin() + 12, head.begin() + 16, "VP8 "))
        return std::pair{static_cast<int>(bits(26) & 0x3FFF), static_cast<int>(bits(28) & 0x3FFF)};
    return std::nullopt;
}

}  // namespace

void check_atlas_page(const std::string& file, const stage::AtlasPage& page) {
    const auto cannot_read = [&file](const std::string& why) {
        return stage::ContentError(file + ": cannot read this atlas page: " + why);
    };
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::picture);
    if (!f.read()) throw cannot_read(f.fault == stage::RegularFile::Fault::Missing ? "no such file" : f.why);
    const auto cut_short = [&] { return cannot_read("cut short"); };
    std::array<unsigned char, 32> head{};  // zeros past the end of a short file
    const std::size_t got = std::min(head.size(), f.text.size());
    std::copy_n(f.text.begin(), got, head.begin());
    const auto size = static_cast<std::uint64_t>(f.text.size());
    static constexpr std::array<unsigned char, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::optional<std::pair<int, int>> wh;
    if (got >= 24 && std::equal(png_signature.begin(), png_signature.end(), head.begin()))
        wh = png_size(f.text, cut_short);
    else if (got >= 30 && std::equal(head.begin(), head.begin() + 4, "RIFF") &&
             std::equal(head.begin() + 8, head.begin() + 12, "WEBP"))
        wh = webp_size(head, size, cut_short);
    else if (got >= 12 && std::equal(head.begin() + 8, head.begin() + 12, "WEBP"))
        throw cut_short();
    else
        throw cannot_read("not a PNG or WebP picture");
    if (wh && (wh->first != page.width || wh->second != page.height))
        throw stage::ContentError(file + ": the atlas page is " + size_text(wh->first, wh->second) +
                                  ", the sprite manifest says " + size_text(page.width, page.height));
}

namespace {

nlohmann::json read_manifest(const std::filesystem::path& manifest) {
    // The sprite catalog read the same file first, and said what is wrong with it.
    const stage::RegularFile f = stage::read_regular_file(manifest, stage::file_limits::manifest);
    if (!f.read() || stage::first_nul(f.text)) return {};
    const auto doc = nlohmann::json::parse(f.text, nullptr, false);
    return doc.is_object() ? doc : nlohmann::json{};
}

// The sprites the baker found opaque, each with how far in from its edge it is so (0: all of it).
std::unordered_map<std::string, int> opaque_sprites(const nlohmann::json& manifest) {
    std::unordered_map<std::string, int> out;
    if (!manifest.contains("sprites") || !manifest["sprites"].is_object()) return out;
    for (const auto& [name, sprite] : manifest["sprites"].items()) {
        if (!sprite.is_object()) continue;
        if (sprite.value("opaque", false)) out[name] = 0;
        else if (const auto inside = sprite.find("opaque_inside"); inside != sprite.end() && inside->is_number_integer())
            out[name] = inside->get<int>();
    }
    return out;
}

// The manifest beside the main catalog's pages (the baker names it sprites.json).
std::filesystem::path main_manifest(const stage::SpriteCatalog& main) {
    return main.directory().empty() ? std::filesystem::path{} : main.directory() / "sprites.json";
}

// A decoded page is freed once it is a texture, but glibc keeps big freed blocks for later
// (and after the first it serves such blocks from its heap, which it does not shrink from the
// middle): handed back at once, they never add up to more than the pages in flight.
void give_back_freed_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// A page with each 2x2 block of texels made one, in the page's own pixel order: colour
// averaged by alpha (a see-through texel lends the block none of its colour, so edges do not
// darken), alpha averaged.
SurfacePtr halve(SDL_Surface& page) {
    SurfacePtr converted;
    SDL_Surface* from = &page;
    if (page.format->BytesPerPixel != 4 || page.format->Amask == 0) {
        converted.reset(SDL_ConvertSurfaceFormat(&page, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return nullptr;
        from = converted.get();
    }
    const SDL_PixelFormat& f = *from->format;
    SurfacePtr out{SDL_CreateRGBSurfaceWithFormat(0, (from->w + 1) / 2, (from->h + 1) / 2, 32, f.format)};
    if (!out) return nullptr;
    const std::array<Uint8, 3> colour_shifts{f.Rshift, f.Gshift, f.Bshift};
    const auto texel = [from](int x, int y) -> Uint32 {
        if (x >= from->w || y >= from->h) return 0;
        return static_cast<const Uint32*>(from->pixels)[static_cast<std::size_t>(y) * (from->pitch / 4) + x];
    };
    for (int y = 0; y < out->h; ++y) {
        auto* row = static_cast<Uint32*>(out->pixels) + static_cast<std::size_t>(y) * (out->pitch / 4);
        for (int x = 0; x < out->w; ++x) {
            const std::array<Uint32, 4> block{texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y), texel(2 * x, 2 * y + 1),
                                              texel(2 * x + 1, 2 * y + 1)};
            Uint32 alpha = 0;
            for (const Uint32 t : block) alpha += (t >> f.Ashift) & 0xFF;
            Uint32 result = ((alpha + 2) / 4) << f.Ashift;
            for (const Uint8 shift : colour_shifts) {
                Uint32 sum = 0;
                for (const Uint32 t : block) sum += ((t >> shift) & 0xFF) * (alpha ? (t >> f.Ashift) & 0xFF : 1);
                result |= (alpha ? (sum + alpha / 2) / alpha : (sum + 2) / 4) << shift;
            }
            row[x] = result;
        }
    }
    return out;
}

// Where a page's texels go: its texture's own pixels (the software renderer keeps a texture as
// plain memory) or a buffer of the page's size that becomes the texture after.
struct PageTarget {
    Uint8* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;  // the size held, half the page's where it is halved
};

// What decoding a page came to: what is wrong with it (said after its file's name), empty where
// nothing is, and how many bytes of its texels it held besides the target.
struct DecodeResult {
    std::string error;
    std::size_t bytes_beside = 0;
};

// Decodes the page in `file`, `page` big as read, into `target`, halving it where the target is
// half its size. Runs on a worker thread.
//
// A WebP page decodes straight into the target at the size held: a halved page never exists
// whole beside its half. Pictures of other kinds go through SDL_image's surface, halved after.
DecodeResult decode_into(const std::string& file, const stage::AtlasPage& page, const PageTarget& target) {
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::picture);
    const auto cannot_read = [](const std::string& why) { return DecodeResult{"cannot read this atlas page: " + why}; };
    if (!f.read()) return cannot_read(f.fault == stage::RegularFile::Fault::Missing ? "no such file" : f.why);
    const bool halved = target.width != page.width || target.height != page.height;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(f.text.data());
    const auto wrong_size = [&](int w, int h) {
        return DecodeResult{"the atlas page is " + size_text(w, h) + ", the sprite manifest says " + size_text(page.width, page.height)};
    };
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes, f.text.size(), &features) == VP8_STATUS_OK) {
        if (features.width != page.width || features.height != page.height) return wrong_size(features.width, features.height);
        WebPDecoderConfig config;
        if (!WebPInitDecoderConfig(&config)) return cannot_read("the WebP decoder would not start");
        if (halved) {
            // The decoder's scaler averages each 2x2 block by alpha, as halve() does.
            config.options.use_scaling = 1;
            config.options.scaled_width = target.width;
            config.options.scaled_height = target.height;
        }
        config.output.colorspace = MODE_RGBA;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = target.pixels;
        config.output.u.RGBA.stride = target.pitch;
        config.output.u.RGBA.size = static_cast<std::size_t>(target.pitch) * static_cast<std::size_t>(target.height);
        const VP8StatusCode status = WebPDecode(bytes, f.text.size(), &config);
        WebPFreeDecBuffer(&config.output);
        return status == VP8_STATUS_OK ? DecodeResult{} : cannot_read("its WebP data is damaged (decoder status " + std::to_string(status) + ")");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(f.text.data(), static_cast<int>(f.text.size()));
    SurfacePtr image{rw ? IMG_Load_RW(rw, 1) : nullptr};
    if (!image) return cannot_read(IMG_GetError());
    if (image->w != page.width || image->h != page.height) return wrong_size(image->w, image->h);
    const auto bytes_of = [](const SDL_Surface& s) { return static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(s.h); };
    std::size_t beside = bytes_of(*image);
    if (halved) {
        image = halve(*image);
        if (image) beside += bytes_of(*image);
    }
    if (image && image->format->format != SDL_PIXELFORMAT_RGBA32)
        image.reset(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!image) return cannot_read(SDL_GetError());
    for (int y = 0; y < target.height; ++y)
        std::copy_n(static_cast<const Uint8*>(image->pixels) + static_cast<std::ptrdiff_t>(y) * image->pitch,
                    static_cast<std::size_t>(target.width) * 4, target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch);
    return {"", beside};
}

// Whether the renderer keeps textures of SDL_image's pixel order as plain memory that a lock
// hands out as it is: its own software renderer does.
bool pixels_lockable_in_place(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                     static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) != info.texture_formats + info.num_texture_formats;
}

}  // namespace

Atlas::Atlas(const stage::SpriteCatalog& catalog, float pixels_per_unit, std::size_t decoded_bytes_in_flight,
             const stage::SceneContent& content)
    : decoded_bytes_in_flight_(decoded_bytes_in_flight), content_(&content) {
    const std::filesystem::path manifest = main_manifest(catalog);
    const nlohmann::json doc = manifest.empty() ? nlohmann::json{} : read_manifest(manifest);
    densities_.push_back(catalog);
    opaque_.push_back(opaque_sprites(doc));
    // The other densities the baker made, as the main manifest lists them.
    try {
        for (const auto& d : doc.value("densities", nlohmann::json::array())) {
            const auto file = catalog.directory() / d.at("manifest").get<std::string>();
            densities_.push_back(stage::SpriteCatalog::load(file));
            opaque_.push_back(opaque_sprites(read_manifest(file)));
        }
    } catch (const nlohmann::json::exception& e) {
        throw stage::ContentError(manifest.string() + ": densities: " + e.what());
    }
    halved_.assign(densities_.size(), false);
    // Where the baker made one density only, a second, half of it, is made at load: each page
    // halved as it is decoded. A small window then holds and samples a quarter of the texels,
    // and the game ships one set of pages.
    if (densities_.size() == 1 && !catalog.pages().empty()) {
        densities_.push_back(catalog.halved());
        std::unordered_map<std::string, int> half_opaque;
        for (const auto& [sprite, inset] : opaque_.front()) half_opaque[sprite] = (inset + 1) / 2;
        opaque_.push_back(std::move(half_opaque));
        halved_.push_back(true);
    }
    for (std::size_t d = 0; d < densities_.size(); ++d) check_pages(d);
    take_density(density_for(pixels_per_unit));
}

std::optional<int> Atlas::opaque_inset(const std::string& sprite) const {
    const auto it = opaque_[current_].find(sprite);
    if (it == opaque_[current_].end()) return std::nullopt;
    return it->second;
}

void Atlas::check_pages(std::size_t density) const {
    // A halved density reads the main one's pages.
    const stage::SpriteCatalog& read = halved_[density] ? densities_.front() : densities_[density];
    for (const stage::AtlasPage& p : read.pages()) {
        const std::string file = page_file(read, p);
        if (!content_->coming(file)) check_atlas_page(file, p);
    }
}

void Atlas::take_density(std::size_t density) {
    if (!decoding_.empty()) {
        decoding_.clear();  // waits for each: their pages are of the density left
        if (on_decoding_) on_decoding_(false);
    }
    decoded_bytes_most_ = 0;
    current_ = density;
    pages_.clear();
    pages_.resize(densities_[density].pages().size());
    last_needed_.assign(pages_.size(), 0);
    give_back_freed_memory();
}

std::size_t Atlas::density_for(float pixels_per_unit) const {
    std::size_t best = 0;
    for (std::size_t d = 1; d < densities_.size(); ++d) {
        const float have = densities_[d].pixels_per_unit();
        const float best_have = densities_[best].pixels_per_unit();
        const bool sharp = have * 1.05f >= pixels_per_unit;
        const bool best_sharp = best_have * 1.05f >= pixels_per_unit;
        if (sharp ? (!best_sharp || have < best_have) : (!best_sharp && have > best_have)) best = d;
    }
    return best;
}

// A page on its way to a texture: its texels decode on a worker thread, straight into the
// texture where it takes them in place, else into the buffer.
struct Atlas::Decoding {
    std::size_t index = 0;
    std::string file;
    TexturePtr texture;  // locked while the worker writes into it
    std::vector<Uint8> buffer;
    PageTarget target;
    bool wanted = true;  // by the scene it was started for: not once another scene began without it
    std::future<DecodeResult> result;  // last: waited for before the memory it writes goes
};

Atlas::~Atlas() = default;

void Atlas::hold(SDL_Renderer& renderer, const std::vector<int>& needed, std::size_t spares) {
    while (!take_in(renderer, needed, spares)) decoding_.front()->result.wait();
}

bool Atlas::take_in(SDL_Renderer& renderer, const std::vector<int>& needed, std::size_t spares) {
    ++holds_;
    std::vector<std::size_t> missing;
    for (const int index : needed) {
        if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) continue;
        const auto i = static_cast<std::size_t>(index);
        if (!pages_[i] && last_needed_[i] != holds_) missing.push_back(i);
        last_needed_[i] = holds_;
    }

    // The pages let go of first, so that their memory serves the ones to come.
    std::vector<std::size_t> unneeded;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] && last_needed_[i] != holds_) unneeded.push_back(i);
    if (unneeded.size() > spares) {
        std::sort(unneeded.begin(), unneeded.end(),
                  [this](std::size_t a, std::size_t b) { return last_needed_[a] > last_needed_[b]; });
        for (std::size_t k = spares; k < unneeded.size(); ++k) pages_[unneeded[k]].reset();
    }
    // With no spares asked for a scene has just gone: what its objects held is freed too.
    if (unneeded.size() > spares || spares == 0) give_back_freed_memory();

    // A page still decoding for a scene left goes once it is decoded, unless this one needs it too.
    for (const auto& d : decoding_) d->wanted = last_needed_[d->index] == holds_ || (spares > 0 && d->wanted);
    finish_decoded(renderer);
    std::erase_if(missing, [this](std::size_t i) {
        return pages_[i] || std::any_of(decoding_.begin(), decoding_.end(), [i](const auto& d) { return d->index == i; });
    });
    start_decoding(renderer, missing);
    return std::all_of(needed.begin(), needed.end(), [this](int index) {
        return index < 0 || static_cast<std::size_t>(index) >= pages_.size() || pages_[static_cast<std::size_t>(index)];
    });
}

void Atlas::start_decoding(SDL_Renderer& renderer, const std::vector<std::size_t>& missing) {
    if (missing.empty()) return;
    const stage::SpriteCatalog& held = densities_[current_];
    // A halved density reads the main one's pages.
    const stage::SpriteCatalog& read = halved_[current_] ? densities_.front() : held;
    // Besides its texture, a page being decoded costs the decoder's own copy of it (a lossless
    // WebP is unpacked whole) and, where the texture cannot take the texels in place, a buffer.
    std::size_t largest = 1;
    for (const stage::AtlasPage& p : read.pages())
        largest = std::max(largest, static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    const std::size_t at_once = std::min(std::max<std::size_t>(1, decoded_bytes_in_flight_ / largest),
                                         std::max<std::size_t>(1, std::thread::hardware_concurrency()));
    const bool in_place = pixels_lockable_in_place(renderer);
    for (const std::size_t index : missing) {
        if (decoding_.size() >= at_once) break;
        // Told first: the texture about to be made is as big as the page.
        if (decoding_.empty() && on_decoding_) on_decoding_(true);
        auto d = std::make_unique<Decoding>();
        const stage::AtlasPage& p = held.pages()[index];
        d->index = index;
        d->file = page_file(held, p);
        d->target.width = p.width, d->target.height = p.height;
        if (in_place) {
            d->texture.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, p.width, p.height));
            void* pixels = nullptr;
            if (!d->texture || SDL_LockTexture(d->texture.get(), nullptr, &pixels, &d->target.pitch) != 0)
                throw stage::ContentError(d->file + ": cannot make a texture of it: " + sdl_error());
            d->target.pixels = static_cast<Uint8*>(pixels);
        } else {
            d->buffer.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
            d->target.pixels = d->buffer.data();
            d->target.pitch = p.width * 4;
        }
        d->result = std::async(worker_launch, decode_into, d->file, read.pages()[index], d->target);
        decoding_.push_back(std::move(d));
    }
    std::size_t beside = 0;
    for (const auto& d : decoding_) beside += d->buffer.size();
    decoded_bytes_most_ = std::max(decoded_bytes_most_, beside);
}

void Atlas::finish_decoded(SDL_Renderer& renderer) {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        Decoding& d = **it;
        // Work deferred (a browser has no worker threads) is done here, when asked for.
        if (d.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            ++it;
            continue;
        }
        const DecodeResult decoded = d.result.get();
        decoded_bytes_most_ = std::max(decoded_bytes_most_, decoded.bytes_beside + d.buffer.size());
        TexturePtr texture = std::move(d.texture);
        if (texture) SDL_UnlockTexture(texture.get());
        const std::string file = d.file;
        const std::size_t index = d.index;
        std::vector<Uint8> buffer = std::move(d.buffer);
        const PageTarget target = d.target;
        const bool d_wanted = d.wanted;
        it = decoding_.erase(it);
        if (decoding_.empty() && on_decoding_) on_decoding_(false);
        if (!decoded.error.empty()) throw stage::ContentError(file + ": " + decoded.error);
        if (!d_wanted) {
            give_back_freed_memory();
            continue;
        }
        if (!texture) {
            texture.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, target.width, target.height));
            if (!texture || SDL_UpdateTexture(texture.get(), nullptr, target.pixels, target.pitch) != 0)
                throw stage::ContentError(file + ": cannot make a texture of it: " + sdl_error());
            buffer = {};
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        pages_[index] = std::move(texture);
        give_back_freed_memory();
    }
}

void Atlas::suit(float wanted_pixels_per_unit) {
    const std::size_t wanted = density_for(wanted_pixels_per_unit);
    if (wanted == current_) return;
    // Checked again: the files may have changed since the start.
    try {
        check_pages(wanted);
    } catch (const stage::ContentError& e) {
        std::cerr << "sprinkle: " << e.what() << "; staying with " << pixels_per_unit() << " pixels a unit\n";
        return;
    }
    take_density(wanted);
}

SDL_Texture* Atlas::page(int index) const {
    // With 3 pages, 0 to 2 give a texture that the atlas still owns; -1 and 3 give nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

std::size_t Atlas::pages_held() const {
    return static_cast<std::size_t>(std::count_if(pages_.begin(), pages_.end(), [](const TexturePtr& t) { return t != nullptr; }));
}

std::size_t Atlas::bytes_held() const {
    std::size_t bytes = 0;
    const std::vector<stage::AtlasPage>& pages = densities_[current_].pages();
    for (std::size_t i = 0; i < pages_.size() && i < pages.size(); ++i)
        if (pages_[i]) bytes += static_cast<std::size_t>(pages[i].width) * static_cast<std::size_t>(pages[i].height) * 4;
    return bytes;
}

}  // namespace platform::sdl
