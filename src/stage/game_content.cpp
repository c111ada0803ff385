#include "stage/game_content.h"

#include "stage/scene_loader.h"
#include "stage/stage.h"

namespace stage {

std::filesystem::path clip_file(const std::filesystem::path& clip_dir, const std::string& clip) {
    std::filesystem::path ogg = clip_dir / (clip + ".ogg");
    if (std::filesystem::exists(ogg)) return ogg;
    return clip_dir / (clip + ".wav");
}

std::unique_ptr<Stage> build_stage(const GameContent& content, Services& services, AudioOutput& audio,
                                   ComponentRegistry& registry) {
    if (content.register_components) content.register_components(registry);
    SpriteCatalog sprites =
        content.sprites.empty() ? SpriteCatalog{} : SpriteCatalog::load(content.sprites);
    SceneChecks checks{registry, sprites, {}};
    if (!content.clips.empty()) {
        const auto dir = content.clips;
        checks.clip_exists = [dir](const std::string& clip) { return std::filesystem::exists(clip_file(dir, clip)); };
    }
    auto scenes = load_scene_folder(content.scenes, checks);
    auto stage = std::make_unique<Stage>(services, audio, registry, std::move(sprites));
    for (auto& s : scenes) stage->add_scene(std::move(s));
    if (content.on_stage) content.on_stage(*stage);
    stage->load_scene(content.first_scene);
    return stage;
}

}  // namespace stage
