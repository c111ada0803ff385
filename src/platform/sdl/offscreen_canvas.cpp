/*
 * Draws stage frames without a visible window and hands the pixels out as a PNG, a single colour
 * or raw RGB bytes. The constructor sets a StageRenderer on either a software renderer that paints
 * straight into surface_, or a card renderer with a hidden window. A card frame stays on the card:
 * drawing sets stale_, and the next save_png, pixel or rgb that needs pixels copies the frame into
 * surface_ through read_back. Readers therefore work on surface_ whichever way the frame was
 * drawn.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <stdexcept>

namespace platform::sdl {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes an RGB24 surface as PNG with zlib's fastest setting: a picture is made to be looked at
// or compared, and at 1080x1920 the default compression takes longer than drawing it. Returns
// what went wrong, or nothing.
std::string write_rgb_png(const SDL_Surface& picture, const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, FileCloser> out{std::fopen(file.string().c_str(), "wb")};
    if (!out) return std::strerror(errno);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a failure in any png_ call below
    // lands in this branch. With no png struct, info is null and the test stops before png_jmpbuf
    // would touch it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "the PNG encoder failed";
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.w), static_cast<png_uint_32>(picture.h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // Each byte is stored as its difference from the byte above, so areas that repeat from row to
    // row become zeros, which pack well even at level 1.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // Rows are stepped by pitch, not by w * 3, because SDL pads them: 5 pixels take 15 bytes in a
    // row of 16.
    for (int y = 0; y < picture.h; ++y)
        png_write_row(png, static_cast<png_const_bytep>(picture.pixels) + static_cast<std::ptrdiff_t>(y) * picture.pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(out.get()) != 0) return std::strerror(errno);
    // The last of the picture may only reach the disk as the file closes: a failed close is a
    // picture not saved.
    if (std::fclose(out.release()) != 0) return std::strerror(errno);
    return "";
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(const stage::SpriteCatalog& sprites, int width, int height,
                                 const FontFiles& font_files, Drawing drawing)
    : drawing_(drawing) {
    // At the upper limit the pixels take 16384 * 16384 * 4 bytes, 1 GiB, which still fits a signed
    // 32-bit int.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("a picture must be between 1x1 and 16384x16384 pixels");
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                            " picture: " + sdl_error());
    if (drawing == Drawing::Software) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) throw std::runtime_error("cannot start the software renderer: " + sdl_error());
    } else {
        window_.reset(SDL_CreateWindow("Sprinkle Kitchen", 0, 0, width, height, SDL_WINDOW_HIDDEN));
        if (window_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        // A window that could not be made also ends here, since renderer_ is then still null.
        if (!renderer_) throw std::runtime_error("no graphics card renderer here: " + sdl_error());
    }
    // StageRenderer keeps a reference to *renderer_. As the last member it is destroyed first,
    // while that renderer still exists.
    stage_renderer_ = std::make_unique<StageRenderer>(*renderer_, sprites, font_files);
}

void OffscreenCanvas::draw(stage::Stage& stage) {
    stage.camera().set_viewport(surface_->w, surface_->h);
    stage_renderer_->draw(stage);
    // Presenting makes SDL run its queued drawing, so surface_ is up to date on return. A card
    // frame is not presented, because its back buffer may no longer be readable afterwards.
    if (drawing_ == Drawing::Software) SDL_RenderPresent(renderer_.get());
    else stale_ = true;
}

void OffscreenCanvas::draw_alone(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                                 const stage::Bounds& frame, const stage::Camera& camera) {
    stage_renderer_->draw_alone(stage, subject, backdrop, frame, camera);
    if (drawing_ == Drawing::Software) SDL_RenderPresent(renderer_.get());
    else stale_ = true;
}

void OffscreenCanvas::finish() {
    if (drawing_ == Drawing::Software) return;
    // Reading a pixel back forces the card to complete the queued drawing first, and a single one
    // keeps the copy itself out of the timing. stale_ stays set, as surface_ has not received the
    // frame.
    Uint32 one = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_.get(), &corner, SDL_PIXELFORMAT_ARGB8888, &one, 4);
}

void OffscreenCanvas::read_back() const {
    // Several reads after one draw cost one copy; with the software renderer stale_ is never set.
    if (!stale_) return;
    SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch);
    stale_ = false;
}

void OffscreenCanvas::save_png(const std::filesystem::path& file) const {
    read_back();
    // A screen has no see-through pixels: the picture is saved without the alpha channel, where
    // blending may have rounded a pixel to 254.
    SurfacePtr opaque{SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB24, 0)};
    if (!opaque) throw std::runtime_error(file.string() + ": cannot prepare the picture: " + sdl_error());
    if (const std::string error = write_rgb_png(*opaque, file); !error.empty())
        throw std::runtime_error(file.string() + ": cannot write the picture: " + error);
}

Rgba OffscreenCanvas::pixel(int x, int y) const {
    // A point outside the picture gives the zeroed Rgba, and costs no read back.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    read_back();
    // In a picture 10 pixels wide the pitch is 40, so pixel (2, 1) starts at byte 40 + 8 = 48.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 v = 0;
    SDL_memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Rgba c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::vector<Uint8> OffscreenCanvas::rgb(const SDL_Rect& area) const {
    read_back();
    const SDL_Rect a = area;
    // The right and bottom edges are exclusive: in a picture 100 wide, x = 90 with w = 10 fits and
    // w = 11 gives an empty result.
    if (a.x < 0 || a.y < 0 || a.w <= 0 || a.h <= 0 || a.x + a.w > surface_->w || a.y + a.h > surface_->h) return {};
    std::vector<Uint8> out;
    out.reserve(static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h) * 3);
    for (int y = a.y; y < a.y + a.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        for (int x = a.x; x < a.x + a.w; ++x) {
            Uint32 v = 0;
            SDL_memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(v, surface_->format, &r, &g, &b);
            out.insert(out.end(), {r, g, b});
        }
    }
    return out;
}

}  // namespace platform::sdl
