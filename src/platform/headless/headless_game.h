#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/driven_game.h"
#include "platform/headless/recorders.h"
#include "stage/game_content.h"
#include "stage/component.h"
#include "stage/stage.h"

namespace platform {

// The game with no window and no sound card: fixed 60 fps frames, pointer and keys driven in
// world coordinates, every service recorded. Tests and scenario scripts both drive it.
class HeadlessGame final : public DrivenGame {
public:
    explicit HeadlessGame(const stage::GameContent& content, RecordingServices::Sink echo = {});
    ~HeadlessGame();

    stage::Stage& stage() override { return *stage_; }
    RecordingServices& services() { return services_; }
    const RecordingServices& services() const { return services_; }
    RecordingAudio& audio() { return audio_; }
    stage::ComponentRegistry& registry() { return registry_; }

    // Runs before every frame (the advertising network ticks here) with the frame's seconds.
    void on_frame(std::function<void(double)> hook) { frame_hooks_.push_back(std::move(hook)); }

    void step_frames(int frames) override;

    stage::StageObject& find(std::string_view name) { return stage_->find(name); }
    void destroy(std::string_view name);
    bool logged(std::string_view text) const;
    int log_count(std::string_view text) const;

private:
    RecordingServices services_;
    RecordingAudio audio_;
    stage::ComponentRegistry registry_;
    std::unique_ptr<stage::Stage> stage_;
    std::vector<std::function<void(double)>> frame_hooks_;
};

}  // namespace platform
