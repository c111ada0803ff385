#include "game/frame/scene_flow.h"

#include <array>
#include <stdexcept>
#include <string>

#include "game/frame/game_manager.h"
#include "game/frame/mediation.h"
#include "stage/stage.h"

namespace game {
namespace {

constexpr std::array<SceneEntry, 13> scenes{{
    {0, "", "MainMenu", BackKey::ExitDialog, ""},
    {1, "Scene1", "SceneOne", BackKey::PreviousAndAdvert, ""},
    {2, "Scene2", "SceneTwo", BackKey::SceneByName, "Scene1"},
    {3, "Scene3", "SceneThree", BackKey::SceneByName, "Scene2"},
    {4, "Scene4", "SceneFour", BackKey::SceneByName, "Scene3"},
    {5, "", "SceneFive", BackKey::SceneByName, "Scene4"},
    {6, "", "LastScene", BackKey::Ignored, ""},
    {7, "Scene6", "SceneSix", BackKey::SceneByName, "Scene1"},
    {8, "Scene7", "SceneSeven", BackKey::SceneByName, "Scene6"},
    {9, "Scene8", "SceneEight", BackKey::SceneByName, "Scene7"},
    {10, "Scene9", "Scene_9", BackKey::SceneByName, "Scene8"},
    {11, "", "Scene_10", BackKey::SceneByName, "Scene9"},
    {12, "", "LastScene1", BackKey::Ignored, ""},
}};

}  // namespace

std::span<const SceneEntry> scene_list() { return scenes; }

const SceneEntry& scene_entry(int index) {
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        throw std::out_of_range("no scene with index " + std::to_string(index) + " in the game's scene list");
    return scenes[static_cast<std::size_t>(index)];
}

void SceneFlow::load(int index, Advert advert) {
    stage_.load_scene(index);
    if (advert == Advert::Interstitial) Mediation::Service().ShowInterstitial();
}

void SceneFlow::load(std::string_view name, Advert advert) {
    stage_.load_scene(name);
    if (advert == Advert::Interstitial) Mediation::Service().ShowInterstitial();
}

void SceneFlow::load_next(Advert advert) { load(stage_.current_scene() + 1, advert); }

bool SceneFlow::back_key() {
    if (!stage_.input().back_held) return false;
    const SceneEntry& here = scene_entry(stage_.current_scene());
    switch (here.back) {
        case BackKey::PreviousAndAdvert:
            load(here.index - 1, Advert::Interstitial);
            return true;
        case BackKey::SceneByName:
            load(here.back_to, Advert::None);
            return true;
        case BackKey::ExitDialog:  // the exit dialog reads the key itself
        case BackKey::Ignored:
            return false;
    }
    return false;
}

int pause_back_target(int current, int scene_manage) { return scene_manage == 1 ? 1 : current - 1; }

int SceneFlow::pause_back_target() const {
    return game::pause_back_target(stage_.current_scene(), GameManager::Instance().scene_manage);
}

void CookingController::update() {
    flow().back_key();
    per_frame();
}

}  // namespace game
