#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/atlas.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_painter.h"
#include "stage/stage.h"

namespace platform::sdl {

class StageRenderer;

// What an overlay may draw above the whole scene, in world units of the stage's camera.
class OverlayCanvas {
public:
    explicit OverlayCanvas(StageRenderer& renderer) : renderer_(renderer) {}
    void sprite(const std::string& name, stage::Vec2 at, stage::Vec2 scale = {1, 1}, stage::Color color = {});
    void text(const stage::TextLabel& label, stage::Vec2 at);

private:
    StageRenderer& renderer_;
};

// Draws a stage as the camera sees it: renderers by draw order (ties: farther z first, then the
// order objects were made), text labels, particles, scroll views clipped to their viewport,
// and renderers cut by sprite masks (the bites taken out of a dish). The same code draws the
// window and the offscreen screenshots.
//
// What a scene can count on:
// - A sprite sits with its pivot on the object's world position, turned by the world rotation,
//   sized by the world scale (negative mirrors; flip_x mirrors again), tinted by its colour.
// - A text label draws at its own order; its block of lines is centred on the object's position
//   vertically, and horizontally centred on it, starting at it (left) or ending at it (right).
// - Particles draw at the order of their object's renderer, or at particle_order without one.
// - A mask hides "outside" renderers as much as its sprite is opaque (soft edges bite softly) and
//   shows "inside" renderers only there; with no mask active, "outside" ones show whole and
//   "inside" ones not at all. Masks themselves are never drawn.
// - The content child of a scroll view and everything under it slides left by the view's offset
//   and shows only inside the view's viewport.
class StageRenderer {
public:
    // Behind the play area where a screen is wider or taller than 9:16.
    static constexpr SDL_Color backdrop{90, 63, 143, 255};
    // Particles of an emitter whose object has no renderer to take the order from.
    static constexpr int particle_order = 12;

    StageRenderer(SDL_Renderer& renderer, const stage::SpriteCatalog& sprites, const std::filesystem::path& font_file);

    // Clears the target and draws the stage; the caller presents. The camera's viewport must be
    // the renderer's output size.
    void draw(const stage::Stage& stage);

    // A photo of one object: `subject` with everything under it, whole (no mask cuts it), over
    // the sprite `backdrop_sprite` stretched across `frame` (world units), as `camera` sees it; nothing
    // else of the stage, no overlay. The caller presents.
    void draw_alone(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop_sprite,
                    const stage::Bounds& frame, const stage::Camera& camera);

    // Drawn after the stage, above everything, in the order added.
    void add_overlay(std::function<void(OverlayCanvas&)> overlay) { overlays_.push_back(std::move(overlay)); }

    // Masks cut by blending on the graphics card, or, where the renderer has no such blend
    // (the software renderer), by reading the layer back and cutting it pixel by pixel.
    bool masks_on_card() const { return masks_on_card_; }

    TextPainter& text_painter() { return text_; }

private:
    friend class OverlayCanvas;
    enum class Kind { Sprite, Particles, Text };
    struct Item {
        const stage::StageObject* object;
        Kind kind;
        int order;
        float z;
        std::size_t sequence;
        stage::MaskInteraction mask;
        float shift_px;               // scroll views move their content left
        std::optional<SDL_Rect> clip; // scroll views show only their viewport
    };
    struct Placement {
        stage::Vec2 position;  // world
        float rotation = 0;    // degrees, counter-clockwise
        stage::Vec2 scale{1, 1};
        bool flip_x = false;
    };

    void begin(const stage::Stage& stage, const stage::Camera& camera);
    std::vector<Item> collect(const stage::Stage& stage) const;
    void draw_item(const Item& item);
    void draw_masked_run(const std::vector<Item>& items, std::size_t begin, std::size_t end);
    void draw_sprite(const stage::SpriteInfo& info, const Placement& at, stage::Color color, float shift_px);
    void draw_particles(const stage::StageObject& object, float shift_px);
    void draw_text(const stage::TextLabel& label, const Placement& at, float shift_px);
    void draw_masks();
    void draw_side_bars(const stage::Camera& camera);
    void set_clip(const std::optional<SDL_Rect>& clip);
    void ensure_layers(int width, int height);
    void cut_on_card(stage::MaskInteraction mode);
    void cut_by_pixels(stage::MaskInteraction mode, const SDL_Rect& area);
    SDL_Rect run_area(const std::vector<Item>& items, std::size_t begin, std::size_t end) const;

    SDL_Renderer& renderer_;
    stage::SpriteCatalog sprites_;  // a copy: the renderer may outlive the stage it first drew
    Atlas atlas_;
    TextPainter text_;
    std::vector<std::function<void(OverlayCanvas&)>> overlays_;

    const stage::Stage* stage_ = nullptr;    // the stage being drawn
    const stage::Camera* camera_ = nullptr;  // and the camera it is seen through
    float ppu_ = 1;
    std::vector<const stage::StageObject*> masks_;

    SDL_BlendMode cut_outside_, cut_inside_, premultiplied_;
    bool masks_on_card_ = false;
    int layer_w_ = 0, layer_h_ = 0;
    TexturePtr layer_, coverage_, cut_result_;
    std::vector<Uint32> layer_pixels_, coverage_pixels_;
};

}  // namespace platform::sdl
