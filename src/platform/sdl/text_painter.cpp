#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "stage/errors.h"
#include "stage/regular_file.h"

namespace platform::sdl {
namespace {

// An entry survives 120 calls of end_frame without use and goes at the 121st.
constexpr std::uint64_t keep_unused_frames = 120;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// A light outline around dark letters, a dark one around light letters.
SDL_Color outline_for(const stage::Color& c) {
    // The weights follow the eye's sensitivity: pure green gives 0.587 and gets the dark outline,
    // pure red gives 0.299 and the light one.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance < 0.55f ? SDL_Color{255, 251, 239, 255} : SDL_Color{74, 42, 85, 255};
}

// In UTF-8 the second and later bytes of a character have 10 as their top bits.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset just past the first `count` characters of a UTF-8 text; count < 0: all of it.
std::size_t visible_bytes(const std::string& text, int count) {
    if (count < 0) return text.size();
    std::size_t i = 0;
    // Only lead bytes are counted, so a character is never split. For "añb", with bytes a, two for
    // ñ, and b, a count of 2 stops at offset 3.
    for (int seen = 0; i < text.size(); ++i) {
        if (is_continuation(text[i])) continue;
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

// The character starting at byte i and the byte just past it. A broken sequence counts as one
// unknown character a byte, so no text stops the painter.
struct Decoded {
    char32_t cp;
    std::size_t next;
};
Decoded decode(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return {0xFFFD, i + 1};
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (!is_continuation(s[i + static_cast<std::size_t>(k)])) return {0xFFFD, i + 1};
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    return {cp, i + static_cast<std::size_t>(extra) + 1};
}

// The letter's pull on the direction of its line: the few classes of the bidirectional
// algorithm our texts need. Numbers and Latin words stay left to right inside a right-to-left
// line; spaces and punctuation go with their neighbours when both agree, else with the line.
enum class Pull { Left, Right, Number, Neutral, Mark };

Pull pull_of(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9)) return Pull::Number;
    if ((c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x6D6 && c <= 0x6ED) ||
        (c >= 0x591 && c <= 0x5C7) || (c >= 0x300 && c <= 0x36F))
        return Pull::Mark;
    if ((c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return Pull::Right;
    if (c < 0x80) return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ? Pull::Left : Pull::Neutral;
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) ||
        (c >= 0xFF01 && c <= 0xFF0F) || c == 0xA0 || c == 0xAB || c == 0xBB || c == 0xBF || c == 0xA1)
        return Pull::Neutral;
    return Pull::Left;
}

// Whether the first letter with a direction of its own runs right to left.
bool starts_right_to_left(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decode(s, i);
        const Pull p = pull_of(d.cp);
        if (p == Pull::Right) return true;
        if (p == Pull::Left) return false;
        i = d.next;
    }
    return false;
}

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

bool one_of(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Where Chinese and Japanese may break without a space: between two characters when either is
// one of theirs, never before a closing mark, small kana or the long-vowel mark, nor after an
// opening bracket.
bool breaks_between(char32_t before, char32_t after) {
    if (!is_cjk(before) && !is_cjk(after)) return false;
    if (before == U' ' || after == U' ') return false;
    static constexpr std::u32string_view no_break_before =
        U"、。，．！？：；）」』】〕〉》ー…‥々〜・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?.,:;)]}%";
    static constexpr std::u32string_view no_break_after = U"（「『【〔〈《([{";
    return !one_of(after, no_break_before) && !one_of(before, no_break_after);
}

int size_of(TTF_Font& font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(&font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The script HarfBuzz shapes a right-to-left run as (Arabic letters join only when it is told).
const char* script_of(std::string_view run) {
    for (std::size_t i = 0; i < run.size();) {
        const Decoded d = decode(run, i);
        if (pull_of(d.cp) == Pull::Right) return d.cp < 0x600 ? "Hebr" : "Arab";
        i = d.next;
    }
    return "Arab";
}

// Left-to-right runs keep the script unset, as the children's font was always shaped.
void set_direction(TTF_Font& font, std::string_view run, bool rtl) {
    TTF_SetFontDirection(&font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(&font, rtl ? script_of(run) : "Zzzz");
}

// Straight-alpha "over" of src onto dst at (x, y), both ARGB8888: lines and outlines overlap
// without darkening each other's soft edges.
void composite_over(SDL_Surface& src, SDL_Surface& dst, int x, int y) {
    // If conversion fails, dst is left as it was and that piece of text is missing.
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
            // Skipping clear pixels also keeps oa above zero for the division in mix.
            if (sa == 0) continue;
            // The share of the old pixel that still shows through. Half-opaque white (128) over
            // solid black keeps 127, so the result has alpha 255 and a grey of 128.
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

TextPainter::TextPainter(SDL_Renderer& renderer, FontFiles font_files)
    : renderer_(renderer), font_files_(std::move(font_files.files)) {
    if (font_files_.empty()) throw stage::ContentError("the text painter was given no font");
    for (const auto& file : font_files_) font_bytes_.push_back(stage::read_content_file(file, stage::file_limits::font));
    fonts(32);
}

TextPainter::Fonts& TextPainter::fonts(int pixel_size) {
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    Fonts f;
    for (std::size_t n = 0; n < font_files_.size(); ++n) {
        // Each font reads the bytes it was opened on while it lives; they live as long as this painter.
        const auto open = [this, n, pixel_size] {
            SDL_RWops* bytes = SDL_RWFromConstMem(font_bytes_[n].data(), static_cast<int>(font_bytes_[n].size()));
            return bytes ? TTF_OpenFontRW(bytes, 1, pixel_size) : nullptr;
        };
        Face face{FontPtr(open()), FontPtr(open())};
        if (!face.fill || !face.outline)
            throw stage::ContentError(font_files_[n].string() + ": cannot open the font: " + TTF_GetError());
        TTF_SetFontOutline(face.outline.get(), std::max(1, pixel_size / 12));
        f.faces.push_back(std::move(face));
    }
    for (const Face& face : f.faces) f.ascent = std::max(f.ascent, TTF_FontAscent(face.fill.get()));
    for (const Face& face : f.faces)
        f.height = std::max(f.height, f.ascent - TTF_FontAscent(face.fill.get()) + TTF_FontHeight(face.fill.get()));
    return fonts_.emplace(pixel_size, std::move(f)).first->second;
}

std::vector<TextPainter::Run> TextPainter::runs(std::string_view text, Fonts& f, bool rtl) const {
    // Each character: its font (the first that has it; spaces and marks stay in the font before
    // them) and its pull.
    struct Letter {
        std::size_t begin, end, face;
        Pull pull;
    };
    std::vector<Letter> letters;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decode(text, i);
        const Pull pull = pull_of(d.cp);
        const auto has = [&](std::size_t face) { return TTF_GlyphIsProvided32(f.faces[face].fill.get(), d.cp) != 0; };
        std::size_t face = 0;
        if (!letters.empty() && (pull == Pull::Mark || pull == Pull::Neutral) && has(letters.back().face))
            face = letters.back().face;
        else
            while (face + 1 < f.faces.size() && !has(face)) ++face;
        const bool blank = d.cp <= 0x20 || (d.cp >= 0x7F && d.cp <= 0xA0) || (d.cp >= 0x2000 && d.cp <= 0x200F) ||
                           (d.cp >= 0x2028 && d.cp <= 0x202F) || (d.cp >= 0x205F && d.cp <= 0x206F) || d.cp == 0xFEFF;
        if (!blank && !has(face) && missing_said_.insert(d.cp).second) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(d.cp));
            std::cerr << "text: no font has the letter " << code << " of \"" << text << "\"; it shows as an empty box\n";
        }
        letters.push_back({i, d.next, face, pull == Pull::Mark && !letters.empty() ? letters.back().pull : pull});
        i = d.next;
    }

    // A point or a comma between two digits is part of the number ("1.5", "1,5"), not a neutral
    // that would turn the number round inside a right-to-left line.
    for (std::size_t n = 1; n + 1 < letters.size(); ++n) {
        const std::string_view c = text.substr(letters[n].begin, letters[n].end - letters[n].begin);
        if ((c == "." || c == "," || c == ":" || c == "/") && letters[n - 1].pull == Pull::Number &&
            letters[n + 1].pull == Pull::Number)
            letters[n].pull = Pull::Number;
    }

    // Levels, as the bidirectional algorithm gives them for such text: right-to-left letters odd,
    // numbers and Latin inside a right-to-left line two, neutrals as their strong neighbours.
    const int base = rtl ? 1 : 0;
    const auto strong_rtl = [](Pull p) { return p == Pull::Right; };
    std::vector<int> level(letters.size(), base);
    bool after_rtl = rtl;  // the last strong letter ran right to left
    for (std::size_t n = 0; n < letters.size(); ++n) {
        switch (letters[n].pull) {
        case Pull::Right: level[n] = 1, after_rtl = true; break;
        case Pull::Left: level[n] = rtl ? 2 : 0, after_rtl = false; break;
        case Pull::Number: level[n] = rtl || after_rtl ? 2 : 0; break;
        default: break;
        }
    }
    for (std::size_t n = 0; n < letters.size(); ++n) {
        if (letters[n].pull != Pull::Neutral && letters[n].pull != Pull::Mark) continue;
        // Numbers count as right to left for the neutrals between them and Arabic letters.
        const auto side = [&](std::ptrdiff_t from, std::ptrdiff_t step) -> int {
            for (std::ptrdiff_t k = from; k >= 0 && k < static_cast<std::ptrdiff_t>(letters.size()); k += step) {
                const Pull p = letters[static_cast<std::size_t>(k)].pull;
                if (p == Pull::Neutral || p == Pull::Mark) continue;
                if (strong_rtl(p) || (p == Pull::Number && rtl)) return 1;
                return 0;
            }
            return base;
        };
        const int before = side(static_cast<std::ptrdiff_t>(n) - 1, -1), after = side(static_cast<std::ptrdiff_t>(n) + 1, 1);
        level[n] = before == after ? (before == 1 ? 1 : (rtl ? 2 : 0)) : base;
    }

    std::vector<Run> out;
    std::vector<int> run_level;
    for (std::size_t n = 0; n < letters.size(); ++n) {
        if (!out.empty() && out.back().face == letters[n].face && run_level.back() == level[n]) {
            out.back().end = letters[n].end;
            continue;
        }
        out.push_back({letters[n].begin, letters[n].end, letters[n].face, level[n] % 2 == 1});
        run_level.push_back(level[n]);
    }
    // From the highest level down to the lowest odd one, every stretch at that level or above
    // turns round: what runs right to left stands from the right.
    const int highest = run_level.empty() ? 0 : *std::max_element(run_level.begin(), run_level.end());
    for (int l = highest; l >= 1; --l)
        for (std::size_t n = 0; n < out.size();) {
            if (run_level[n] < l) {
                ++n;
                continue;
            }
            std::size_t stop = n;
            while (stop < out.size() && run_level[stop] >= l) ++stop;
            std::reverse(out.begin() + static_cast<std::ptrdiff_t>(n), out.begin() + static_cast<std::ptrdiff_t>(stop));
            std::reverse(run_level.begin() + static_cast<std::ptrdiff_t>(n),
                         run_level.begin() + static_cast<std::ptrdiff_t>(stop));
            n = stop;
        }
    return out;
}

int TextPainter::width(std::string_view text, Fonts& f, bool rtl) const {
    int w = 0;
    for (const Run& r : runs(text, f, rtl)) {
        const std::string part(text.substr(r.begin, r.end - r.begin));
        TTF_Font& font = *f.faces[r.face].fill;
        set_direction(font, part, r.rtl);
        w += size_of(font, part);
    }
    return w;
}

void TextPainter::draw(std::string_view text, Fonts& f, bool rtl, int x, int y, int border, SDL_Color fill,
                       SDL_Color edge, SDL_Surface& canvas) const {
    for (const Run& r : runs(text, f, rtl)) {
        const std::string part(text.substr(r.begin, r.end - r.begin));
        Face& face = f.faces[r.face];
        set_direction(*face.fill, part, r.rtl);
        const int top = y + f.ascent - TTF_FontAscent(face.fill.get());
        if (border > 0) {
            set_direction(*face.outline, part, r.rtl);
            if (SurfacePtr ring{TTF_RenderUTF8_Blended(face.outline.get(), part.c_str(), edge)}; ring)
                composite_over(*ring, canvas, x, top);
        }
        if (SurfacePtr letters{TTF_RenderUTF8_Blended(face.fill.get(), part.c_str(), fill)}; letters)
            composite_over(*letters, canvas, x + border, top + border);
        x += size_of(*face.fill, part);
    }
}

std::vector<TextPainter::Line> TextPainter::layout(const std::string& text, Fonts& f, int wrap_px) const {
    std::vector<Line> out;
    std::size_t paragraph = 0;
    while (paragraph <= text.size()) {
        std::size_t stop = text.find('\n', paragraph);
        if (stop == std::string::npos) stop = text.size();
        const std::string_view whole = std::string_view(text).substr(paragraph, stop - paragraph);
        const bool rtl = starts_right_to_left(whole);
        // The next place a line may end after byte i: before a space (which goes), or between
        // two characters of a script written without spaces.
        const auto next_break = [&](std::size_t i) -> std::pair<std::size_t, std::size_t> {
            char32_t before = 0;
            for (std::size_t k = i; k < stop;) {
                const Decoded d = decode(text, k);
                if (d.cp == U' ') return {k, k + 1};
                if (k > i && breaks_between(before, d.cp)) return {k, k};
                before = d.cp;
                k = d.next;
            }
            return {stop, stop + 1};
        };
        // Greedy: words go on the line while it fits; a word longer than the line stands alone.
        std::size_t line_begin = paragraph, line_end = paragraph, i = paragraph;
        while (i < stop) {
            const auto [word_end, next] = next_break(i);
            const bool fits = wrap_px <= 0 || line_end == line_begin ||
                              width(std::string_view(text).substr(line_begin, word_end - line_begin), f, rtl) <= wrap_px;
            if (!fits) {
                out.push_back({line_begin, line_end, rtl});
                line_begin = i;
            }
            line_end = word_end;
            i = next;
        }
        out.push_back({line_begin, line_end, rtl});
        paragraph = stop + 1;
    }
    return out;
}

int TextPainter::fitted_size(const stage::TextLabel& label, int px, int wrap) {
    if (label.max_lines <= 0 || wrap <= 0) return px;
    // Down to half the letters' size: past that a text too long for its box is a wording to mend.
    const int smallest = std::max(4, px / 2);
    // Too many lines, or a word longer than the line (it stands alone and would run past the box).
    const auto too_big = [&](int size) {
        Fonts& f = fonts(size);
        const std::vector<Line> lines = layout(label.text, f, wrap);
        if (lines.size() > static_cast<std::size_t>(label.max_lines)) return true;
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return width(std::string_view(label.text).substr(l.begin, l.end - l.begin), f, l.rtl) > wrap;
        });
    };
    while (px > smallest && too_big(px)) px = std::max(smallest, px * 9 / 10);
    return px;
}

float TextPainter::shown_size(const stage::TextLabel& label, float pixels_per_unit) {
    const int wrap = static_cast<int>(std::lround(label.max_width * pixels_per_unit));
    const int px = std::max(4, static_cast<int>(std::lround(label.size * pixels_per_unit)));
    return static_cast<float>(fitted_size(label, px, wrap)) / pixels_per_unit;
}

std::vector<std::string> TextPainter::lines(const stage::TextLabel& label, float pixels_per_unit) {
    const int wrap = static_cast<int>(std::lround(label.max_width * pixels_per_unit));
    const int px = fitted_size(label, std::max(4, static_cast<int>(std::lround(label.size * pixels_per_unit))), wrap);
    std::vector<std::string> out;
    for (const Line& l : layout(label.text, fonts(px), wrap)) out.push_back(label.text.substr(l.begin, l.end - l.begin));
    return out;
}

SurfacePtr TextPainter::paint(const stage::TextLabel& label, float pixels_per_unit) {
    const std::size_t shown = visible_bytes(label.text, label.visible_characters);
    if (shown == 0) return nullptr;
    const int wrap = static_cast<int>(std::lround(label.max_width * pixels_per_unit));
    const int px = fitted_size(label, std::max(4, static_cast<int>(std::lround(label.size * pixels_per_unit))), wrap);
    const SDL_Color fill{channel(label.color.r), channel(label.color.g), channel(label.color.b), 255};

    Fonts& f = fonts(px);
    TTF_Font& first = *f.faces.front().fill;
    const int border = label.outline ? TTF_GetFontOutline(f.faces.front().outline.get()) : 0;
    // Lines sit closer than the font's own spacing (Andika's is roomy): wrapped labels stay in their bands.
    const int skip = std::min(TTF_FontLineSkip(&first), (px * 6 + 2) / 5);
    // The whole text is laid out, then cut: typed letters never make a word jump to the next line.
    const std::vector<Line> lines = layout(label.text, f, wrap);
    const std::string_view text = label.text;
    std::vector<int> line_widths;
    int canvas_width = 1;
    for (const Line& l : lines) {
        line_widths.push_back(width(text.substr(l.begin, l.end - l.begin), f, l.rtl) + 2 * border);
        canvas_width = std::max(canvas_width, line_widths.back());
    }
    const int height = (static_cast<int>(lines.size()) - 1) * skip + f.height + 2 * border;

    SurfacePtr canvas{SDL_CreateRGBSurfaceWithFormat(0, canvas_width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!canvas) throw std::runtime_error("cannot make a text surface: " + sdl_error());
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, fill.r, fill.g, fill.b, 0));
    const SDL_Color edge = outline_for(label.color);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        const std::size_t end = std::min(l.end, shown);
        if (end <= l.begin) continue;
        // A right-to-left line starts at the right: its "left" alignment is the right edge.
        stage::TextAlign align = label.align;
        if (l.rtl && align != stage::TextAlign::Center)
            align = align == stage::TextAlign::Left ? stage::TextAlign::Right : stage::TextAlign::Left;
        int x = 0;
        if (align == stage::TextAlign::Center) x = (canvas_width - line_widths[n]) / 2;
        if (align == stage::TextAlign::Right) x = canvas_width - line_widths[n];
        const std::string_view part = text.substr(l.begin, end - l.begin);
        // What is typed so far of a right-to-left line grows from the line's right end.
        if (l.rtl && end < l.end) x += line_widths[n] - (width(part, f, true) + 2 * border);
        draw(part, f, l.rtl, x, static_cast<int>(n) * skip, border, fill, edge, *canvas);
    }
    return canvas;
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
                      std::to_string(label.max_lines) + '|' +
                      label.text;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = frame_;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }

    const SurfacePtr canvas = paint(label, pixels_per_unit);
    Cached entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, canvas.get()));
    if (!entry.texture) throw std::runtime_error("cannot make a text texture: " + sdl_error());
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.width = canvas->w;
    entry.height = canvas->h;
    entry.used = frame_;
    const Block block{entry.texture.get(), entry.width, entry.height};
    cache_.emplace(std::move(key), std::move(entry));
    return block;
}

void TextPainter::end_frame() {
    ++frame_;
    // A text typed letter by letter leaves one texture for each length, and this is what clears
    // them away.
    std::erase_if(cache_, [this](const auto& kv) { return frame_ - kv.second.used > keep_unused_frames; });
}

}  // namespace platform::sdl
