#include "platform/sdl/atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unordered_map>

#include "stage/errors.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform::sdl {
namespace {

std::string page_file(const stage::SpriteCatalog& catalog, const stage::AtlasPage& page) {
    return (catalog.directory() / page.file).string();
}

std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// A PNG's size from its header, without decoding it; throws ContentError naming the file.
void check_page_header(const std::string& file, const stage::AtlasPage& page) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) ||
        !std::equal(signature.begin(), signature.end(), head.begin()))
        throw stage::ContentError(file + ": cannot read this atlas page: not a PNG picture");
    const auto be32 = [&head](std::size_t at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    if (be32(16) != page.width || be32(20) != page.height)
        throw stage::ContentError(file + ": the atlas page is " + size_text(be32(16), be32(20)) +
                                  ", the sprite manifest says " + size_text(page.width, page.height));
}

nlohmann::json read_manifest(const std::filesystem::path& manifest) {
    std::ifstream in(manifest);
    if (!in) return {};
    const auto doc = nlohmann::json::parse(in, nullptr, false);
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

}  // namespace

// Workers decode the pages in page order, never more than the memory allows ahead of the
// uploads; the renderer's thread takes them in the same order.
class PageDecoding {
public:
    PageDecoding(std::vector<std::string> files, std::size_t page_bytes, std::size_t bytes_in_flight)
        : files_(std::move(files)), done_(files_.size()), errors_(files_.size()), ready_(files_.size(), false) {
        limit_ = std::max<std::size_t>(1, bytes_in_flight / std::max<std::size_t>(1, page_bytes));
        const std::size_t workers =
            std::min({limit_, files_.size(), std::max<std::size_t>(1, std::thread::hardware_concurrency())});
        for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    }
    ~PageDecoding() {
        {
            std::lock_guard lock(mutex_);
            next_ = files_.size();  // whatever has not started never will
        }
        changed_.notify_all();
        for (std::thread& t : workers_) t.join();
    }
    PageDecoding(const PageDecoding&) = delete;
    PageDecoding& operator=(const PageDecoding&) = delete;

    std::size_t size() const { return files_.size(); }
    const std::string& file(std::size_t index) const { return files_[index]; }

    // Waits for a page; nullptr with the decoder's word in `error` when it could not be read.
    // The page still counts against the memory until release(): it is in memory twice while
    // it becomes a texture.
    SurfacePtr take(std::size_t index, std::string& error) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ready_[index]; });
        error = errors_[index];
        return std::move(done_[index]);
    }
    // The page taken last is a texture now and its decoded copy freed.
    void release() {
        {
            std::lock_guard lock(mutex_);
            --in_flight_;
        }
        changed_.notify_all();
    }

private:
    void work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return next_ >= files_.size() || in_flight_ < limit_; });
            if (next_ >= files_.size()) return;
            const std::size_t index = next_++;
            ++in_flight_;
            lock.unlock();
            // SDL_image's own surface: a page in another pixel order is blended by other code in
            // the software renderer, which rounds soft edges differently.
            SurfacePtr page{IMG_Load(files_[index].c_str())};
            const std::string error = page ? "" : IMG_GetError();
            lock.lock();
            done_[index] = std::move(page);
            errors_[index] = error;
            ready_[index] = true;
            lock.unlock();
            changed_.notify_all();
        }
    }

    std::vector<std::string> files_;
    std::vector<SurfacePtr> done_;
    std::vector<std::string> errors_;
    std::vector<bool> ready_;
    std::size_t next_ = 0, in_flight_ = 0, limit_ = 1;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};

Atlas::Atlas(const stage::SpriteCatalog& catalog, float pixels_per_unit, std::size_t decoded_bytes_in_flight)
    : decoded_bytes_in_flight_(decoded_bytes_in_flight) {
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
    current_ = density_for(pixels_per_unit);
    for (std::size_t d = 0; d < densities_.size(); ++d)
        if (d != current_)
            for (const stage::AtlasPage& p : densities_[d].pages()) check_page_header(page_file(densities_[d], p), p);
    start_decoding(current_);
}

std::optional<int> Atlas::opaque_inset(const std::string& sprite) const {
    const auto it = opaque_[current_].find(sprite);
    if (it == opaque_[current_].end()) return std::nullopt;
    return it->second;
}

void Atlas::start_decoding(std::size_t density) {
    const stage::SpriteCatalog& catalog = densities_[density];
    std::vector<std::string> files;
    std::size_t largest = 0;
    for (const stage::AtlasPage& p : catalog.pages()) {
        files.push_back(page_file(catalog, p));
        largest = std::max(largest, static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    }
    current_ = density;
    decoding_ = std::make_unique<PageDecoding>(std::move(files), largest, decoded_bytes_in_flight_);
}

Atlas::~Atlas() = default;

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

void Atlas::upload(SDL_Renderer& renderer) {
    if (!decoding_) return;
    const std::unique_ptr<PageDecoding> decoding = std::move(decoding_);
    const stage::SpriteCatalog& chosen = densities_[current_];
    pages_.clear();
    for (std::size_t i = 0; i < decoding->size(); ++i) {
        const stage::AtlasPage& p = chosen.pages()[i];
        const std::string& file = decoding->file(i);
        std::string error;
        SurfacePtr image = decoding->take(i, error);
        if (!image) throw stage::ContentError(file + ": cannot read this atlas page: " + error);
        if (image->w != p.width || image->h != p.height)
            throw stage::ContentError(file + ": the atlas page is " + size_text(image->w, image->h) +
                                      ", the sprite manifest says " + size_text(p.width, p.height));
        TexturePtr texture{SDL_CreateTextureFromSurface(&renderer, image.get())};
        if (!texture) throw stage::ContentError(file + ": cannot make a texture of it: " + sdl_error());
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        pages_.push_back(std::move(texture));
        image.reset();
        give_back_freed_memory();
        decoding->release();
    }
}

void Atlas::load_now(SDL_Renderer& renderer, std::size_t density) {
    // The pages held go first: two densities at once are what the small one saves.
    const std::size_t before = current_;
    pages_.clear();
    start_decoding(density);
    try {
        upload(renderer);
    } catch (const stage::ContentError& e) {
        std::cerr << "sprinkle: " << e.what() << "; staying with " << densities_[before].pixels_per_unit()
                  << " pixels a unit\n";
        start_decoding(before);
        upload(renderer);
    }
}

void Atlas::suit(SDL_Renderer& renderer, float pixels_per_unit) {
    upload(renderer);
    const std::size_t wanted = density_for(pixels_per_unit);
    if (wanted != current_) load_now(renderer, wanted);
}

SDL_Texture* Atlas::page(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

}  // namespace platform::sdl
