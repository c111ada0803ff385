#include "platform/sdl/stage_renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "stage/std_compat.h"

namespace platform::sdl {
namespace {

using stage::MaskInteraction;
using stage::Vec2;

// Out-of-range input is clamped before the cast, which would otherwise wrap. Rounds to nearest:
// 0.5 gives 127.5 and becomes 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color to_sdl(const stage::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The screen rectangle of a world rectangle.
SDL_Rect screen_rect(const stage::Camera& camera, const stage::Bounds& world, float shift_px) {
    // World y grows upwards and screen y downwards, so the top-left corner on screen comes from
    // the smallest x and the largest y.
    const Vec2 top_left = camera.world_to_screen({world.min.x, world.max.y});
    const Vec2 bottom_right = camera.world_to_screen({world.max.x, world.min.y});
    // Edges round outwards so that partly covered pixels are included: 10.3 to 20.6 becomes 10 to
    // 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(top_left.x - shift_px));
    const int y0 = static_cast<int>(std::floor(top_left.y));
    const int x1 = static_cast<int>(std::ceil(bottom_right.x - shift_px));
    const int y1 = static_cast<int>(std::ceil(bottom_right.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Scroll views an object sits in: how far their content has slid and the viewport it shows in.
void scroll_frame(const stage::StageObject& o, const stage::Camera& camera, float& shift_px,
                  std::optional<SDL_Rect>& clip) {
    const stage::Stage::ScrollFrame frame = stage::Stage::scroll_frame(o);
    // Only the content slides. The viewport itself is converted with a shift of 0, so it stays put
    // while the objects move beneath it.
    shift_px += frame.shift * camera.pixels_per_unit();
    if (frame.clip) clip = screen_rect(camera, *frame.clip, 0);
}

// A filled fan around a centre: stars, droplets, crumbs and confetti are all one.
void add_fan(std::vector<SDL_Vertex>& v, std::vector<int>& idx, Vec2 centre_px, const float* radii, int points,
             float radius_px, float angle_deg, SDL_Color colour, float stretch_y = 1) {
    // Indices are relative to the vertices already in the batch, so many fans can share one pair
    // of arrays.
    const int first = static_cast<int>(v.size());
    v.push_back({{centre_px.x, centre_px.y}, colour, {0, 0}});
    for (int i = 0; i < points; ++i) {
        // The first rim point lies at 45 degrees. With four equal radii this gives an upright
        // square rather than a diamond.
        const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(points) + 3.14159265f / 4;
        // The stretch comes before the turn, so a flattened shape keeps its proportions as it
        // spins. radii must hold at least as many entries as there are points.
        const Vec2 local{std::cos(a) * radius_px * radii[i], std::sin(a) * radius_px * radii[i] * stretch_y};
        const Vec2 turned = stage::rotate_z(local, angle_deg);
        v.push_back({{centre_px.x + turned.x, centre_px.y - turned.y}, colour, {0, 0}});
        idx.push_back(first);
        idx.push_back(first + 1 + i);
        // The modulo closes the fan: with 5 points the last triangle joins rim point 5 back to rim
        // point 1.
        idx.push_back(first + 1 + (i + 1) % points);
    }
}

// Full and short radii alternate, which makes a star with four tips. They lie on the diagonals at
// angle 0 because the fan starts at 45 degrees.
constexpr std::array<float, 8> star_radii{1, 0.42f, 1, 0.42f, 1, 0.42f, 1, 0.42f};
constexpr std::array<float, 12> round_radii{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<float, 5> crumb_radii{1, 0.72f, 0.93f, 0.66f, 0.85f};
// Equal radii give a square, which draw_particles flattens to half height with stretch_y.
constexpr std::array<float, 4> confetti_radii{1, 1, 1, 1};

// Where a mask's sprite lies in the world: the box around its turned, scaled and tipped corners.
stage::Bounds mask_box(const stage::StageObject& m, const stage::SpriteInfo& info) {
    const Vec2 s = m.shown_scale();
    const Vec2 lo{-info.pivot.x * info.size.x, -info.pivot.y * info.size.y};
    const Vec2 hi{(1 - info.pivot.x) * info.size.x, (1 - info.pivot.y) * info.size.y};
    stage::Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec2 c : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
        const Vec2 w = stage::rotate_z({c.x * s.x, c.y * s.y}, m.rotation().z) + m.position().xy();
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

SDL_Rect grown(const SDL_Rect& r) { return {r.x - 1, r.y - 1, r.w + 2, r.h + 2}; }

// Particles fade out over the last quarter of their life.
float fade(const stage::Particle& p) { return std::clamp((p.life - p.age) / (0.25f * p.life), 0.0f, 1.0f); }

}  // namespace

void OverlayCanvas::sprite(const std::string& name, Vec2 at, Vec2 scale, stage::Color color) {
    calls_.push_back({false, name, {}, at, scale, color});
}

void OverlayCanvas::text(const stage::TextLabel& label, Vec2 at) { calls_.push_back({true, {}, label, at, {1, 1}, {}}); }

void StageRenderer::FrameKey::add(float value) { add(std::bit_cast<std::uint32_t>(value)); }

void StageRenderer::FrameKey::add(const void* pointer) {
    const auto bits = reinterpret_cast<std::uintptr_t>(pointer);
    add(static_cast<std::uint32_t>(bits));
    add(static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32));
}

void StageRenderer::FrameKey::add(const std::string& text) {
    add(static_cast<std::uint32_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<std::size_t>(4, text.size() - i));
        add(word);
    }
}

std::size_t StageRenderer::FrameKey::items_in_common(const FrameKey& other) const {
    if (marks_.empty() || other.marks_.empty()) return 0;
    const auto same_words = static_cast<std::size_t>(
        std::mismatch(words_.begin(), words_.end(), other.words_.begin(), other.words_.end()).first - words_.begin());
    // marks_[i] is where item i begins; the last mark is where the items end.
    std::size_t common = 0;
    for (std::size_t i = 0; i < std::min(marks_.size(), other.marks_.size()); ++i) {
        if (marks_[i] != other.marks_[i] || marks_[i] > same_words) break;
        common = i;
    }
    return common;
}

StageRenderer::FrameKey StageRenderer::FrameKey::first(std::size_t items) const {
    FrameKey key;
    if (items >= marks_.size()) return key;
    key.words_.assign(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(marks_[items]));
    key.marks_.assign(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(items) + 1);
    return key;
}

void StageRenderer::FrameKey::add(const stage::TextLabel& label) {
    add(label.text);
    add(label.size);
    add(label.color);
    add(static_cast<std::uint32_t>(label.align));
    add(label.max_width);
    add(static_cast<std::uint32_t>(label.visible_characters));
    add(static_cast<std::uint32_t>(label.order));
    add(static_cast<std::uint32_t>(label.outline));
}

namespace {

// A world unit of the play area (10 units high) in pixels of the renderer's output.
float output_pixels_per_unit(SDL_Renderer& renderer) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&renderer, &width, &height);
    return static_cast<float>(height) / 10.0f;
}

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer& renderer, const stage::SpriteCatalog& sprites,
                             const FontFiles& font_files)
    : StageRenderer(renderer, std::make_unique<Atlas>(sprites, output_pixels_per_unit(renderer)), font_files) {}

StageRenderer::StageRenderer(SDL_Renderer& renderer, std::unique_ptr<Atlas> atlas, const FontFiles& font_files)
    : renderer_(renderer), atlas_(std::move(atlas)), text_(renderer, font_files) {
    // The layer keeps premultiplied colour (what blending onto a clear target gives), so cutting
    // scales colour and alpha alike and the layer goes onto the screen with "one, one minus alpha".
    cut_outside_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    cut_inside_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                             SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    TexturePtr probe{SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1)};
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(&renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    masks_on_card_ = probe && SDL_SetTextureBlendMode(probe.get(), cut_outside_) == 0 &&
                     SDL_SetTextureBlendMode(probe.get(), cut_inside_) == 0 &&
                     SDL_SetTextureBlendMode(probe.get(), premultiplied_) == 0;
}

std::vector<StageRenderer::Item> StageRenderer::collect(const stage::Stage& stage, bool with_cut_away) const {
    std::vector<Item> items;
    const auto& objects = stage.objects();
    for (std::size_t seq = 0; seq < objects.size(); ++seq) {
        const stage::StageObject& o = *objects[seq];
        if (o.destroy_pending() || !o.active()) continue;
        const bool sprite = o.has_sprite() && o.sprite().visible && !o.sprite().sprite.empty() &&
                            (with_cut_away || !o.sprite().cut_away);
        const bool particles = o.has_particles() && !o.particles().particles.empty();
        const bool text = o.has_text() && !o.text().text.empty() && o.text().visible_characters != 0;
        if (!sprite && !particles && !text) continue;
        float shift = 0;
        std::optional<SDL_Rect> clip;
        scroll_frame(o, *camera_, shift, clip);
        const float z = o.position().z;
        if (sprite) items.push_back({&o, Kind::Sprite, o.sprite().order, z, seq, o.sprite().mask, shift, clip});
        if (particles) {
            const int order = o.has_sprite() ? o.sprite().order : particle_order;
            items.push_back({&o, Kind::Particles, order, z, seq, MaskInteraction::None, shift, clip});
        }
        if (text) items.push_back({&o, Kind::Text, o.text().order, z, seq, MaskInteraction::None, shift, clip});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // larger z is farther away: drawn first
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.kind < b.kind;
    });
    return items;
}

void StageRenderer::look_through(const stage::Camera& camera) {
    camera_ = &camera;
    ppu_ = camera.pixels_per_unit();
    atlas_->suit(ppu_);
}

// The whole target cleared to the backdrop, ready for the stage's sprites.
void StageRenderer::begin_paint(const stage::Stage& stage, SDL_Texture* target) {
    stage_ = &stage;
    target_ = target;
    SDL_SetRenderTarget(&renderer_, target);
    SDL_GetRendererOutputSize(&renderer_, &out_w_, &out_h_);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
    SDL_RenderClear(&renderer_);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void StageRenderer::draw_alone(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop_sprite,
                               const stage::Bounds& frame, const stage::Camera& camera, SDL_Texture* into) {
    if (into) {
        camera_ = &camera;
        ppu_ = camera.pixels_per_unit();
    } else {
        look_through(camera);
    }
    // No mask is active: the bites cut nothing, and the dish shows whole.
    masks_.clear();
    const auto under_subject = [&subject](const stage::StageObject* o) {
        for (; o; o = o->parent())
            if (o == &subject) return true;
        return false;
    };
    Frame photo;
    for (const Item& item : collect(stage, true))
        if (under_subject(item.object) && item.mask != MaskInteraction::VisibleInsideMask) photo.items.push_back(item);
    std::vector<int> pages = pages_needed(photo);
    const stage::SpriteInfo* backdrop_info = sprites().find(backdrop_sprite);
    if (backdrop_info) pages.push_back(backdrop_info->page);
    atlas_->hold(renderer_, pages, into ? atlas_->page_count() : Atlas::spare_pages);

    begin_paint(stage, into);
    if (backdrop_info)
        draw_sprite(*backdrop_info, {frame.center(), 0, {frame.size().x / backdrop_info->size.x, frame.size().y / backdrop_info->size.y}, false},
                    {}, 0);
    for (const Item& item : photo.items) draw_item(item);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    text_.end_frame();
    stage_ = nullptr;
    camera_ = nullptr;
}

StageRenderer::Frame StageRenderer::prepare(const stage::Stage& stage, const stage::Camera& camera) {
    look_through(camera);
    masks_.clear();
    for (const stage::StageObject* o : stage.objects())
        if (!o->destroy_pending() && o->active() && o->has_mask() && o->mask().enabled &&
            sprites().contains(o->mask().sprite))
            masks_.push_back(o);
    Frame frame;
    frame.items = collect(stage);
    OverlayCanvas canvas(frame.overlays);
    for (const auto& overlay : overlays_) overlay(canvas);
    // Spare pages save decoding a page again when something of the scene comes back (a panel, the
    // pause menu); a new scene draws from pages of its own, and the last scene's go at once.
    const bool new_scene = stage.current_scene() != last_scene_;
    last_scene_ = stage.current_scene();
    if (new_scene && masks_.empty()) {
        layer_.reset(), coverage_.reset();
        layer_pixels_ = {}, coverage_pixels_ = {};
        layer_w_ = layer_h_ = 0;
    }
    const std::size_t spares = new_scene ? 0 : Atlas::spare_pages;
    if (keep_picture_ && !last_frame_.empty()) frame.pages_held = atlas_->take_in(renderer_, pages_needed(frame), spares);
    else atlas_->hold(renderer_, pages_needed(frame), spares);
    return frame;
}

// The atlas pages of every sprite the frame may draw: renderers, particles, overlays, masks.
std::vector<int> StageRenderer::pages_needed(const Frame& frame) const {
    std::vector<int> pages;
    const auto add = [this, &pages](const std::string& sprite) {
        if (const stage::SpriteInfo* info = sprite.empty() ? nullptr : sprites().find(sprite)) pages.push_back(info->page);
    };
    for (const stage::StageObject* m : masks_) add(m->mask().sprite);
    for (const Item& item : frame.items) {
        if (item.kind == Kind::Sprite) add(item.object->sprite().sprite);
        else if (item.kind == Kind::Particles) add(item.object->particles().sprite);
    }
    for (const OverlayCanvas::Call& call : frame.overlays)
        if (!call.is_text) add(call.sprite);
    return pages;
}

StageRenderer::FrameKey StageRenderer::key_of(const Frame& frame) const {
    FrameKey key;
    const stage::Camera& camera = *camera_;
    key.add(static_cast<std::uint32_t>(camera.width_px()));
    key.add(static_cast<std::uint32_t>(camera.height_px()));
    key.add(camera.position());
    key.add(camera.half_width());
    key.add(camera.half_height());
    key.add(ppu_);
    key.add(atlas_->pixels_per_unit());
    const auto add_placement = [&key](const stage::StageObject& o) {
        key.add(o.position().xy());
        key.add(o.rotation().z);
        key.add(o.shown_scale());
    };
    // The masks count only for what they cut: a bite taken leaves the kitchen behind it still.
    FrameKey masks;
    masks.add(static_cast<std::uint32_t>(masks_.size()));
    for (const stage::StageObject* m : masks_) {
        masks.add(m->mask().sprite);
        masks.add(m->position().xy());
        masks.add(m->rotation().z);
        masks.add(m->shown_scale());
    }
    for (const Item& item : frame.items) {
        key.mark();
        const stage::StageObject& o = *item.object;
        key.add(static_cast<std::uint32_t>(item.kind));
        key.add(static_cast<std::uint32_t>(item.mask));
        if (item.mask != MaskInteraction::None) key.add(masks);
        key.add(item.shift_px);
        key.add(static_cast<std::uint32_t>(item.clip.has_value()));
        if (item.clip) {
            for (const int v : {item.clip->x, item.clip->y, item.clip->w, item.clip->h}) key.add(static_cast<std::uint32_t>(v));
        }
        add_placement(o);
        switch (item.kind) {
        case Kind::Sprite:
            key.add(o.sprite().sprite);
            key.add(o.sprite().color);
            key.add(static_cast<std::uint32_t>(o.sprite().flip_x));
            break;
        case Kind::Particles:
            key.add(o.particles().sprite);
            key.add(static_cast<std::uint32_t>(o.particles().look));
            for (const stage::Particle& p : o.particles().particles) {
                key.add(p.position.xy());
                key.add(p.size);
                key.add(p.angle);
                key.add(p.color);
                key.add(fade(p));
            }
            break;
        case Kind::Text: key.add(o.text()); break;
        }
    }
    key.mark();
    for (const OverlayCanvas::Call& call : frame.overlays) {
        key.add(static_cast<std::uint32_t>(call.is_text));
        if (call.is_text) key.add(call.label);
        else key.add(call.sprite);
        key.add(call.at);
        key.add(call.scale);
        key.add(call.color);
    }
    return key;
}

void StageRenderer::draw(const stage::Stage& stage) {
    const Frame frame = prepare(stage, stage.camera());
    FrameKey key = key_of(frame);
    paint(stage, frame, key);
    last_frame_ = std::move(key);
}

bool StageRenderer::draw_if_changed(const stage::Stage& stage) {
    const Frame frame = prepare(stage, stage.camera());
    waiting_for_pages_ = !frame.pages_held;
    if (waiting_for_pages_) return false;
    FrameKey key = key_of(frame);
    if (key == last_frame_) return false;
    paint(stage, frame, key);
    last_frame_ = std::move(key);
    return true;
}

// Whether an item is drawn on its own, or as part of a run cut by the masks.
bool StageRenderer::drawn_alone(const Item& item) const {
    return item.mask == MaskInteraction::None || (item.mask == MaskInteraction::VisibleOutsideMask && masks_.empty());
}

// Items [begin, end) by draw order; a run cut by the masks is cut whole, so `end` never splits one.
void StageRenderer::draw_items(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const MaskInteraction mode = items[i].mask;
        if (drawn_alone(items[i])) {
            draw_item(items[i]);
            continue;
        }
        std::size_t run_end = i;
        while (run_end < end && items[run_end].mask == mode) ++run_end;
        // Inside no mask at all nothing of these shows.
        if (const auto cuts = masks_.empty() ? std::nullopt : rectangle_cut(*camera_, mode))
            draw_clipped_run(items, i, run_end, *cuts);
        else if (!masks_.empty())
            draw_masked_run(items, i, run_end);
        i = run_end - 1;
    }
}

bool StageRenderer::holds(const Layer& layer, const FrameKey& key) const {
    return layer.items > 0 && layer.w == out_w_ && layer.h == out_h_ && key.items_in_common(layer.key) >= layer.items;
}

// The most of the first `count` items a layer can hold: a run cut by the masks is cut whole.
std::size_t StageRenderer::run_boundary(const std::vector<Item>& items, std::size_t count) const {
    while (count > 0 && count < items.size() && !drawn_alone(items[count]) && items[count - 1].mask == items[count].mask)
        --count;
    return count;
}

// Whether the first `count` items cover half the picture or more: else copying a layer of them
// costs more than drawing them.
bool StageRenderer::worth_a_layer(const std::vector<Item>& items, std::size_t count) const {
    const SDL_Rect screen{0, 0, out_w_, out_h_};
    double covered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (items[i].kind != Kind::Sprite) continue;
        const SDL_Rect r = screen_rect(*camera_, items[i].object->renderer_bounds(), items[i].shift_px);
        SDL_Rect seen{0, 0, 0, 0};
        if (SDL_IntersectRect(&r, &screen, &seen)) covered += static_cast<double>(seen.w) * seen.h;
    }
    return covered * 2 >= static_cast<double>(out_w_) * out_h_;
}

// How many items from the bottom the still layer should hold now. A layer that no longer holds
// starts afresh from what the frame has in common with the last (drawn whole this once
// anyway); one that holds grows only by what stood still twice. None when it holds as many.
std::size_t StageRenderer::still_items_to_bake(const Frame& frame, const FrameKey& key) const {
    const bool still_holds = holds(still_, key);
    std::size_t held = key.items_in_common(last_frame_);
    if (still_holds) held = std::min(held, last_in_common_);
    held = run_boundary(frame.items, held);
    if (held == 0 || (still_holds && held <= still_.items) || !worth_a_layer(frame.items, held)) return 0;
    return held;
}

bool StageRenderer::make_room(Layer& layer) {
    if (layer.texture && layer.w == out_w_ && layer.h == out_h_) return true;
    layer = Layer{};
    layer.texture.reset(SDL_CreateTexture(&renderer_, still_format_, SDL_TEXTUREACCESS_TARGET, out_w_, out_h_));
    if (!layer.texture) {  // no room for it: frames are drawn whole, as without it
        still_format_ = SDL_PIXELFORMAT_UNKNOWN;
        still_ = Layer{};
        deep_ = Layer{};
        return false;
    }
    SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer.texture.get(), SDL_ScaleModeNearest);
    layer.w = out_w_;
    layer.h = out_h_;
    return true;
}

// Draws items [from, to) of the frame into a layer that holds the first `from` already, or,
// from none, over the backdrop; or over a copy of `under`, which holds the first `from`.
void StageRenderer::draw_into(Layer& layer, const Frame& frame, const FrameKey& key, std::size_t from, std::size_t to,
                              const Layer* under) {
    if (from == 0) {
        begin_paint(*stage_, layer.texture.get());
    } else {
        target_ = layer.texture.get();
        SDL_SetRenderTarget(&renderer_, target_);
        if (under) SDL_RenderCopy(&renderer_, under->texture.get(), nullptr, nullptr);
    }
    draw_items(frame.items, from, to);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    target_ = nullptr;
    SDL_SetRenderTarget(&renderer_, nullptr);
    layer.items = to;
    layer.key = key.first(to);
}

// The still layer grows by drawing the newly still items over itself. Afresh, it starts from the
// deep layer: what has stood still for a good while (the scene's backgrounds), so that when
// something low in the picture moves the frame costs a copy, not the whole picture drawn anew.
void StageRenderer::bake_still_layer(const Frame& frame, const FrameKey& key, std::size_t items) {
    if (!make_room(still_)) return;
    if (holds(still_, key)) {
        draw_into(still_, frame, key, still_.items, items, nullptr);
        return;
    }
    std::size_t deep = 0;
    while (deep < std::min(items, changed_at_.size()) && changed_at_[deep] + deep_frames <= painted_) ++deep;
    deep = run_boundary(frame.items, deep);
    const bool deep_holds = holds(deep_, key);
    if (deep_holds && deep_.items > items) items = deep_.items;
    if (deep > (deep_holds ? deep_.items : 0) && worth_a_layer(frame.items, deep) && make_room(deep_))
        draw_into(deep_, frame, key, deep_holds ? deep_.items : 0, deep, nullptr);
    if (still_format_ == SDL_PIXELFORMAT_UNKNOWN) return;
    if (holds(deep_, key)) draw_into(still_, frame, key, deep_.items, items, &deep_);
    else draw_into(still_, frame, key, 0, items, nullptr);
}

// A layer goes on whole and unblended: at the target's own format that is a plain copy.
void StageRenderer::copy_layer(const Layer& layer) {
    target_ = nullptr;
    SDL_SetRenderTarget(&renderer_, nullptr);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_RenderCopy(&renderer_, layer.texture.get(), nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void StageRenderer::paint(const stage::Stage& stage, const Frame& frame, const FrameKey& key) {
    stage_ = &stage;
    SDL_SetRenderTarget(&renderer_, nullptr);
    SDL_GetRendererOutputSize(&renderer_, &out_w_, &out_h_);
    const Layer* under = nullptr;
    if (still_format_ != SDL_PIXELFORMAT_UNKNOWN) {
        // When each item last changed, from the first that differs from the last frame's on.
        const std::size_t common = key.items_in_common(last_frame_);
        changed_at_.resize(frame.items.size(), painted_);
        std::fill(changed_at_.begin() + static_cast<std::ptrdiff_t>(std::min(common, changed_at_.size())), changed_at_.end(), painted_);
        if (const std::size_t bake = still_items_to_bake(frame, key)) bake_still_layer(frame, key, bake);
        if (holds(still_, key)) under = &still_;
        else if (holds(deep_, key)) under = &deep_;
        last_in_common_ = common;
    }
    const std::size_t first = under ? under->items : 0;
    still_used_ = first;
    if (under) copy_layer(*under);
    else begin_paint(stage);
    draw_items(frame.items, first, frame.items.size());
    SDL_RenderSetClipRect(&renderer_, nullptr);
    draw_side_bars(*camera_);

    for (const OverlayCanvas::Call& call : frame.overlays) {
        if (call.is_text) {
            draw_text(call.label, {call.at, 0, {1, 1}, false}, 0);
        } else if (const stage::SpriteInfo* info = sprites().find(call.sprite)) {
            draw_sprite(*info, {call.at, 0, call.scale, false}, call.color, 0, atlas_->opaque_inset(call.sprite));
        }
    }
    let_go_of_scaled_copies();
    text_.end_frame();
    stage_ = nullptr;
    camera_ = nullptr;
}

// Beyond the widest view the window shows the backdrop, whatever stands out there.
void StageRenderer::draw_side_bars(const stage::Camera& camera) {
    if (!camera.letterboxed()) return;
    // Rounding down here and up on the right leaves a partly covered column to the scene: edges at
    // 100.4 and 699.6 give bars ending at 100 and starting at 700.
    const int left = static_cast<int>(std::floor(camera.world_to_screen({camera.position().x - camera.half_width(), 0}).x));
    const int right = static_cast<int>(std::ceil(camera.world_to_screen({camera.position().x + camera.half_width(), 0}).x));
    const SDL_Rect bars[] = {{0, 0, left, camera.height_px()}, {right, 0, camera.width_px() - right, camera.height_px()}};
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
    SDL_RenderFillRects(&renderer_, bars, 2);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void StageRenderer::set_clip(const std::optional<SDL_Rect>& clip) {
    std::optional<SDL_Rect> rect = clip;
    if (run_area_) {
        SDL_Rect both{0, 0, 0, 0};
        if (!rect) rect = run_area_;
        else if (!SDL_IntersectRect(&*rect, &*run_area_, &both)) rect = SDL_Rect{0, 0, 0, 0};
        else rect = both;
    }
    if (rect) {
        // An empty clip rectangle means "no clipping" to SDL; a viewport scrolled off screen shows nothing.
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(&renderer_, rect->w > 0 && rect->h > 0 ? &*rect : &none);
    } else {
        SDL_RenderSetClipRect(&renderer_, nullptr);
    }
}

void StageRenderer::draw_item(const Item& item) {
    set_clip(item.clip);
    const stage::StageObject& o = *item.object;
    const Placement at{o.position().xy(), o.rotation().z, o.shown_scale(), false};
    switch (item.kind) {
    case Kind::Sprite:
        if (const stage::SpriteInfo* info = sprites().find(o.sprite().sprite)) {
            Placement flipped = at;
            flipped.flip_x = o.sprite().flip_x;
            draw_sprite(*info, flipped, o.sprite().color, item.shift_px, atlas_->opaque_inset(o.sprite().sprite));
        }
        break;
    case Kind::Particles: draw_particles(o, item.shift_px); break;
    case Kind::Text: draw_text(o.text(), at, item.shift_px); break;
    }
}

// Whether all of a sprite that can show lies where the baker found it opaque: then it may be
// drawn without blending, which gives the same pixels for less work (a background under the
// whole screen). A texel more than the opaque inset is kept clear of the soft edge, where the
// filter mixes in its neighbours.
bool StageRenderer::shows_only_opaque(const SDL_FRect& dst, const stage::SpriteInfo& info, int inset) const {
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(&renderer_, &clip);
    if (clip.w <= 0 || clip.h <= 0) clip = {0, 0, out_w_, out_h_};
    const float margin_x = static_cast<float>(inset + 1) * dst.w / static_cast<float>(std::max(1, info.w));
    const float margin_y = static_cast<float>(inset + 1) * dst.h / static_cast<float>(std::max(1, info.h));
    const float left = std::max(dst.x, static_cast<float>(clip.x));
    const float top = std::max(dst.y, static_cast<float>(clip.y));
    const float right = std::min(dst.x + dst.w, static_cast<float>(clip.x + clip.w));
    const float bottom = std::min(dst.y + dst.h, static_cast<float>(clip.y + clip.h));
    return left >= dst.x + margin_x && top >= dst.y + margin_y && right <= dst.x + dst.w - margin_x &&
           bottom <= dst.y + dst.h - margin_y;
}

void StageRenderer::draw_sprite(const stage::SpriteInfo& info, const Placement& at, stage::Color color, float shift_px,
                                std::optional<int> opaque_inset) {
    SDL_Texture* page = atlas_->page(info.page);
    if (!page) return;
    const bool flip_x = (at.scale.x < 0) != at.flip_x;
    const bool flip_y = at.scale.y < 0;
    const float w = std::abs(at.scale.x) * info.size.x * ppu_;
    const float h = std::abs(at.scale.y) * info.size.y * ppu_;
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    Vec2 pivot = stage_ ? camera_->world_to_screen(at.position) : at.position;
    pivot.x -= shift_px;
    // Where the pivot sits inside the drawn rectangle, measured from its top-left corner.
    const float ax = flip_x ? 1 - info.pivot.x : info.pivot.x;
    const float ay = flip_y ? info.pivot.y : 1 - info.pivot.y;
    const SDL_FRect dst{pivot.x - ax * w, pivot.y - ay * h, w, h};
    const SDL_Rect src{info.x, info.y, info.w, info.h};
    const SDL_Color c = to_sdl(color);
    SDL_SetTextureColorMod(page, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(page, c.a);
    const bool plain = opaque_inset && c.a == 255 && at.rotation == 0 && shows_only_opaque(dst, info, *opaque_inset);
    if (plain) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    if (at.rotation == 0 && !flip_x && !flip_y) {
        SDL_Rect whole_pixels{};
        if (SDL_Texture* copy = scaled_copy(info.page, page, src, dst, whole_pixels)) {
            SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(copy, c.a);
            SDL_SetTextureBlendMode(copy, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(&renderer_, copy, nullptr, &whole_pixels);
        } else {
            SDL_RenderCopyF(&renderer_, page, &src, &dst);
        }
    } else {
        const SDL_FPoint centre{ax * w, ay * h};
        const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
        // Screen angles turn clockwise, the world's counter-clockwise.
        SDL_RenderCopyExF(&renderer_, page, &src, &dst, -at.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
    }
    if (plain) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
}

// SDL's software renderer scales a sprite afresh, into a picture made for the purpose, each
// time it is drawn at another size than its own: most of a frame's work. A sprite drawn at the
// same size two frames running (a bowl carried about) is scaled once into a copy of its own and
// drawn from that, unscaled: the same pixels, as SDL scales it whole and then blends it. Not
// where a clip rectangle cuts a sprite lying inside the target: SDL scales only what shows then.
SDL_Texture* StageRenderer::scaled_copy(int page_index, SDL_Texture* page, const SDL_Rect& src, const SDL_FRect& dst,
                                        SDL_Rect& whole_pixels) {
    if (!software_) return nullptr;
    // Where the software renderer puts it: every figure cut to a whole pixel, toward zero.
    whole_pixels = {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    const SDL_Rect& at = whole_pixels;
    if (at.w <= 0 || at.h <= 0 || at.w > 0xFFFF || at.h > 0xFFFF || (at.w == src.w && at.h == src.h)) return nullptr;
    int target_w = 0, target_h = 0;
    SDL_GetRendererOutputSize(&renderer_, &target_w, &target_h);
    const bool beyond_target = at.x < 0 || at.y < 0 || at.x + at.w > target_w || at.y + at.h > target_h;
    const bool clipped = SDL_RenderIsClipEnabled(&renderer_) == SDL_TRUE;
    SDL_Rect clip{0, 0, 0, 0};
    if (clipped) SDL_RenderGetClipRect(&renderer_, &clip);
    if (!beyond_target && clipped &&
        (at.x < clip.x || at.y < clip.y || at.x + at.w > clip.x + clip.w || at.y + at.h > clip.y + clip.h))
        return nullptr;

    const ScaledKey key{page_index, std::bit_cast<std::uint32_t>(atlas_->pixels_per_unit()), src.x, src.y, src.w, src.h, at.w, at.h};
    ScaledCopy& entry = scaled_[key];
    const long seen_before = entry.last_painted;
    entry.last_painted = painted_;
    if (entry.texture) return entry.texture.get();
    if (seen_before != painted_ - 1) return nullptr;  // drawn at this size once: it may be growing

    Uint32 format = 0;
    SDL_QueryTexture(page, &format, nullptr, nullptr, nullptr);
    entry.texture.reset(SDL_CreateTexture(&renderer_, format, SDL_TEXTUREACCESS_TARGET, at.w, at.h));
    if (!entry.texture) return nullptr;
    // Scaled as SDL scales before it blends: unblended, untinted, whole.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(page, &r, &g, &b);
    SDL_GetTextureAlphaMod(page, &a);
    SDL_GetTextureBlendMode(page, &mode);
    SDL_SetTextureColorMod(page, 255, 255, 255);
    SDL_SetTextureAlphaMod(page, 255);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, entry.texture.get());
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_RenderCopy(&renderer_, page, &src, nullptr);
    SDL_SetRenderTarget(&renderer_, target);
    SDL_RenderSetClipRect(&renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(page, r, g, b);
    SDL_SetTextureAlphaMod(page, a);
    SDL_SetTextureBlendMode(page, mode);
    return entry.texture.get();
}

// Copies not drawn in the frame just painted go: what moves on at one size keeps its copy.
void StageRenderer::let_go_of_scaled_copies() {
    std::erase_if(scaled_, [this](const auto& entry) { return entry.second.last_painted < painted_; });
    ++painted_;
}

void StageRenderer::draw_text(const stage::TextLabel& label, const Placement& at, float shift_px) {
    const TextPainter::Block block = text_.render(label, ppu_);
    if (!block.texture || label.color.a <= 0) return;
    const float w = static_cast<float>(block.width) * std::abs(at.scale.x);
    const float h = static_cast<float>(block.height) * std::abs(at.scale.y);
    Vec2 anchor = stage_ ? camera_->world_to_screen(at.position) : at.position;
    anchor.x -= shift_px;
    const float ax = label.align == stage::TextAlign::Left ? 0.0f : label.align == stage::TextAlign::Right ? 1.0f : 0.5f;
    const SDL_FRect dst{anchor.x - ax * w, anchor.y - 0.5f * h, w, h};
    SDL_SetTextureAlphaMod(block.texture, channel(label.color.a));
    if (at.rotation == 0) {
        SDL_RenderCopyF(&renderer_, block.texture, nullptr, &dst);
    } else {
        const SDL_FPoint centre{ax * w, 0.5f * h};
        SDL_RenderCopyExF(&renderer_, block.texture, nullptr, &dst, -at.rotation, &centre, SDL_FLIP_NONE);
    }
}

void StageRenderer::draw_particles(const stage::StageObject& object, float shift_px) {
    const stage::ParticleEmitter& e = object.particles();
    if (const stage::SpriteInfo* info = e.sprite.empty() ? nullptr : sprites().find(e.sprite)) {
        const float longest = std::max(info->size.x, info->size.y);
        for (const stage::Particle& p : e.particles) {
            stage::Color c = p.color;
            c.a *= fade(p);
            const float s = longest > 0 ? p.size / longest : 1;
            draw_sprite(*info, {p.position.xy(), p.angle, {s, s}, false}, c, shift_px);
        }
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(e.particles.size() * 13);
    idx.reserve(e.particles.size() * 36);
    for (const stage::Particle& p : e.particles) {
        stage::Color c = p.color;
        c.a *= fade(p);
        const SDL_Color colour = to_sdl(c);
        Vec2 at = camera_->world_to_screen(p.position.xy());
        at.x -= shift_px;
        const float r = p.size * 0.5f * ppu_;
        switch (e.look) {
        case stage::ParticleLook::Sparkles: add_fan(v, idx, at, star_radii.data(), 8, r, p.angle, colour); break;
        case stage::ParticleLook::Fragments:
            add_fan(v, idx, at, confetti_radii.data(), 4, r, p.angle, colour, 0.5f);
            break;
        case stage::ParticleLook::Stream: add_fan(v, idx, at, round_radii.data(), 12, r, 0, colour); break;
        case stage::ParticleLook::Crumbs: add_fan(v, idx, at, crumb_radii.data(), 5, r, p.angle, colour); break;
        }
    }
    if (!idx.empty())
        SDL_RenderGeometry(&renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

void StageRenderer::draw_masks() {
    for (const stage::StageObject* m : masks_) {
        const stage::SpriteInfo& info = *sprites().find(m->mask().sprite);
        draw_sprite(info, {m->position().xy(), m->rotation().z, m->shown_scale(), false}, {},
                    0);
    }
}

void StageRenderer::ensure_layers(int width, int height) {
    if (width == layer_w_ && height == layer_h_ && layer_) return;
    auto target = [&](SDL_TextureAccess access) {
        TexturePtr t{SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height)};
        if (!t) throw std::runtime_error("cannot make a drawing layer: " + sdl_error());
        return t;
    };
    layer_ = target(SDL_TEXTUREACCESS_TARGET);
    coverage_ = target(SDL_TEXTUREACCESS_TARGET);
    layer_w_ = width;
    layer_h_ = height;
}

// Whether a sprite of the run shares more than its edge with a mask: a loading fill waiting
// beside its track only touches it, and a pixel-wide strip of layers would cost as much as
// the whole cut.
bool StageRenderer::overlaps_a_mask(const std::vector<Item>& items, std::size_t begin, std::size_t end) const {
    const float ppu = camera_->pixels_per_unit();
    const float slack = 0.01f / ppu;  // a hundredth of a pixel: rounding, not overlap
    for (const stage::StageObject* m : masks_) {
        const stage::Bounds box = mask_box(*m, *sprites().find(m->mask().sprite));
        for (std::size_t i = begin; i < end; ++i) {
            stage::Bounds b = items[i].object->renderer_bounds();
            const float shift = items[i].shift_px / ppu;
            b.min.x -= shift, b.max.x -= shift;
            if (b.min.x + slack < box.max.x && box.min.x + slack < b.max.x && b.min.y + slack < box.max.y &&
                box.min.y + slack < b.max.y)
                return true;
        }
    }
    return false;
}

SDL_Rect StageRenderer::run_area(const std::vector<Item>& items, std::size_t begin, std::size_t end) const {
    const SDL_Rect screen{0, 0, layer_w_, layer_h_};
    SDL_Rect area{0, 0, 0, 0};
    bool bounded = true;
    for (std::size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        if (item.kind != Kind::Sprite) {
            area = screen;  // text and particles: not worth bounding
            bounded = false;
            break;
        }
        const SDL_Rect r = grown(screen_rect(*camera_, item.object->renderer_bounds(), item.shift_px));
        if (area.w == 0) area = r;
        else SDL_UnionRect(&area, &r, &area);
    }
    // What shows only inside the masks shows nowhere else.
    if (items[begin].mask == MaskInteraction::VisibleInsideMask) {
        if (bounded && !overlaps_a_mask(items, begin, end)) return {0, 0, 0, 0};
        SDL_Rect covered{0, 0, 0, 0};
        for (const stage::StageObject* m : masks_) {
            const SDL_Rect r = grown(screen_rect(*camera_, mask_box(*m, *sprites().find(m->mask().sprite)), 0));
            if (covered.w == 0) covered = r;
            else SDL_UnionRect(&covered, &r, &covered);
        }
        if (!SDL_IntersectRect(&area, &covered, &area)) return {0, 0, 0, 0};
    }
    SDL_Rect visible{0, 0, 0, 0};
    if (!SDL_IntersectRect(&area, &screen, &visible)) return {0, 0, 0, 0};
    return visible;
}

// One opaque mask, not turned, cuts a plain rectangle: on the card the run then goes straight
// onto the target inside it (or around it), with no layers, which there cost more than the
// rest of the frame. Pixels count as inside where the card counts them: by their centres.
// (SDL's software renderer filters a clipped, scaled sprite from a rounded part of it, which
// can shift it by a fraction of a texel: the pictures keep their layers.)
std::optional<std::vector<SDL_Rect>> StageRenderer::rectangle_cut(const stage::Camera& camera,
                                                                  MaskInteraction mode) const {
    if (!masks_on_card_ || masks_.size() != 1) return std::nullopt;
    const stage::StageObject& m = *masks_.front();
    if (!atlas_->opaque(m.mask().sprite) || std::fmod(m.rotation().z, 360.0f) != 0) return std::nullopt;
    const stage::Bounds box = mask_box(m, *sprites().find(m.mask().sprite));
    const Vec2 top_left = camera.world_to_screen({box.min.x, box.max.y});
    const Vec2 bottom_right = camera.world_to_screen({box.max.x, box.min.y});
    const int x0 = static_cast<int>(std::lround(top_left.x)), y0 = static_cast<int>(std::lround(top_left.y));
    const int x1 = static_cast<int>(std::lround(bottom_right.x)), y1 = static_cast<int>(std::lround(bottom_right.y));
    if (mode == MaskInteraction::VisibleInsideMask) return std::vector<SDL_Rect>{{x0, y0, x1 - x0, y1 - y0}};
    const int w = camera.width_px(), h = camera.height_px();
    return std::vector<SDL_Rect>{{0, 0, x0, h}, {x1, 0, w - x1, h}, {x0, 0, x1 - x0, y0}, {x0, y1, x1 - x0, h - y1}};
}

void StageRenderer::draw_clipped_run(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                                     const std::vector<SDL_Rect>& clips) {
    for (const SDL_Rect& clip : clips) {
        if (clip.w <= 0 || clip.h <= 0) continue;
        run_area_ = clip;
        for (std::size_t i = begin; i < end; ++i) draw_item(items[i]);
    }
    run_area_.reset();
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

// Clears a rectangle of the target to see-through (SDL_RenderClear would clear it all).
void StageRenderer::clear_area(const SDL_Rect& area) {
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(&renderer_, &area);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

// Only the run's own rectangle goes through the layers: at 1080x1920 a whole-screen layer
// costs more than the rest of the frame.
void StageRenderer::draw_masked_run(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&renderer_, &width, &height);
    ensure_layers(width, height);
    const MaskInteraction mode = items[begin].mask;
    const SDL_Rect area = run_area(items, begin, end);
    if (area.w <= 0 || area.h <= 0) return;

    SDL_SetRenderTarget(&renderer_, layer_.get());
    clear_area(area);
    run_area_ = area;
    for (std::size_t i = begin; i < end; ++i) draw_item(items[i]);

    SDL_SetRenderTarget(&renderer_, coverage_.get());
    clear_area(area);
    set_clip({});
    draw_masks();
    run_area_.reset();
    SDL_RenderSetClipRect(&renderer_, nullptr);

    if (masks_on_card_) cut_on_card(mode, area);
    else cut_by_pixels(mode, area);
    SDL_SetRenderTarget(&renderer_, target_);
}

void StageRenderer::cut_on_card(MaskInteraction mode, const SDL_Rect& area) {
    SDL_SetRenderTarget(&renderer_, layer_.get());
    SDL_SetTextureColorMod(coverage_.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(coverage_.get(), 255);
    SDL_SetTextureBlendMode(coverage_.get(), mode == MaskInteraction::VisibleOutsideMask ? cut_outside_ : cut_inside_);
    SDL_RenderCopy(&renderer_, coverage_.get(), &area, &area);
    SDL_SetRenderTarget(&renderer_, target_);
    SDL_SetTextureBlendMode(layer_.get(), premultiplied_);
    SDL_RenderCopy(&renderer_, layer_.get(), &area, &area);
}

void StageRenderer::cut_by_pixels(MaskInteraction mode, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    // A band of rows at a time: two copies of a whole bite's rectangle would cost megabytes at
    // 1080x1920, a band of them a few hundred kilobytes.
    constexpr int band_rows = 64;
    const int rows = std::min(area.h, band_rows);
    const std::size_t most = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(rows);
    layer_pixels_.resize(most);
    coverage_pixels_.resize(most);
    const int pitch = area.w * 4;
    const bool outside = mode == MaskInteraction::VisibleOutsideMask;
    for (int y = area.y; y < area.y + area.h; y += band_rows) {
        const SDL_Rect band{area.x, y, area.w, std::min(band_rows, area.y + area.h - y)};
        const std::size_t count = static_cast<std::size_t>(band.w) * static_cast<std::size_t>(band.h);
        SDL_SetRenderTarget(&renderer_, layer_.get());
        SDL_RenderReadPixels(&renderer_, &band, SDL_PIXELFORMAT_ARGB8888, layer_pixels_.data(), pitch);
        SDL_SetRenderTarget(&renderer_, coverage_.get());
        SDL_RenderReadPixels(&renderer_, &band, SDL_PIXELFORMAT_ARGB8888, coverage_pixels_.data(), pitch);
        for (std::size_t i = 0; i < count; ++i) {
            const Uint32 px = layer_pixels_[i];
            const Uint32 a = px >> 24;
            const Uint32 cover = coverage_pixels_[i] >> 24;
            const Uint32 keep = outside ? 255 - cover : cover;
            const Uint32 alpha = (a * keep + 127) / 255;
            if (alpha == 0) {
                layer_pixels_[i] = 0;
                continue;
            }
            // The layer holds premultiplied colour; the cut result goes on with ordinary blending.
            auto straight = [a](Uint32 v) { return std::min<Uint32>(255, (v * 255 + a / 2) / a); };
            layer_pixels_[i] = (alpha << 24) | (straight((px >> 16) & 0xFF) << 16) |
                               (straight((px >> 8) & 0xFF) << 8) | straight(px & 0xFF);
        }
        // The cut goes back into the run's own layer, cleared before the next run is drawn in
        // it: a third picture-sized layer to hold it would cost 8 MB at 1080x1920.
        SDL_UpdateTexture(layer_.get(), &band, layer_pixels_.data(), pitch);
    }
    SDL_SetRenderTarget(&renderer_, target_);
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(&renderer_, layer_.get(), &area, &area);
}

}  // namespace platform::sdl
