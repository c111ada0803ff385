#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_handles.h"
#include "stage/parts.h"

namespace platform::sdl {

// Text labels as textures: wrapped at their width, outlined, cut to the characters typed so
// far, drawn smaller where a text would take more lines than its box holds. A label keeps its texture while its look stays the same, so a still text costs one copy.
// Letters are shaped (Arabic joins, marks sit on their letters) and a line whose first strong
// letter runs right to left is laid out right to left, with numbers and Latin words inside it
// kept left to right. Lines break at spaces, and between the characters of Chinese and Japanese,
// which put no spaces between words, except before closing marks and after opening ones.
class TextPainter {
public:
    // Opens every font once to prove it can be read; throws ContentError naming the file if not.
    TextPainter(SDL_Renderer& renderer, FontFiles font_files);

    struct Block {
        SDL_Texture* texture = nullptr;  // nullptr when nothing is visible (empty or not typed yet)
        int width = 0, height = 0;
    };
    // The label rendered with its letters `pixels_per_unit` pixels to the world unit.
    Block render(const stage::TextLabel& label, float pixels_per_unit);
    // The same letters on a surface of their own (ARGB8888), nullptr when nothing is visible:
    // what render() makes its texture from, and what tests and tools read pixels from.
    SurfacePtr paint(const stage::TextLabel& label, float pixels_per_unit);
    // The height of the label's letters as drawn, in world units: its size, or less where its
    // text would take more than its max_lines at that size.
    float shown_size(const stage::TextLabel& label, float pixels_per_unit);
    // Lines of the label's text as the wrapping lays them out (for tests and tools).
    std::vector<std::string> lines(const stage::TextLabel& label, float pixels_per_unit);

    // Lets go of textures no label has used for a while.
    void end_frame();

private:
    struct Face {
        FontPtr fill, outline;
    };
    struct Fonts {
        std::vector<Face> faces;  // one for each font file, in the order they are tried
        // Every font's letters stand on one baseline, `ascent` below the line's top, and fit
        // in `height` whichever font they come from.
        int ascent = 0, height = 0;
    };
    struct Line {
        std::size_t begin, end;  // byte range of the text
        bool rtl;                // the line's paragraph runs right to left
    };
    // A stretch of a line drawn in one font and one direction.
    struct Run {
        std::size_t begin, end;
        std::size_t face;
        bool rtl;
    };
    struct Cached {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };

    Fonts& fonts(int pixel_size);
    // The letters' size in pixels at which the label's text takes no more than its max_lines.
    int fitted_size(const stage::TextLabel& label, int px, int wrap);
    std::vector<Line> layout(const std::string& text, Fonts& f, int wrap_px) const;
    // The runs of text[begin, end) in the order they stand on the screen, left to right.
    std::vector<Run> runs(std::string_view text, Fonts& f, bool rtl) const;
    int width(std::string_view text, Fonts& f, bool rtl) const;
    void draw(std::string_view text, Fonts& f, bool rtl, int x, int y, int border, SDL_Color fill, SDL_Color edge,
              SDL_Surface& canvas) const;

    SDL_Renderer& renderer_;
    std::vector<std::filesystem::path> font_files_;
    std::vector<std::string> font_bytes_;  // each font file, read once; before fonts_, which read them until they go
    std::map<int, Fonts> fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t frame_ = 0;
    // Letters no font has (drawn as the empty box), each said once on standard error: a font
    // cut too small, or a language's font that did not come.
    mutable std::set<char32_t> missing_said_;
};

}  // namespace platform::sdl
