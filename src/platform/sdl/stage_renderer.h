#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/atlas.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_painter.h"
#include "stage/stage.h"

namespace platform::sdl {

class StageRenderer;

// What an overlay may draw above the whole scene, in world units of the stage's camera. The
// calls are kept and drawn after the overlay returns, so a frame that asks for nothing new
// need not be drawn again.
class OverlayCanvas {
public:
    struct Call {
        bool is_text = false;
        std::string sprite;
        stage::TextLabel label;
        stage::Vec2 at;
        stage::Vec2 scale{1, 1};
        stage::Color color;
    };
    explicit OverlayCanvas(std::vector<Call>& calls) : calls_(calls) {}
    void sprite(const std::string& name, stage::Vec2 at, stage::Vec2 scale = {1, 1}, stage::Color color = {});
    void text(const stage::TextLabel& label, stage::Vec2 at);

private:
    std::vector<Call>& calls_;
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
//   "inside" ones not at all. Masks themselves are never drawn. (A lone mask the baker found
//   opaque, not turned, is a plain rectangle, and is cut as one.)
// - The content child of a scroll view and everything under it slides left by the view's offset
//   and shows only inside the view's viewport.
class StageRenderer {
public:
    // Behind the play area where a screen is wider or taller than 9:16.
    static constexpr SDL_Color backdrop{90, 63, 143, 255};
    // Particles of an emitter whose object has no renderer to take the order from.
    static constexpr int particle_order = 12;

    // The atlas at the density that suits the renderer's output size as it is now.
    StageRenderer(SDL_Renderer& renderer, const stage::SpriteCatalog& sprites, const FontFiles& font_files);
    // With an atlas made beforehand (the window makes it, and checks its pages, before it opens).
    StageRenderer(SDL_Renderer& renderer, std::unique_ptr<Atlas> atlas, const FontFiles& font_files);

    // Clears the target and draws the stage; the caller presents. The camera's viewport must be
    // the renderer's output size.
    void draw(const stage::Stage& stage);
    // Draws only when the picture would differ from the one drawn last (anything drawn moved,
    // turned, changed colour, sprite, text or order, came or went, or the view changed); says
    // whether it drew. What the caller last presented then still stands.
    bool draw_if_changed(const stage::Stage& stage);
    // The next draw_if_changed draws whatever happens: the window's pixels were lost (and with
    // them, on some cards, the layers').
    void invalidate() {
        last_frame_.clear();
        still_.items = deep_.items = 0;
    }

    // Keeps what lies still at the bottom of the picture (the backgrounds, the kitchen) drawn
    // once in a layer of the target's pixel format, and draws each frame as that layer copied
    // plus what lies above it: the same pixels for a fraction of the blending. `format` must be
    // the target's, so the layer blends exactly as the target does. Off until asked for (a
    // screenshot draws once).
    void keep_still_layer(Uint32 format) { still_format_ = format; }
    // Sprites the software renderer holds scaled, to draw them unscaled while they keep their size.
    std::size_t scaled_copies() const {
        return static_cast<std::size_t>(std::count_if(scaled_.begin(), scaled_.end(), [](const auto& e) { return e.second.texture != nullptr; }));
    }
    // How many of the last frame's items came from the still layer rather than being drawn.
    std::size_t items_from_still_layer() const { return still_used_; }
    // With it, draw_if_changed does not wait for pages that are not held: they decode on worker
    // threads while the picture drawn last stands (a window's), and the frame after they came
    // draws. A first picture, or one whose pixels were lost, still waits for its pages.
    void keep_picture_while_pages_come(bool keep) { keep_picture_ = keep; }
    void atlas_decoding(std::function<void(bool)> hook) { atlas_->on_decoding(std::move(hook)); }
    // Whether the picture-sized layers that cut masks are held (a scene without masks lets go
    // of those the scene before made: five copies of the picture, 40 MB at 1080x1920).
    bool holds_mask_layers() const { return layer_ != nullptr || !layer_pixels_.empty() || !coverage_pixels_.empty(); }
    // Whether the last draw_if_changed did not draw for want of pages still decoding.
    bool waiting_for_pages() const { return waiting_for_pages_; }

    // A photo of one object: `subject` with everything under it, whole (no mask cuts it), over
    // the sprite `backdrop_sprite` stretched across `frame` (world units), as `camera` sees it; nothing
    // else of the stage, no overlay. The caller presents. Drawn `into` a texture of the renderer
    // (a window's photo), it draws from the pages held at the density held, lets go of none, and
    // leaves that texture the renderer's target for the caller to read.
    void draw_alone(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop_sprite,
                    const stage::Bounds& frame, const stage::Camera& camera, SDL_Texture* into = nullptr);

    // Drawn after the stage, above everything, in the order added.
    void add_overlay(std::function<void(OverlayCanvas&)> overlay) { overlays_.push_back(std::move(overlay)); }

    // Masks cut by blending on the graphics card, or, where the renderer has no such blend
    // (the software renderer), by reading the layer back and cutting it pixel by pixel.
    bool masks_on_card() const { return masks_on_card_; }

    TextPainter& text_painter() { return text_; }
    const Atlas& atlas() const { return *atlas_; }

private:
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

    // Everything a frame's pixels depend on, word by word.
    class FrameKey {
    public:
        void add(std::uint32_t word) { words_.push_back(word); }
        void add(float value);
        void add(const void* pointer);
        void add(const std::string& text);
        void add(stage::Vec2 v) { add(v.x), add(v.y); }
        void add(const stage::Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
        void add(const stage::TextLabel& label);
        void add(const FrameKey& other) { words_.insert(words_.end(), other.words_.begin(), other.words_.end()); }
        // Where the words of the next item begin (the words before the first mark are the view's).
        void mark() { marks_.push_back(words_.size()); }
        void clear() { words_.clear(), marks_.clear(); }
        // How many items from the first are the same in both.
        std::size_t items_in_common(const FrameKey& other) const;
        // The view's words and those of the first `items`.
        FrameKey first(std::size_t items) const;
        std::size_t items() const { return marks_.size(); }
        bool empty() const { return words_.empty(); }
        friend bool operator==(const FrameKey&, const FrameKey&) = default;

    private:
        std::vector<std::uint32_t> words_;
        std::vector<std::size_t> marks_;
    };
    struct Frame {
        std::vector<Item> items;
        std::vector<OverlayCanvas::Call> overlays;
        bool pages_held = true;  // every page it draws from
    };

    // The camera the next frame is seen through, and the atlas density it asks for.
    void look_through(const stage::Camera& camera);
    void begin_paint(const stage::Stage& stage, SDL_Texture* target = nullptr);
    Frame prepare(const stage::Stage& stage, const stage::Camera& camera);
    std::vector<int> pages_needed(const Frame& frame) const;
    FrameKey key_of(const Frame& frame) const;
    void paint(const stage::Stage& stage, const Frame& frame, const FrameKey& key);
    bool drawn_alone(const Item& item) const;
    void draw_items(const std::vector<Item>& items, std::size_t begin, std::size_t end);
    // A picture of the first `items` items of a frame whose key began with `key`.
    struct Layer {
        TexturePtr texture;
        int w = 0, h = 0;
        std::size_t items = 0;
        FrameKey key;
    };
    bool holds(const Layer& layer, const FrameKey& key) const;
    std::size_t run_boundary(const std::vector<Item>& items, std::size_t count) const;
    bool worth_a_layer(const std::vector<Item>& items, std::size_t count) const;
    std::size_t still_items_to_bake(const Frame& frame, const FrameKey& key) const;
    bool make_room(Layer& layer);
    void draw_into(Layer& layer, const Frame& frame, const FrameKey& key, std::size_t from, std::size_t to,
                   const Layer* under);
    void bake_still_layer(const Frame& frame, const FrameKey& key, std::size_t items);
    void copy_layer(const Layer& layer);
    // What is drawn, in draw order; with `with_cut_away` also the sprites cut away whole (the photo's).
    std::vector<Item> collect(const stage::Stage& stage, bool with_cut_away = false) const;
    void draw_item(const Item& item);
    void draw_masked_run(const std::vector<Item>& items, std::size_t begin, std::size_t end);
    std::optional<std::vector<SDL_Rect>> rectangle_cut(const stage::Camera& camera, stage::MaskInteraction mode) const;
    void draw_clipped_run(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                          const std::vector<SDL_Rect>& clips);
    void draw_sprite(const stage::SpriteInfo& info, const Placement& at, stage::Color color, float shift_px,
                     std::optional<int> opaque_inset = std::nullopt);
    SDL_Texture* scaled_copy(int page_index, SDL_Texture* page, const SDL_Rect& src, const SDL_FRect& dst,
                             SDL_Rect& whole_pixels);
    void let_go_of_scaled_copies();
    bool shows_only_opaque(const SDL_FRect& dst, const stage::SpriteInfo& info, int inset) const;
    void draw_particles(const stage::StageObject& object, float shift_px);
    void draw_text(const stage::TextLabel& label, const Placement& at, float shift_px);
    void draw_masks();
    void draw_side_bars(const stage::Camera& camera);
    void set_clip(const std::optional<SDL_Rect>& clip);
    void ensure_layers(int width, int height);
    void clear_area(const SDL_Rect& area);
    void cut_on_card(stage::MaskInteraction mode, const SDL_Rect& area);
    void cut_by_pixels(stage::MaskInteraction mode, const SDL_Rect& area);
    SDL_Rect run_area(const std::vector<Item>& items, std::size_t begin, std::size_t end) const;
    bool overlaps_a_mask(const std::vector<Item>& items, std::size_t begin, std::size_t end) const;

    const stage::SpriteCatalog& sprites() const { return atlas_->catalog(); }

    SDL_Renderer& renderer_;
    std::unique_ptr<Atlas> atlas_;  // holds its own catalogs: the renderer may outlive the stage it first drew
    TextPainter text_;
    std::vector<std::function<void(OverlayCanvas&)>> overlays_;

    const stage::Stage* stage_ = nullptr;    // the stage being drawn
    const stage::Camera* camera_ = nullptr;  // and the camera it is seen through
    SDL_Texture* target_ = nullptr;          // and where it is drawn: the screen or the still layer
    float ppu_ = 1;
    int out_w_ = 0, out_h_ = 0;  // the picture being drawn
    std::vector<const stage::StageObject*> masks_;
    FrameKey last_frame_;
    bool keep_picture_ = false;
    bool waiting_for_pages_ = false;
    std::optional<int> last_scene_;  // the scene the last frame showed

    SDL_BlendMode cut_outside_, cut_inside_, premultiplied_;
    bool masks_on_card_ = false;
    int layer_w_ = 0, layer_h_ = 0;
    std::optional<SDL_Rect> run_area_;  // while a masked run draws: every clip stays inside it
    TexturePtr layer_, coverage_;
    std::vector<Uint32> layer_pixels_, coverage_pixels_;

    // Sprites scaled once for the software renderer, by page, density, part of the page and size.
    using ScaledKey = std::array<std::int64_t, 8>;
    struct ScaledCopy {
        TexturePtr texture;  // none while seen at this size only once
        long last_painted = -2;
    };
    bool software_ = false;
    std::map<ScaledKey, ScaledCopy> scaled_;
    long painted_ = 0;  // frames painted

    // The still layer holds what stood still over the last frames; the deep one what stood
    // still for deep_frames or more, which the still layer starts from when it starts afresh.
    static constexpr long deep_frames = 30;
    Uint32 still_format_ = SDL_PIXELFORMAT_UNKNOWN;  // unknown: no layers
    Layer still_, deep_;
    std::size_t still_used_ = 0;
    std::size_t last_in_common_ = 0;  // items the last frame had in common with the one before
    std::vector<long> changed_at_;    // the frame painted when each item last changed
};

}  // namespace platform::sdl
