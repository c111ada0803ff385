#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/content.h"
#include "game/register.h"
#include "game/settings.h"
#include "platform/ads/ads_sdk.h"
#include "platform/headless/headless_game.h"
#include "stage/stage.h"
#include "support/fixture.h"

namespace menu_testing {

// The game's own main menu file, played headless over the baked sprites and sounds, with an
// empty stand-in for the recipe choice so that the play button has somewhere to go. By default
// the offline advertising network serves it (drawing its dialogs and ticking every frame);
// given an SDK, that one does, with nothing drawn.
class MenuGame {
public:
    MenuGame() : network_(std::make_unique<testing_support::TestContext>()) {
        build(network_->context);
        network_->attach(*game_);
    }
    explicit MenuGame(ads::AdsSdk& sdk) : settings_(testing_support::test_settings()) {
        context_.emplace(game::GameContext{settings_, sdk});
        build(*context_);
    }

    platform::HeadlessGame& operator*() { return *game_; }
    platform::HeadlessGame* operator->() { return game_.get(); }
    stage::Stage& stage() { return game_->stage(); }
    stage::StageObject& find(std::string_view name) { return game_->stage().find(name); }
    const game::Settings& settings() const { return network_ ? network_->settings : settings_; }
    ads::OfflineNetwork& network() { return network_->ads; }
    game::ParentalGate& gate() { return network_->gate; }

    // Runs frames until the offline network's consent dialog shows, then answers it by pointer.
    void answer_consent(bool agree) {
        for (int frame = 0; frame < 300 && !network().consent_dialog_showing(); ++frame) game_->step_frames(1);
        const auto at = network().consent_button(agree);
        if (!at) throw std::runtime_error("the consent dialog never showed");
        game_->press_at(*at);
        game_->release();
    }
    // A tap on the centre of an object's collider, as a finger makes it.
    void tap(std::string_view name) {
        game_->press_at(find(name).collider_bounds().center());
        game_->release();
    }
    void go(int index) {
        game_->stage().load_scene(index);
        game_->step_frames(1);
    }

private:
    void build(game::GameContext& context) {
        const auto paths = app::default_content_paths();
        std::filesystem::copy_file(paths.assets / "scenes" / "00-main_menu.json", dir_.path() / "00-main_menu.json");
        std::filesystem::copy(paths.assets / "scenes" / "fragments", dir_.path() / "fragments");
        dir_.write("01-stand_in.json", R"({"index": 1, "back": "none", "name": "Scene1", "objects": []})");
        auto content = app::game_content(paths, context, 0);
        content.scenes = dir_.path();
        game_ = std::make_unique<platform::HeadlessGame>(content);
    }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::TestContext> network_;
    game::Settings settings_;
    std::optional<game::GameContext> context_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

}  // namespace menu_testing
