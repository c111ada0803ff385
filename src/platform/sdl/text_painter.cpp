#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <cmath>

#include "stage/errors.h"
#include "stage/regular_file.h"

namespace platform::sdl {
namespace {

constexpr std::uint64_t keep_unused_frames = 120;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// A light outline around dark letters, a dark one around light letters.
SDL_Color outline_for(const stage::Color& c) {
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance < 0.55f ? SDL_Color{255, 251, 239, 255} : SDL_Color{74, 42, 85, 255};
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset just past the first `count` characters of a UTF-8 text; count < 0: all of it.
std::size_t visible_bytes(const std::string& text, int count) {
    if (count < 0) return text.size();
    std::size_t i = 0;
    for (int seen = 0; i < text.size(); ++i) {
        if (is_continuation(text[i])) continue;
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

int text_width(TTF_Font& font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(&font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Straight-alpha "over" of src onto dst at (x, y), both ARGB8888: lines and outlines overlap
// without darkening each other's soft edges.
void composite_over(SDL_Surface& src, SDL_Surface& dst, int x, int y) {
    SurfacePtr converted;
    SDL_Surface* from = &src;
    if (src.format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&src, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return;
        from = converted.get();
    }
    SDL_LockSurface(from);
    for (int sy = 0; sy < from->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.h) continue;
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + sy * from->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + dy * dst.pitch);
        for (int sx = 0; sx < from->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.w) continue;
            const Uint32 s = in[sx], d = out[dx];
            const Uint32 sa = s >> 24, da = d >> 24;
            if (sa == 0) continue;
            const Uint32 keep = da * (255 - sa) / 255;
            const Uint32 oa = sa + keep;
            auto mix = [&](int shift) {
                return ((((s >> shift) & 0xFF) * sa + ((d >> shift) & 0xFF) * keep + oa / 2) / oa) << shift;
            };
            out[dx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(from);
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer& renderer, std::filesystem::path font_file)
    : renderer_(renderer), font_file_(std::move(font_file)),
      font_bytes_(stage::read_content_file(font_file_, stage::file_limits::font)) {
    fonts(32);
}

TextPainter::Fonts& TextPainter::fonts(int pixel_size) {
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    Fonts f;
    // Each font reads the bytes it was opened on while it lives; they live as long as this painter.
    const auto open = [this, pixel_size] {
        SDL_RWops* bytes = SDL_RWFromConstMem(font_bytes_.data(), static_cast<int>(font_bytes_.size()));
        return bytes ? TTF_OpenFontRW(bytes, 1, pixel_size) : nullptr;
    };
    f.fill.reset(open());
    f.outline.reset(open());
    if (!f.fill || !f.outline)
        throw stage::ContentError(font_file_.string() + ": cannot open the font: " + TTF_GetError());
    TTF_SetFontOutline(f.outline.get(), std::max(1, pixel_size / 12));
    return fonts_.emplace(pixel_size, std::move(f)).first->second;
}

std::vector<TextPainter::Line> TextPainter::layout(const std::string& text, TTF_Font& font, int wrap_px) const {
    std::vector<Line> out;
    std::size_t paragraph = 0;
    while (paragraph <= text.size()) {
        std::size_t stop = text.find('\n', paragraph);
        if (stop == std::string::npos) stop = text.size();
        // Greedy: words go on the line while it fits; a word longer than the line stands alone.
        std::size_t line_begin = paragraph, line_end = paragraph, i = paragraph;
        while (i < stop) {
            const std::size_t word_end = std::min(text.find(' ', i), stop);
            const bool fits = wrap_px <= 0 || line_end == line_begin ||
                              text_width(font, text.substr(line_begin, word_end - line_begin)) <= wrap_px;
            if (!fits) {
                out.push_back({line_begin, line_end});
                line_begin = i;
            }
            line_end = word_end;
            i = word_end + 1;
        }
        out.push_back({line_begin, line_end});
        paragraph = stop + 1;
    }
    return out;
}

std::vector<std::string> TextPainter::lines(const stage::TextLabel& label, float pixels_per_unit) {
    const int px = std::max(4, static_cast<int>(std::lround(label.size * pixels_per_unit)));
    const int wrap = static_cast<int>(std::lround(label.max_width * pixels_per_unit));
    std::vector<std::string> out;
    for (const Line& l : layout(label.text, *fonts(px).fill, wrap)) out.push_back(label.text.substr(l.begin, l.end - l.begin));
    return out;
}

TextPainter::Block TextPainter::render(const stage::TextLabel& label, float pixels_per_unit) {
    const std::size_t shown = visible_bytes(label.text, label.visible_characters);
    if (shown == 0) return {};
    const int px = std::max(4, static_cast<int>(std::lround(label.size * pixels_per_unit)));
    const int wrap = static_cast<int>(std::lround(label.max_width * pixels_per_unit));
    const SDL_Color fill{channel(label.color.r), channel(label.color.g), channel(label.color.b), 255};

    std::string key = std::to_string(px) + '|' + std::to_string(wrap) + '|' + std::to_string(shown) + '|' +
                      std::to_string(fill.r) + ',' + std::to_string(fill.g) + ',' + std::to_string(fill.b) + '|' +
                      (label.outline ? 'o' : '-') + static_cast<char>('0' + static_cast<int>(label.align)) + '|' +
                      label.text;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = frame_;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }

    Fonts& f = fonts(px);
    const int border = label.outline ? TTF_GetFontOutline(f.outline.get()) : 0;
    // Lines sit closer than the font's own spacing (Andika's is roomy): wrapped labels stay in their bands.
    const int skip = std::min(TTF_FontLineSkip(f.fill.get()), (px * 6 + 2) / 5);
    // The whole text is laid out, then cut: typed letters never make a word jump to the next line.
    std::vector<Line> lines = layout(label.text, *f.fill, wrap);
    int width = 1;
    for (const Line& l : lines) width = std::max(width, text_width(*f.fill, label.text.substr(l.begin, l.end - l.begin)));
    width += 2 * border;
    const int height = (static_cast<int>(lines.size()) - 1) * skip + TTF_FontHeight(f.fill.get()) + 2 * border;

    SurfacePtr canvas{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!canvas) throw std::runtime_error("cannot make a text surface: " + sdl_error());
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, fill.r, fill.g, fill.b, 0));
    const SDL_Color edge = outline_for(label.color);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::size_t end = std::min(lines[n].end, shown);
        if (end <= lines[n].begin) continue;
        const std::string part = label.text.substr(lines[n].begin, end - lines[n].begin);
        const std::string whole = label.text.substr(lines[n].begin, lines[n].end - lines[n].begin);
        const int line_width = text_width(*f.fill, whole) + 2 * border;
        int x = 0;
        if (label.align == stage::TextAlign::Center) x = (width - line_width) / 2;
        if (label.align == stage::TextAlign::Right) x = width - line_width;
        const int y = static_cast<int>(n) * skip;
        if (border > 0)
            if (SurfacePtr ring{TTF_RenderUTF8_Blended(f.outline.get(), part.c_str(), edge)}; ring)
                composite_over(*ring, *canvas, x, y);
        if (SurfacePtr letters{TTF_RenderUTF8_Blended(f.fill.get(), part.c_str(), fill)}; letters)
            composite_over(*letters, *canvas, x + border, y + border);
    }

    Cached entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, canvas.get()));
    if (!entry.texture) throw std::runtime_error("cannot make a text texture: " + sdl_error());
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.width = width;
    entry.height = height;
    entry.used = frame_;
    const Block block{entry.texture.get(), width, height};
    cache_.emplace(std::move(key), std::move(entry));
    return block;
}

void TextPainter::end_frame() {
    ++frame_;
    std::erase_if(cache_, [this](const auto& kv) { return frame_ - kv.second.used > keep_unused_frames; });
}

}  // namespace platform::sdl
