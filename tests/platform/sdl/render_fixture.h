#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_game.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"
#include "support/fixture.h"

namespace sdl_testing {

using platform::sdl::Rgba;

// The colours of the fixture atlas: every sprite is one plain block, so a pixel tells which
// sprite is on top.
inline constexpr Rgba red{255, 0, 0, 255};
inline constexpr Rgba white{255, 255, 255, 255};
inline constexpr Rgba blue{0, 0, 255, 255};
inline constexpr Rgba green{0, 255, 0, 255};
inline constexpr Rgba yellow{255, 255, 0, 255};
inline constexpr Rgba grey{128, 128, 128, 255};
inline constexpr Rgba backdrop{platform::sdl::StageRenderer::backdrop.r, platform::sdl::StageRenderer::backdrop.g,
                               platform::sdl::StageRenderer::backdrop.b, 255};

// Writes atlas-0.png and sprites.json into a folder. Sprites (10 atlas pixels a unit):
// "red", "white", "bite" 1x1; "blue_foot" 1x2 with its pivot at the bottom; "half" 1x1, green
// left half and yellow right half; "background" 5.625x10 grey, the whole 9:16 play area.
// "bite" is marked opaque, as the baker marks a sprite with no see-through pixel; "soft_bite"
// has the same white pixels, unmarked, so a mask of it goes through the layers. "framed" 1x1 is
// white inside a see-through ring one texel wide, marked opaque inside it, as the baker marks
// a soft-edged background.
void write_fixture_atlas(const std::filesystem::path& folder);

// A 16-bit mono tone of the given length, as the sound renderer writes them.
void write_wav(const std::filesystem::path& file, double seconds, std::uint32_t rate = 22050);

// One scene drawn offscreen by the software renderer: 90x160 pixels by default, so a world
// unit is 16 pixels and (0, 0) is pixel (45, 80).
class RenderFixture {
public:
    explicit RenderFixture(const std::string& scene_json, int width = 90, int height = 160,
                           platform::sdl::Drawing drawing = platform::sdl::Drawing::Software);
    ~RenderFixture();

    platform::HeadlessGame& game() { return *game_; }
    stage::StageObject& object(const std::string& name);
    platform::sdl::OffscreenCanvas& canvas() { return *canvas_; }
    const std::filesystem::path& folder() const { return dir_.path(); }

    void draw() { canvas_->draw(game_->stage()); }
    // Reads the scene and the atlas in the folder again (a test changed them) and draws from them.
    void reload();
    // The pixel under a world point, as last drawn.
    Rgba at(stage::Vec2 world) const;
    // Pixels of the picture for which keep() holds.
    int count(const std::function<bool(Rgba)>& keep) const;

private:
    int width_, height_;
    platform::sdl::Drawing drawing_;
    testing_support::TempDir dir_;
    platform::sdl::SdlRuntime sdl_;
    std::unique_ptr<platform::HeadlessGame> game_;
    std::unique_ptr<platform::sdl::OffscreenCanvas> canvas_;
};

// Whether this machine can draw with the graphics card offscreen (SDL's offscreen video driver).
bool card_drawing_available();

// Colours equal within a tolerance per channel (blending rounds).
bool near(Rgba a, Rgba b, int tolerance = 3);
std::string describe(Rgba c);

}  // namespace sdl_testing
