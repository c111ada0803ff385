#pragma once

#include <filesystem>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/stage_renderer.h"

namespace platform::sdl {

struct Rgba {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

// A picture of the stage with no display: SDL's software renderer drawing into a surface,
// through the same StageRenderer as the window, so a pixel comes out the same on any machine.
class OffscreenCanvas {
public:
    OffscreenCanvas(const stage::SpriteCatalog& sprites, int width, int height, const std::filesystem::path& font_file);

    // Points the stage's camera at this canvas and draws one frame.
    void draw(stage::Stage& stage);
    // Throws std::runtime_error naming the file when it cannot be written.
    void save_png(const std::filesystem::path& file) const;

    Rgba pixel(int x, int y) const;
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    StageRenderer& renderer() { return *stage_renderer_; }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<StageRenderer> stage_renderer_;
};

}  // namespace platform::sdl
