#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "stage/parts.h"

namespace platform::sdl {

// Text labels as textures: wrapped at their width, outlined, cut to the characters typed so
// far. A label keeps its texture while its look stays the same, so a still text costs one copy.
class TextPainter {
public:
    // Opens the font once to prove it can be read; throws ContentError naming the file if not.
    TextPainter(SDL_Renderer& renderer, std::filesystem::path font_file);

    struct Block {
        SDL_Texture* texture = nullptr;  // nullptr when nothing is visible (empty or not typed yet)
        int width = 0, height = 0;
    };
    // The label rendered with its letters `pixels_per_unit` pixels to the world unit.
    Block render(const stage::TextLabel& label, float pixels_per_unit);
    // Lines of the label's text as the wrapping lays them out (for tests and tools).
    std::vector<std::string> lines(const stage::TextLabel& label, float pixels_per_unit);

    // Lets go of textures no label has used for a while.
    void end_frame();

private:
    struct Fonts {
        FontPtr fill, outline;
    };
    struct Line {
        std::size_t begin, end;  // byte range of the text
    };
    struct Cached {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };

    Fonts& fonts(int pixel_size);
    std::vector<Line> layout(const std::string& text, TTF_Font& font, int wrap_px) const;

    SDL_Renderer& renderer_;
    std::filesystem::path font_file_;
    std::string font_bytes_;  // the font file, read once; before fonts_, which read it until they go
    std::map<int, Fonts> fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::sdl
