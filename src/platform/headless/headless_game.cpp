#include "platform/headless/headless_game.h"

#include <cmath>

#include "stage/scene_loader.h"

namespace platform {

std::unique_ptr<stage::Stage> build_stage(const GameContent& content, stage::Services& services,
                                          stage::AudioOutput& audio, stage::ComponentRegistry& registry) {
    if (content.register_components) content.register_components(registry);
    stage::SpriteCatalog sprites =
        content.sprites.empty() ? stage::SpriteCatalog{} : stage::SpriteCatalog::load(content.sprites);
    stage::SceneChecks checks{registry, sprites, {}};
    if (!content.clips.empty()) {
        const auto dir = content.clips;
        checks.clip_exists = [dir](const std::string& clip) { return std::filesystem::exists(dir / (clip + ".wav")); };
    }
    auto scenes = stage::load_scene_folder(content.scenes, checks);
    auto stage = std::make_unique<stage::Stage>(services, audio, registry, std::move(sprites));
    for (auto& s : scenes) stage->add_scene(std::move(s));
    if (content.on_stage) content.on_stage(*stage);
    stage->load_scene(content.first_scene);
    return stage;
}

HeadlessGame::HeadlessGame(const GameContent& content, RecordingServices::Sink echo)
    : services_(std::move(echo)), audio_([this] { return stage_ ? stage_->time() : 0.0; }, content.clips) {
    stage_ = build_stage(content, services_, audio_, registry_);
    stage_->camera().set_viewport(1080, 1920);
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        for (auto& hook : frame_hooks_) hook(frame_seconds);
        stage_->step(frame_seconds);
    }
}

void HeadlessGame::wait(double seconds) { step_frames(static_cast<int>(std::lround(seconds / frame_seconds))); }

stage::Vec2 HeadlessGame::pointer() const { return stage_->camera().screen_to_world(stage_->input().pointer_screen); }

void HeadlessGame::pointer_to(stage::Vec2 world) { stage_->input().pointer_screen = stage_->camera().world_to_screen(world); }

void HeadlessGame::press_at(stage::Vec2 world) {
    pointer_to(world);
    stage_->input().primary_held = true;
    step_frames(1);
}

void HeadlessGame::release() {
    stage_->input().primary_held = false;
    step_frames(1);
}

void HeadlessGame::move_to(stage::Vec2 world, int frames) {
    const stage::Vec2 from = pointer();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        pointer_to(from + (world - from) * t);
        step_frames(1);
    }
}

void HeadlessGame::back(int frames) {
    stage_->input().back_held = true;
    step_frames(frames);
    stage_->input().back_held = false;
}

void HeadlessGame::destroy(std::string_view name) {
    stage_->find(name).destroy();
}

bool HeadlessGame::logged(std::string_view text) const { return log_count(text) > 0; }

int HeadlessGame::log_count(std::string_view text) const {
    int n = 0;
    for (const auto& line : services_.lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platform
