#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/stage_renderer.h"

namespace platform::sdl {

struct Rgba {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

// How an offscreen picture is drawn: by SDL's software renderer into a surface (the same pixels
// on every machine: screenshots and tests), or by the graphics card into a hidden window (what
// the window build draws with; needs SDL's video started, e.g. the offscreen driver).
enum class Drawing { Software, Card };

// A picture of the stage with no display, through the same StageRenderer as the window.
class OffscreenCanvas {
public:
    // Throws std::runtime_error when the renderer asked for cannot start here.
    OffscreenCanvas(const stage::SpriteCatalog& sprites, int width, int height, const FontFiles& font_files,
                    Drawing drawing = Drawing::Software);

    // Points the stage's camera at this canvas and draws one frame.
    void draw(stage::Stage& stage);
    // Draws one object alone on a backdrop, as StageRenderer::draw_alone; the stage's camera is
    // left as it is.
    void draw_alone(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                    const stage::Bounds& frame, const stage::Camera& camera);
    // Waits until the card has really drawn the frame (for timing it).
    void finish();
    // Throws std::runtime_error naming the file when it cannot be written.
    void save_png(const std::filesystem::path& file) const;

    Rgba pixel(int x, int y) const;
    // The pixels of `area`, three bytes each, rows from the top; none unless it lies inside.
    std::vector<Uint8> rgb(const SDL_Rect& area) const;
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    StageRenderer& renderer() { return *stage_renderer_; }
    Drawing drawing() const { return drawing_; }

private:
    void read_back() const;

    Drawing drawing_;
    SurfacePtr surface_;  // the software renderer's target, or the card's frame read back
    WindowPtr window_;
    RendererPtr renderer_;
    mutable bool stale_ = false;
    std::unique_ptr<StageRenderer> stage_renderer_;
};

}  // namespace platform::sdl
