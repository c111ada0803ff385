/*
 * Makes what the picture and sound tests work on and draws from it. Writes an atlas, its
 * sprites.json and WAV tones to disk, loads a scene from a temporary folder into a headless game,
 * draws it on an offscreen canvas and reads pixels back by world point. The canvas is built on the
 * game's sprites, so each path that replaces or ends the game lets the canvas go first. The card
 * probe at the end goes through the same steps once, to learn whether card drawing works at all.
 */
#include "render_fixture.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/sdl/font_file.h"

namespace sdl_testing {
namespace {

// The rectangle is in atlas pixels and has to agree with the one written for the same name in
// sprites.json below.
struct Block {
    const char* name;
    SDL_Rect rect;
    Rgba colour;
};

void fill(SDL_Surface& s, SDL_Rect r, Rgba c) { SDL_FillRect(&s, &r, SDL_MapRGBA(s.format, c.r, c.g, c.b, c.a)); }

}  // namespace

void write_fixture_atlas(const std::filesystem::path& folder) {
    platform::sdl::SurfacePtr page{SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888)};
    // Whatever no block covers stays see-through. The gaps of two texels between blocks keep a
    // filtered edge from picking up its neighbour's colour.
    fill(*page, {0, 0, 128, 128}, {0, 0, 0, 0});
    const Block blocks[] = {
        {"red", {0, 0, 10, 10}, red},       {"white", {12, 0, 10, 10}, white},
        {"bite", {24, 0, 10, 10}, white},   {"blue_foot", {36, 0, 10, 20}, blue},
        {"half", {48, 0, 10, 10}, green},   {"background", {0, 24, 56, 100}, grey},
        {"soft_bite", {60, 0, 10, 10}, white},
    };
    for (const Block& b : blocks) fill(*page, b.rect, b.colour);
    fill(*page, {53, 0, 5, 10}, yellow);  // right half of "half"
    // The sprite's rectangle starts at (72, 0) and is 10 wide, so 8 white texels from (73, 1)
    // leave one clear on each side.
    fill(*page, {73, 1, 8, 8}, white);    // "framed": a see-through ring one texel wide
    if (IMG_SavePNG(page.get(), (folder / "atlas-0.png").string().c_str()) != 0)
        throw std::runtime_error(std::string("cannot write the fixture atlas: ") + IMG_GetError());
    std::ofstream(folder / "sprites.json") << R"({
  "pixels_per_unit": 10,
  "pages": [{"file": "atlas-0.png", "width": 128, "height": 128}],
  "sprites": {
    "red": {"page": 0, "rect": [0, 0, 10, 10], "size": [1, 1]},
    "white": {"page": 0, "rect": [12, 0, 10, 10], "size": [1, 1]},
    "bite": {"page": 0, "rect": [24, 0, 10, 10], "size": [1, 1], "opaque": true},
    "soft_bite": {"page": 0, "rect": [60, 0, 10, 10], "size": [1, 1]},
    "framed": {"page": 0, "rect": [72, 0, 10, 10], "size": [1, 1], "opaque_inside": 1},
    "blue_foot": {"page": 0, "rect": [36, 0, 10, 20], "size": [1, 2], "pivot": [0.5, 0]},
    "half": {"page": 0, "rect": [48, 0, 10, 10], "size": [1, 1]},
    "background": {"page": 0, "rect": [0, 24, 56, 100], "size": [5.625, 10]}
  }
})";
}

void write_wav(const std::filesystem::path& file, double seconds, std::uint32_t rate) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size leaves out the first 8 bytes of a 44-byte header. For 0.15 s at 22,050 Hz there are
    // 3307 samples: 6614 bytes of sound, 6650 written here.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // A step of 0.05 radians is a wave of about 126 samples, 175 Hz at the default rate. The peak
    // of 8000 is a quarter of full scale.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
}

RenderFixture::RenderFixture(const std::string& scene_json, int width, int height, platform::sdl::Drawing drawing)
    : width_(width), height_(height), drawing_(drawing), sdl_(drawing == platform::sdl::Drawing::Card) {
    write_fixture_atlas(dir_.path());
    dir_.write("scenes/00-fixture.json", scene_json);
    reload();
}

void RenderFixture::reload() {
    // The old canvas goes before the assignment below destroys the game it was built on.
    // References taken earlier from game(), object() or canvas() are dead after a reload.
    canvas_.reset();
    game_ = std::make_unique<platform::HeadlessGame>(
        stage::GameContent{dir_.path() / "scenes", dir_.path() / "sprites.json", {}, {}, 0});
    canvas_ = std::make_unique<platform::sdl::OffscreenCanvas>(game_->stage().sprites(), width_, height_,
                                                               platform::sdl::find_game_font(), drawing_);
    game_->stage().camera().set_viewport(width_, height_);
}


RenderFixture::~RenderFixture() {
    canvas_.reset();
    game_.reset();
}

stage::StageObject& RenderFixture::object(const std::string& name) {
    stage::StageObject* o = game_->stage().find_any(name);
    if (!o) throw std::runtime_error("the fixture scene has no object " + name);
    return *o;
}

// Uses the camera as it is now, so the view must not change between draw() and this. Fractions are
// cut off: (0.35, 0.35) is (50.6, 74.4) on the default picture and reads pixel (50, 74).
Rgba RenderFixture::at(stage::Vec2 world) const {
    const stage::Vec2 s = game_->stage().camera().world_to_screen(world);
    return canvas_->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

int RenderFixture::count(const std::function<bool(Rgba)>& keep) const {
    int n = 0;
    for (int y = 0; y < canvas_->height(); ++y)
        for (int x = 0; x < canvas_->width(); ++x)
            if (keep(canvas_->pixel(x, y))) ++n;
    return n;
}

bool card_drawing_available() {
#ifdef SPRINKLE_SANITIZED
    // Mesa's drivers leak from a module they unload at exit, where no suppression can name them.
    return false;
#endif
    // Runs once in a process, and the answer is kept. An exception from any step reads as no card,
    // so the card tests are then skipped.
    static const bool available = [] {
        try {
            testing_support::TempDir dir;
            write_fixture_atlas(dir.path());
            platform::sdl::SdlRuntime sdl(true);
            const auto sprites = stage::SpriteCatalog::load(dir.path() / "sprites.json");
            platform::sdl::OffscreenCanvas probe(sprites, 8, 8, platform::sdl::find_game_font(),
                                                 platform::sdl::Drawing::Card);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }();
    return available;
}

// Channels are widened to int before subtracting, so a negative difference does not wrap. The
// limit is included: 189 is near 192, 188 is not.
bool near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace sdl_testing
