#include "platform/sdl/offscreen_canvas.h"

#include <SDL_image.h>

#include <stdexcept>

namespace platform::sdl {

OffscreenCanvas::OffscreenCanvas(const stage::SpriteCatalog& sprites, int width, int height,
                                 const std::filesystem::path& font_file) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("a picture must be between 1x1 and 16384x16384 pixels");
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                            " picture: " + sdl_error());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error("cannot start the software renderer: " + sdl_error());
    stage_renderer_ = std::make_unique<StageRenderer>(*renderer_, sprites, font_file);
}

void OffscreenCanvas::draw(stage::Stage& stage) {
    stage.camera().set_viewport(surface_->w, surface_->h);
    stage_renderer_->draw(stage);
    SDL_RenderPresent(renderer_.get());
}

void OffscreenCanvas::save_png(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0)
        throw std::runtime_error(file.string() + ": cannot write the picture: " + IMG_GetError());
}

Rgba OffscreenCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 v = 0;
    SDL_memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Rgba c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace platform::sdl
