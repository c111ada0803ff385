// Logic cost of the engine layer: one frame with many objects, lookups, tweens.
#include <benchmark/benchmark.h>

#include "platform/headless/recorders.h"
#include "stage/scene_data.h"
#include "stage/stage.h"

namespace {

// A per-frame check like a scene controller's: reads a position, compares, writes rarely.
class Checker final : public stage::Component {
public:
    // The name the registry and a scene's component entry share: World pushes "Checker" with an
    // empty JSON object, and that text has to match this one.
    static constexpr std::string_view type_name = "Checker";
    void update() override {
        const stage::Vec3 p = owner().position();
        if (p.x > 100) owner().set_position({0, p.y, p.z});
    }
};

// Members are destroyed in reverse order, so the stage, declared last, goes before the services,
// audio and registry it was built from.
struct World {
    explicit World(int objects, bool with_components = true) {
        registry.add<Checker>();
        stage::SceneData scene;
        scene.index = 0;
        for (int i = 0; i < objects; ++i) {
            stage::ObjectData o;
            o.name = "Object_" + std::to_string(i);
            // Fifty objects to a row, 0.1 apart: object 123 sits at x = 2.3, y = 0.2. No x starts
            // above 4.9, so the Checker's test for x above 100 begins false everywhere.
            o.position = {static_cast<float>(i % 50) * 0.1f, static_cast<float>(i / 50) * 0.1f, 0};
            o.parts.sprite = stage::SpriteRenderer{};
            o.parts.sprite->sprite = "box";
            o.parts.collider = stage::BoxCollider{};
            if (with_components) o.components.push_back({"Checker", nlohmann::json::object(), ""});
            scene.objects.push_back(std::move(o));
        }
        stage::SpriteCatalog sprites;
        sprites.add("box", {});
        st = std::make_unique<stage::Stage>(services, audio, registry, std::move(sprites));
        st->add_scene(std::move(scene));
        st->load_scene(0);
    }
    platform::RecordingServices services;
    platform::RecordingAudio audio{[] { return 0.0; }};
    stage::ComponentRegistry registry;
    std::unique_ptr<stage::Stage> st;
};

void BM_FrameLogic(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.st->step(1.0 / 60.0);
    // Counts objects, not frames: 500 iterations over 1,000 objects report 500,000 items, so the
    // two sizes can be compared by time per object.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLogic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameLogicHeldPointer(benchmark::State& state) {
    // The pointer held over the crowd: every frame casts a ray through every collider.
    World w(static_cast<int>(state.range(0)));
    // The pointer is given in screen coordinates. World point (1, 1) is where object 510 stands,
    // so the ray lands inside the crowd at both sizes.
    w.st->input().pointer_screen = w.st->camera().world_to_screen({1, 1});
    w.st->input().primary_held = true;
    // The frame in which the press begins is stepped outside the timing, so the loop measures held
    // frames only.
    w.st->step(1.0 / 60.0);
    for (auto _ : state) w.st->step(1.0 / 60.0);
}
BENCHMARK(BM_FrameLogicHeldPointer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), false);
    int i = 0;
    std::vector<std::string> names;
    // Names are built before the timing. 7919 is prime and divides none of the sizes, so the
    // lookups jump about: with 100 objects they ask for 0, 19, 38, 57.
    for (int k = 0; k < 1000; ++k) names.push_back("Object_" + std::to_string((k * 7919) % state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(&w.st->find(names[static_cast<std::size_t>(i)]));
        i = (i + 1) % 1000;
    }
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_Tweens(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), false);
    // Ping-pong tweens do not end after their half second, so every timed frame still has all of
    // them to move.
    for (stage::StageObject* o : w.st->objects())
        w.st->tweens().add(*o, stage::TweenKind::Scale, {1.1f, 1.1f, 1}, 0.5f, stage::Ease::OutElastic)
            .loop(stage::Loop::PingPong);
    for (auto _ : state) w.st->step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
