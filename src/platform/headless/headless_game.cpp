/*
 * Drives a stage by hand in fixed frames, with recorders standing in for services and sound. The
 * input methods write into the stage's input state; pointer_to stops there, while the others go on
 * to step frames so that the stage runs with the change.
 */
#include "platform/headless/headless_game.h"

#include <cmath>


namespace platform {

// The audio clock reads stage_ when called, so it gives 0 while build_stage is still running.
HeadlessGame::HeadlessGame(const stage::GameContent& content, RecordingServices::Sink echo)
    : services_(std::move(echo)), audio_([this] { return stage_ ? stage_->time() : 0.0; }, content.clips) {
    stage_ = stage::build_stage(content, services_, audio_, registry_);
    stage_->camera().set_viewport(1080, 1920);
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        for (auto& hook : frame_hooks_) hook(frame_seconds);
        stage_->step(frame_seconds);
    }
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.008 s is none.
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

// With 4 frames the pointer stands at 1/4, 1/2, 3/4 and the whole way.
void HeadlessGame::move_to(stage::Vec2 world, int frames) {
    const stage::Vec2 from = pointer();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        pointer_to(from + (world - from) * t);
        step_frames(1);
    }
}

// Counts one press however many frames the key stays held.
void HeadlessGame::back(int frames) {
    stage_->input().back_held = true;
    ++stage_->input().back_presses;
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
