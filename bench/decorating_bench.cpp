// Logic cost of one frame of the cake decorating scene while the cream is rubbed in, with
// 2,000 dabs of cream on screen: the pointer dispatch, the rubbing count's physics steps, the
// dab check (a ray through every collider, a clone), tweens and the end of frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/cake/rubbing.h"
#include "game/frame/game_manager.h"
#include "platform/headless/recorders.h"
#include "stage/scene_data.h"
#include "stage/stage.h"

namespace {

constexpr int dabs_on_screen = 2000;
constexpr double frame = 1.0 / 60.0;

// The scene's controller as the rubbing sees it; the cream is never finished here.
class CreamHost final : public stage::Component, public game::CreamSpreading {
public:
    static constexpr std::string_view type_name = "CreamHost";
    void cream_complete() override {}
};

stage::ObjectData object(std::string name, stage::Vec3 at, const char* sprite = nullptr) {
    stage::ObjectData o;
    o.name = std::move(name);
    o.position = at;
    if (sprite) {
        o.parts.sprite = stage::SpriteRenderer{};
        o.parts.sprite->sprite = sprite;
    }
    return o;
}

// The decorating scene's share in the rubbing, at its size: a plain cake with 64 rubbing targets
// over it, the dab template and parent, and a hundred other objects (panels, their items, the
// pause menu's buttons with colliders).
struct RubbingScene {
    RubbingScene() {
        registry.add<CreamHost>();
        registry.add<game::RaycastCheck6>();
        registry.add<game::RayCastCount>();
        game::GameManager::Instance().shape_name = "Shape1";
        game::GameManager::Instance().Raycast = 0;
        game::GameManager::Instance().CountRay = 0;

        stage::SceneData scene;
        scene.index = 0;
        stage::ObjectData host = object("Controller", {});
        host.components.push_back({"CreamHost", nlohmann::json::object(), ""});
        scene.objects.push_back(std::move(host));
        for (int i = 0; i < 100; ++i) {
            stage::ObjectData o = object("Prop_" + std::to_string(i), {-2.5f + 0.05f * i, 3.3f, 0}, "box");
            if (i % 4 == 0) o.parts.collider = stage::BoxCollider{};
            scene.objects.push_back(std::move(o));
        }
        scene.objects.push_back(object("GameObject", {}));
        scene.objects.push_back(object("DPM", {-14, 0, 0}, "box"));
        stage::ObjectData cake = object("Shape1_Cake", {0, -1.45f, 0}, "box");
        cake.parts.collider = stage::BoxCollider{true, {2.6f, 2.5f}, {0, 0.1f}, ""};
        scene.objects.push_back(std::move(cake));
        stage::ObjectData targets = object("Shape1_Col", {0, -1.45f, 0});
        for (const char* type : {"RayCastCount", "RaycastCheck6"}) targets.components.push_back({type, nlohmann::json::object(), ""});
        for (int i = 0; i < 64; ++i) {
            stage::ObjectData t = object("Target_" + std::to_string(i),
                                         {-1.15f + 0.33f * static_cast<float>(i % 8), -1.0f + 0.31f * static_cast<float>(i / 8), -0.5f});
            t.parts.collider = stage::BoxCollider{true, {0.33f, 0.31f}, {0, 0}, "bee"};
            targets.children.push_back(std::move(t));
        }
        scene.objects.push_back(std::move(targets));

        stage::SpriteCatalog sprites;
        sprites.add("box", {});
        st = std::make_unique<stage::Stage>(services, audio, registry, std::move(sprites));
        st->add_scene(std::move(scene));
        st->load_scene(0);
        st->step(frame);
    }

    // The finger held still on the cake: its one target counts, then every frame adds a dab.
    void hold_until(int dabs) {
        st->input().pointer_screen = st->camera().world_to_screen({0.1f, -1.2f});
        st->input().primary_held = true;
        while (static_cast<int>(st->find("GameObject").child_count()) < dabs) st->step(frame);
    }

    platform::RecordingServices services;
    platform::RecordingAudio audio{[] { return 0.0; }};
    stage::ComponentRegistry registry;
    std::unique_ptr<stage::Stage> st;
};

// Rubbing: each frame draws one more dab; the dab is taken away again outside the timing, so
// that every frame is measured with 2,000 dabs on screen.
void BM_RubbingFrameWith2000Dabs(benchmark::State& state) {
    RubbingScene scene;
    scene.hold_until(dabs_on_screen);
    stage::StageObject& parent = scene.st->find("GameObject");
    for (auto _ : state) {
        scene.st->step(frame);
        state.PauseTiming();
        scene.st->destroy(*parent.children().back());
        state.ResumeTiming();
    }
    state.counters["dabs"] = static_cast<double>(parent.child_count());
}
BENCHMARK(BM_RubbingFrameWith2000Dabs)->Unit(benchmark::kMicrosecond);

// The finger lifted: the 2,000 dabs only lie there.
void BM_FrameWith2000DabsAtRest(benchmark::State& state) {
    RubbingScene scene;
    scene.hold_until(dabs_on_screen);
    scene.st->input().primary_held = false;
    scene.st->step(frame);
    for (auto _ : state) scene.st->step(frame);
}
BENCHMARK(BM_FrameWith2000DabsAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
