/*
 * Builds a stage on recording services and audio, then steps it by fixed frames, running the hooks
 * in the order they were added before each one.
 */
#include "platform/headless/headless_game.h"

namespace platform {

// The clock answers 0 until stage_ is set, because build_stage is handed the audio before there is
// a stage to ask.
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
