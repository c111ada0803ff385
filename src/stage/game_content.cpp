#include "stage/game_content.h"

#include <string>
#include <string_view>

#include "stage/scene_content.h"
#include "stage/scene_loader.h"
#include "stage/stage.h"

namespace stage {
namespace {

// Whether a scene's clip name is one of the rendered sounds: a file of the sounds folder itself
// (a name cannot reach outside it), there. Never throws: a name the system cannot look up, too
// long say, names no sound the game has.
bool rendered_sound(const std::filesystem::path& dir, const std::string& clip) {
    if (clip.find_first_of(std::string_view("/\0", 2)) != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(clip_file(dir, clip), ec);
}

class OnHand final : public SceneContent {
public:
    bool scene_here(int) override { return true; }
    bool coming(const std::filesystem::path&) const override { return false; }
};

}  // namespace

SceneContent& content_on_hand() {
    static OnHand on_hand;
    return on_hand;
}

bool clip_coming(const SceneContent& content, const std::filesystem::path& clip_dir, const std::string& clip) {
    if (clip.find_first_of(std::string_view("/\0", 2)) != std::string::npos) return false;
    return content.coming(clip_dir / (clip + ".ogg")) || content.coming(clip_dir / (clip + ".wav"));
}

std::filesystem::path clip_file(const std::filesystem::path& clip_dir, const std::string& clip) {
    std::filesystem::path ogg = clip_dir / (clip + ".ogg");
    std::error_code ec;  // a name the system cannot look up is no Ogg clip
    if (std::filesystem::exists(ogg, ec)) return ogg;
    return clip_dir / (clip + ".wav");
}

std::unique_ptr<Stage> build_stage(const GameContent& content, Services& services, AudioOutput& audio,
                                   ComponentRegistry& registry) {
    if (content.register_components) content.register_components(registry);
    SpriteCatalog sprites =
        content.sprites.empty() ? SpriteCatalog{} : SpriteCatalog::load(content.sprites);
    SceneChecks checks{registry, sprites, {}};
    const SceneContent& on_hand = content.scene_content ? *content.scene_content : content_on_hand();
    if (!content.clips.empty()) {
        const auto dir = content.clips;
        checks.clip_exists = [dir, &on_hand](const std::string& clip) {
            return rendered_sound(dir, clip) || clip_coming(on_hand, dir, clip);
        };
    }
    auto scenes = load_scene_folder(content.scenes, checks);
    auto stage = std::make_unique<Stage>(services, audio, registry, std::move(sprites));
    stage->set_texts(content.texts);
    for (const std::string& note : content.language_notes) stage->log(note);
    for (auto& s : scenes) stage->add_scene(std::move(s));
    if (content.scene_content) stage->set_scene_content(*content.scene_content);
    if (content.on_stage) content.on_stage(*stage);
    stage->load_scene(content.first_scene);
    return stage;
}

}  // namespace stage
