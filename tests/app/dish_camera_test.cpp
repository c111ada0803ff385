#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/dish_camera.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/tasting_game.h"
#include "platform/sdl/dish_portrait.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"
#include "support/fixture.h"

using scene_testing::stand_in;
using scene_testing::TastingGame;
using testing_support::TempDir;

namespace {

// The dish each decorating scene leaves for its tasting scene.
const std::string decorated_cake = R"({"index": 5, "back": "none", "objects": [
  {"name": "Cake_Plate", "survive": true, "position": [0, -2.6, 0], "sprite": {"name": "Fruit_Plate", "order": 2},
   "children": [{"name": "Cake", "position": [0, 1.3, 0], "sprite": {"name": "Ice_Cream_Cake", "order": 3}}]}]})";
const std::string decorated_cone = R"({"index": 11, "back": "none", "objects": [
  {"name": "Cone", "survive": true, "position": [0, -1.57, 0], "sprite": {"name": "cone-3 1", "order": 4},
   "children": [
     {"name": "Cone_Back", "sprite": {"name": "cone-3-back", "order": 2}},
     {"name": "Ice_Cream", "position": [0, 0.5, 0], "sprite": {"name": "flavour-2", "order": 3}}]}]})";

struct Recipe {
    const char* file;
    int decorating, index;
    const std::string* dish_scene;
    const char* dish;
};
const Recipe cake_recipe{"06-cake_tasting.json", 5, 6, &decorated_cake, "Cake_Plate"};
const Recipe cone_recipe{"12-cone_tasting.json", 11, 12, &decorated_cone, "Cone"};

// A home folder of its own, and a pictures folder of its own that XDG_PICTURES_DIR names, as a
// desktop session sets it.
struct Home {
    explicit Home(std::string name = "Fotos") : pictures_name(std::move(name)) {}
    platform::Environment environment() const {
        const std::map<std::string, std::string> vars{{"HOME", (root.path() / "home").string()},
                                                      {"XDG_PICTURES_DIR", pictures().string()}};
        return [vars](const char* name) -> std::optional<std::string> {
            const auto v = vars.find(name);
            if (v == vars.end()) return std::nullopt;
            return v->second;
        };
    }
    std::filesystem::path pictures() const { return root.path() / pictures_name; }
    std::filesystem::path folder() const { return pictures() / "Sprinkle Kitchen"; }
    std::vector<std::filesystem::path> photos() const {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::is_directory(folder()))
            for (const auto& e : std::filesystem::directory_iterator(folder())) out.push_back(e.path());
        return out;
    }
    std::string pictures_name;
    TempDir root;
};

// The tasting scene with its dish, its end menu in, the camera of the desktop build.
class PhotoGame : public TastingGame {
public:
    PhotoGame(const Recipe& r, const Home& home, bool with_camera = true)
        : TastingGame(r.file, r.decorating, *r.dish_scene), camera(home.environment()) {
        if (with_camera) use_photos(&camera);
        start(r.index);
        (*this)->wait(0.1);
    }
    void end_menu() {
        for (int i = 0; i < 5; ++i) tap("Eat_Area");
        (*this)->wait(1.1);
    }
    // The camera tapped, and the photo taken once the flash has whitened the screen.
    void snap() {
        tap("Photo");
        (*this)->wait(0.1);
    }
    app::DishCamera camera;
};

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PNG file decoded, to read its pixels.
class DecodedPng {
public:
    explicit DecodedPng(const std::filesystem::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~DecodedPng() { SDL_FreeSurface(rgba_); }
    DecodedPng(const DecodedPng&) = delete;
    DecodedPng& operator=(const DecodedPng&) = delete;

    // Black where there is no such pixel (or no picture).
    SDL_Color at(int x, int y) const {
        if (!rgba_ || x < 0 || y < 0 || x >= rgba_->w || y >= rgba_->h) return {};
        const auto* p = static_cast<const Uint8*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

SDL_Color pixel_of(const std::filesystem::path& png, int x, int y) { return DecodedPng(png).at(x, y); }

int distance(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

// Both end menus have the camera: a tap keeps a dated PNG of the dish in the player's pictures
// folder, with the shutter's click and a flash.
TEST(DishPhoto, TheCameraKeepsADatedPngOfTheDishInThePicturesFolder) {
    for (const Recipe& r : {cake_recipe, cone_recipe}) {
        SCOPED_TRACE(r.file);
        Home home;
        PhotoGame g(r, home);
        g.end_menu();
        g.tap("Photo");
        EXPECT_EQ(g.plays("Shutter_Sound"), 1) << "at once";
        EXPECT_TRUE(home.photos().empty()) << "the photo waits for the flash";
        g->wait(0.1);
        const auto photos = home.photos();
        ASSERT_EQ(photos.size(), 1u);
        const std::string name = photos[0].filename().string();
        EXPECT_TRUE(name.starts_with("Sprinkle Kitchen 20")) << name;
        EXPECT_TRUE(name.ends_with(".png")) << name;
        const std::string png = read(photos[0]);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x04\0\0\0\x04\0", 8)) << "1024 pixels square";
        EXPECT_EQ(g.log_count("photo of the dish kept: " + photos[0].string()), 1);
        EXPECT_EQ(g.plays("Shutter_Sound"), 1);

        // The dish stands in the middle of the photo, on the backdrop that fills its corners.
        const int side = app::DishCamera::side;
        const SDL_Color corner = pixel_of(photos[0], 60, 60);
        EXPECT_GT(distance(pixel_of(photos[0], side / 2, side / 2), corner), 40);
        EXPECT_LT(distance(pixel_of(photos[0], side - 61, 60), corner), 6)
            << "a plain backdrop, the same on both sides: no room of the scene behind the dish";

        EXPECT_GT(g.find("Photo_Flash").sprite().color.a, 0.5f) << "the flash";
        g->wait(0.6);
        EXPECT_FLOAT_EQ(g.find("Photo_Flash").sprite().color.a, 0) << "and gone";
        EXPECT_FLOAT_EQ(g.find("Photo").rotation().z, 0) << "no shake when it worked";
    }
}

// Where the scene shows the dish, the photo shows it in the same colours, at the same place in
// its frame; where the scene shows the room, the photo shows none of it.
TEST(DishPhoto, ThePhotoShowsTheDishInTheColoursTheSceneShowsIt) {
    platform::sdl::SdlRuntime sdl(false);
    for (const Recipe& r : {cake_recipe, cone_recipe}) {
        SCOPED_TRACE(r.file);
        Home home;
        PhotoGame g(r, home);
        g.find("Eat_Hint").sprite().visible = false;
        stage::StageObject& dish = g.find(r.dish);
        platform::sdl::OffscreenCanvas scene(g.stage().sprites(), 540, 960, platform::sdl::find_game_font());
        const auto look = [&](stage::Vec2 at) {
            const stage::Vec2 s = g.stage().camera().world_to_screen(at);
            const platform::sdl::Rgba c = scene.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
            return SDL_Color{c.r, c.g, c.b, 255};
        };
        const stage::Bounds frame = platform::sdl::portrait_frame(dish);
        std::vector<stage::Vec2> points;
        for (int j = 1; j < 24; ++j)
            for (int i = 1; i < 24; ++i)
                points.push_back({frame.min.x + frame.size().x * static_cast<float>(i) / 24,
                                  frame.min.y + frame.size().y * static_cast<float>(j) / 24});
        std::vector<SDL_Color> with_dish, without;
        scene.draw(g.stage());
        for (const stage::Vec2 p : points) with_dish.push_back(look(p));
        dish.set_active(false);
        scene.draw(g.stage());
        for (const stage::Vec2 p : points) without.push_back(look(p));
        g.any(r.dish).set_active(true);

        const auto photo = g.camera.take(g.stage(), dish);
        ASSERT_TRUE(photo.kept()) << photo.fault;
        const int side = app::DishCamera::side;
        const DecodedPng shot_png(photo.file);
        int on_dish = 0, alike = 0, room_in_photo = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const stage::Vec2 u = (points[k] - frame.min) * (1 / frame.size().x);
            const SDL_Color shot = shot_png.at(static_cast<int>(u.x * side), static_cast<int>((1 - u.y) * side));
            if (distance(with_dish[k], without[k]) > 60) {
                ++on_dish;
                alike += distance(shot, with_dish[k]) < 45;
            } else {
                room_in_photo += distance(shot, without[k]) < 6;
            }
        }
        EXPECT_GT(on_dish, 60) << "the dish fills a good part of its frame";
        EXPECT_GT(alike, on_dish * 8 / 10) << "of " << on_dish << " points on the dish";
        // The backdrop's pale lilac may meet the wall's here and there, not all round.
        const int off_dish = static_cast<int>(points.size()) - on_dish;
        EXPECT_LT(room_in_photo, off_dish / 4) << "the room behind the dish is not in the photo";
    }
}

// The photo shows the dish the child made, whole: the bites on it are left out, and so is the
// going of the parts the bites took whole with what they stood on.
TEST(DishPhoto, ThePhotoShowsTheDishWholeHoweverMuchIsEaten) {
    Home home;
    PhotoGame g(cone_recipe, home);
    const auto before = g.camera.take(g.stage(), g.find("Cone"));
    ASSERT_TRUE(before.kept()) << before.fault;
    g.end_menu();
    ASSERT_EQ(g.masks().size(), 5u);
    int cut = 0;
    const auto cut_away = [&cut](stage::StageObject& o, const auto& self) -> void {
        if (o.has_sprite()) cut += o.sprite().cut_away = true;
        for (stage::StageObject* child : o.children()) self(*child, self);
    };
    for (stage::StageObject* part : g.find("Cone").children()) cut_away(*part, cut_away);
    ASSERT_GT(cut, 0);
    g.snap();
    ASSERT_EQ(home.photos().size(), 2u);
    for (const auto& photo : home.photos()) EXPECT_EQ(read(photo), read(before.file)) << photo;
}

// Photos taken one flash after another each get a name of their own, even within one second.
TEST(DishPhoto, EveryPhotoGetsANameOfItsOwn) {
    Home home;
    PhotoGame g(cone_recipe, home);
    g.end_menu();
    for (int i = 0; i < 3; ++i) {
        g.tap("Photo");
        g->wait(0.55);
    }
    std::set<std::string> names;
    for (const auto& photo : home.photos()) names.insert(photo.filename().string());
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(g.log_count("photo of the dish kept: "), 3);
}

// A double tap, or a child drumming on the camera, is one photo: taps while the flash is on take
// none, not even the shutter's click; once it has cleared the camera is ready again.
TEST(DishPhoto, OneFlashIsOnePhoto) {
    Home home;
    PhotoGame g(cone_recipe, home);
    g.end_menu();
    g.tap("Photo");
    g->wait(0.15);
    g.tap("Photo");
    g->wait(0.1);
    g.tap("Photo");
    g->wait(0.1);
    EXPECT_EQ(home.photos().size(), 1u);
    EXPECT_EQ(g.log_count("photo of the dish kept: "), 1);
    EXPECT_EQ(g.plays("Shutter_Sound"), 1);
    g->wait(0.3);
    ASSERT_FLOAT_EQ(g.find("Photo_Flash").sprite().color.a, 0) << "the flash has cleared";
    g.snap();
    EXPECT_EQ(home.photos().size(), 2u);
}

std::string deep_folders() {
    std::string out;
    for (int i = 0; i < 8; ++i) out += std::string(200, 'f') + "/";
    return out + "Fotos";
}

// The pictures folder is the player's to name, control characters and all: the log line that
// says where the photo went shows it escaped, on one line, and cut to a length a folder has.
TEST(DishPhoto, ThePhotoLineShowsThePicturesFolderEscaped) {
    struct Case {
        const char* why;
        std::string name;
        const char* shown;  // how the log shows it
    };
    const Case cases[] = {
        {"a newline and a terminal's colour code", "Fotos\n\x1b[31mred", "Fotos\\n\\x1b[31mred"},
        {"folders in folders, far longer than a line of the log", deep_folders(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Home home(c.name);
        PhotoGame g(cone_recipe, home);
        g.end_menu();
        g.snap();
        ASSERT_EQ(home.photos().size(), 1u);
        std::vector<std::string> said;
        for (const std::string& line : g->services().lines)
            if (line.starts_with("photo of the dish kept: ")) said.push_back(line);
        ASSERT_EQ(said.size(), 1u);
        for (const char ch : said[0]) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << said[0];
        if (c.shown) {
            EXPECT_NE(said[0].find(c.shown), std::string::npos) << said[0];
        }
        EXPECT_LT(said[0].size(), 400u);
    }
}

// A pictures folder it cannot write in, no camera at all, or no dish: one line in the log and a
// short shake of the button that ends at rest; the game goes on.
TEST(DishPhoto, APhotoThatCannotBeKeptIsALoggedLineAndAShake) {
    struct Case {
        const char* why;
        bool camera;
        bool dish;
        const char* said;
    };
    const Case cases[] = {
        {"the pictures folder is a file", true, true, "photo of the dish not kept: "},
        {"no camera", false, true, "photo of the dish not kept: there is no camera here"},
        {"no dish came along", true, false, "photo of the dish not kept: no \"Cone\" in scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Home home;
        home.root.write("Fotos", "a file where the pictures folder should be");
        const std::string undecorated = stand_in(cone_recipe.decorating);
        const Recipe r{cone_recipe.file, cone_recipe.decorating, cone_recipe.index,
                       c.dish ? cone_recipe.dish_scene : &undecorated, cone_recipe.dish};
        PhotoGame g(r, home, c.camera);
        g.end_menu();
        g.snap();
        EXPECT_EQ(g.log_count(c.said), 1);
        EXPECT_EQ(g.log_count("photo of the dish kept"), 0);
        EXPECT_EQ(g.plays("Shutter_Sound"), 1) << "the button was pressed all the same";
        g->wait(0.1);
        EXPECT_NE(g.find("Photo").rotation().z, 0) << "the button shakes";
        g->wait(0.5);
        EXPECT_FLOAT_EQ(g.find("Photo").rotation().z, 0) << "and comes to rest";
        EXPECT_EQ(read(home.pictures()), "a file where the pictures folder should be");
        EXPECT_EQ(g.stage().current_scene(), 12);
        g.tap("Eat_Again");
        g->wait(0.35);
        EXPECT_EQ(g.eat(), 0) << "the menu still works";
    }
}

// A child may tap the camera while it is still sliding in: a photo it cannot keep shakes the
// button, and the button still comes to rest where the menu puts it.
TEST(DishPhoto, AShakeDoesNotStopTheButtonSlidingIn) {
    Home home;
    home.root.write("Fotos", "a file where the pictures folder should be");
    PhotoGame g(cone_recipe, home);
    for (int i = 0; i < 5; ++i) g.tap("Eat_Area");
    g->wait(0.4);
    const stage::Vec2 sliding = g.find("Photo").position().xy();
    ASSERT_GT(std::abs(sliding.x - 2.1f), 0.05f) << "still on its way in";
    ASSERT_LT(sliding.x, 2.8f) << "and in view";
    g.snap();
    EXPECT_EQ(g.log_count("photo of the dish not kept: "), 1);
    g->wait(1.5);
    EXPECT_NEAR(g.find("Photo").position().x, 2.1f, 1e-3f);
    EXPECT_NEAR(g.find("Photo").position().y, 3.61f, 1e-3f);
    EXPECT_FLOAT_EQ(g.find("Photo").rotation().z, 0);
}
