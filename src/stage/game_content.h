#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class AudioOutput;
class Catalogue;
class ComponentRegistry;
class SceneContent;
class Services;
class Stage;

// Where a game's content is and which components it has.
struct GameContent {
    std::filesystem::path scenes;   // folder of scene files
    std::filesystem::path sprites;  // sprite manifest; empty: no sprites
    std::filesystem::path clips;    // folder of rendered sounds (see clip_file); empty: no clip check
    std::function<void(stage::ComponentRegistry&)> register_components;
    int first_scene = 0;
    // Runs on the new stage before its first scene loads: what that scene's start calls (the
    // advertising network) must already know the stage it draws on.
    std::function<void(stage::Stage&)> on_stage = {};
    // Whether each scene's files are here yet; none: every file is, from the start.
    SceneContent* scene_content = nullptr;
    // The texts of the language chosen at start (none: English), and the log lines of that choice,
    // which each stage logs as it is built.
    std::shared_ptr<const Catalogue> texts = {};
    std::vector<std::string> language_notes = {};
};

// The rendered sound of a clip: <clip>.ogg, which the build makes, or else <clip>.wav.
std::filesystem::path clip_file(const std::filesystem::path& clip_dir, const std::string& clip);

// Whether a clip's rendered sound is still on its way (see SceneContent::coming).
bool clip_coming(const SceneContent& content, const std::filesystem::path& clip_dir, const std::string& clip);

// Reads the scenes and the sprite manifest and builds a stage over the given services: what
// the headless game and the window build share. Throws ContentError naming every problem.
std::unique_ptr<Stage> build_stage(const GameContent& content, Services& services, AudioOutput& audio,
                                   ComponentRegistry& registry);

}  // namespace stage
