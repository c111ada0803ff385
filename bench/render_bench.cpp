// What the front end costs: from nothing to the first frame drawn, one frame of the busiest
// scene drawn at phone sizes, by the software renderer (screenshots) and by the graphics card
// (the window) where the machine has one, and a photo of the dish from the end menu's camera.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/content.h"
#include "app/dish_camera.h"
#include "game/settings.h"
#include "platform/sdl/dish_portrait.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_runtime.h"
#include "stage/scene_data.h"

namespace {

using platform::sdl::Drawing;

const std::filesystem::path data_dir = std::filesystem::temp_directory_path() / "sprinkle-render-bench";

// The game as a player starts it, over the real content.
struct Game {
    explicit Game(int scene)
        : product(game::load_settings(std::filesystem::path(SPRINKLE_SOURCE_ASSETS) / "settings.json", ads::studio_game_ids()), {}, data_dir),
          headless(app::game_content(app::default_content_paths(), product, scene)) {
        product.attach(headless);
    }
    app::Product product;
    platform::HeadlessGame headless;
};

// Objects that draw something (a renderer, a text or live particles) after three seconds.
std::size_t drawn_objects(stage::Stage& stage) {
    std::size_t n = 0;
    for (const stage::StageObject* o : stage.objects())
        if (o->active() && ((o->has_sprite() && o->sprite().visible) || o->has_text() ||
                            (o->has_particles() && !o->particles().particles.empty())))
            ++n;
    return n;
}

void BM_StartToFirstFrame(benchmark::State& state, Drawing drawing) {
    for (auto _ : state) {
        Game g(0);
        platform::sdl::OffscreenCanvas canvas(g.headless.stage().sprites(), 1080, 1920, platform::sdl::find_game_font(),
                                              drawing);
        g.headless.step_frames(1);
        canvas.draw(g.headless.stage());
        canvas.finish();
    }
}

void BM_RenderFrame(benchmark::State& state, int scene, Drawing drawing, int width, int height) {
    Game g(scene);
    g.headless.wait(3);
    platform::sdl::OffscreenCanvas canvas(g.headless.stage().sprites(), width, height, platform::sdl::find_game_font(),
                                          drawing);
    for (auto _ : state) {
        canvas.draw(g.headless.stage());
        canvas.finish();
    }
    state.counters["objects"] = static_cast<double>(drawn_objects(g.headless.stage()));
}

// The decorating scenes' dish as it stands, three seconds in: what the camera draws (the dish
// alone on the backdrop, 1024 px square) and what it keeps (that, as a new PNG on disk).
const char* const dish_of_scene[] = {"", "", "", "", "", "Cake_Plate", "", "", "", "", "", "Cone"};

void BM_DishPortrait(benchmark::State& state, int scene) {
    Game g(scene);
    g.headless.wait(3);
    const stage::StageObject& dish = g.headless.stage().find(dish_of_scene[scene]);
    const auto font = platform::sdl::find_game_font();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::sdl::draw_portrait(g.headless.stage(), dish, app::DishCamera::backdrop,
                                                              app::DishCamera::side, font));
}

void BM_DishPhotoKept(benchmark::State& state, int scene) {
    Game g(scene);
    g.headless.wait(3);
    const stage::StageObject& dish = g.headless.stage().find(dish_of_scene[scene]);
    const std::filesystem::path pictures = data_dir / "photos";
    std::filesystem::remove_all(pictures);
    app::DishCamera camera([&pictures](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "XDG_PICTURES_DIR") return pictures.string();
        return std::nullopt;
    });
    for (auto _ : state)
        if (!camera.take(g.headless.stage(), dish).kept()) state.SkipWithError("the photo was not kept");
    std::filesystem::remove_all(pictures);
}

// The median of a few frames of one scene three seconds in, at 1080x1920, and how many atlas
// pages the frame needs.
double frame_ms(int scene, Drawing drawing, std::size_t& pages) {
    Game g(scene);
    g.headless.wait(3);
    platform::sdl::OffscreenCanvas canvas(g.headless.stage().sprites(), 1080, 1920, platform::sdl::find_game_font(),
                                          drawing);
    canvas.draw(g.headless.stage());  // the first frame uploads the pages
    canvas.finish();
    std::array<double, 5> ms{};
    for (double& m : ms) {
        const auto start = std::chrono::steady_clock::now();
        canvas.draw(g.headless.stage());
        canvas.finish();
        m = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    pages = canvas.renderer().atlas().pages_held();
    return ms[ms.size() / 2];
}

bool card_available() {
    try {
        Game g(0);
        platform::sdl::OffscreenCanvas probe(g.headless.stage().sprites(), 8, 8, platform::sdl::find_game_font(),
                                             Drawing::Card);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::sdl::SdlRuntime sdl(true);

    // The busiest scene is the one whose frame three seconds in takes longest to draw at
    // 1080x1920 (on the card where there is one): what an object count would only guess.
    const bool card = card_available();
    int busiest = 0;
    double slowest = -1;
    {
        Game first(0);
        for (const stage::SceneData& s : first.headless.stage().scenes()) {
            std::size_t pages = 0;
            const double ms = frame_ms(s.index, card ? Drawing::Card : Drawing::Software, pages);
            std::cerr << "scene " << s.index << " (" << s.name << "): " << ms << " ms a frame, " << pages
                      << " atlas pages\n";
            if (ms > slowest) slowest = ms, busiest = s.index;
        }
    }
    std::cerr << "busiest scene: " << busiest << "\n";

    std::vector<std::pair<Drawing, const char*>> drawings{{Drawing::Software, "Software"}};
    if (card) drawings.push_back({Drawing::Card, "Card"});
    for (const auto& [drawing, name] : drawings) {
        const std::string suffix = std::string("/") + name;
        benchmark::RegisterBenchmark(("BM_StartToFirstFrame" + suffix).c_str(), BM_StartToFirstFrame, drawing)
            ->Unit(benchmark::kMillisecond);
        for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}})
            benchmark::RegisterBenchmark(("BM_RenderFrame/scene" + std::to_string(busiest) + "/" + std::to_string(w) + "x" +
                                          std::to_string(h) + suffix)
                                             .c_str(),
                                         BM_RenderFrame, busiest, drawing, w, h)
                ->Unit(benchmark::kMillisecond);
    }
    for (const int scene : {5, 11}) {
        const std::string suffix = std::string("/") + dish_of_scene[scene];
        benchmark::RegisterBenchmark(("BM_DishPortrait" + suffix).c_str(), BM_DishPortrait, scene)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DishPhotoKept" + suffix).c_str(), BM_DishPhotoKept, scene)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
