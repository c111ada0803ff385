#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/content.h"
#include "game/interaction/hint_hand.h"
#include "platform/headless/headless_game.h"
#include "stage/photo.h"
#include "stage/scene_loader.h"
#include "stage/stage.h"

#include <nlohmann/json.hpp>
#include "support/fixture.h"

namespace scene_testing {

// One of the game's own scene files, played headless over the baked sprites and sounds, with
// stand-in neighbours (small scene texts) for the scenes it leads to, so that a test sees the
// load it asks for whatever state the rest of the game's scenes are in. Its advertising network
// fills no request, so no advert covers the game; the service's log lines still tell each call.
class RealScene {
public:
    RealScene(const std::string& file, int index, const std::vector<std::string>& neighbours = {})
        : context_(ads::NetworkOptions{.fill = false}) {
        const auto paths = app::default_content_paths();
        const auto scenes = paths.assets / "scenes";
        std::filesystem::copy_file(scenes / file, dir_.path() / file);
        if (std::filesystem::exists(scenes / "fragments"))
            std::filesystem::copy(scenes / "fragments", dir_.path() / "fragments",
                                  std::filesystem::copy_options::recursive);
        for (std::size_t i = 0; i < neighbours.size(); ++i)
            dir_.write("neighbour-" + std::to_string(i) + ".json", neighbours[i]);
        keep_the_rest_to_come(scenes / file, neighbours);
        auto content = app::game_content(paths, context_.context, index);
        content.scenes = dir_.path();
        game_ = std::make_unique<platform::HeadlessGame>(content);
        context_.attach(*game_);
    }

    // The advertising service object of the main menu, made to survive as it does there.
    void add_ad_service() {
        stage::StageObject& service = game_->stage().create("Ad_Service");
        for (const char* type : {"Mediation", "SdkListener"}) service.add_component(game_->stage().registry().create(type));
    }
    const game::Settings& settings() const { return context_.settings; }
    // The end menus' camera from now on (none at first).
    void use_photos(stage::PhotoTaker* photos) { context_.context.photos = photos; }
    game::ParentalGate& gate() { return context_.gate; }
    // Full-screen adverts asked of the service so far.
    int interstitials() const { return log_count("showing interstitial with AdUnit: "); }

    platform::HeadlessGame& operator*() { return *game_; }
    platform::HeadlessGame* operator->() { return game_.get(); }
    stage::Stage& stage() { return game_->stage(); }
    stage::StageObject& find(std::string_view name) { return game_->stage().find(name); }
    stage::StageObject& any(std::string_view name) { return *game_->stage().find_any(name); }

    // The scene's objects whose tap button is bound to the handler, hidden ones too.
    std::vector<stage::StageObject*> bound_to(std::string_view handler) {
        std::vector<stage::StageObject*> bound;
        for (stage::StageObject* o : game_->stage().objects())
            if (o->has_button() && o->button().handler == handler) bound.push_back(o);
        return bound;
    }

    int log_count(std::string_view text) const { return game_->log_count(text); }

    // Left alone for up to `seconds`: what a tap on the thing the hint hand then tells does (its
    // button's handler); a failure and nothing when no hint comes or it tells no button.
    std::string hinted_handler(double seconds) {
        const auto* hand = game_->stage().find_component<game::HintHand>();
        if (!hand) {
            ADD_FAILURE() << "no hint hand";
            return "";
        }
        for (double t = 0; t < seconds && !hand->gesture(); t += platform::DrivenGame::frame_seconds) game_->step_frames(1);
        if (!hand->gesture()) {
            ADD_FAILURE() << "no hint in " << seconds << " s";
            return "";
        }
        stage::StageObject& shown = *hand->gesture()->object;
        if (!shown.has_button()) ADD_FAILURE() << "the hint shows " << shown.name() << ", no button";
        return shown.has_button() ? shown.button().handler : "";
    }
    int plays(const std::string& clip) const {
        int n = 0;
        for (const auto& c : game_->audio().played) n += c == clip;
        return n;
    }

    // Presses the object at its position and moves the pointer in a few steps so that the
    // object's position ends on the centre of the target's renderer bounds; still held.
    void drag_onto(std::string_view object, std::string_view target, int frames = 6) {
        const stage::Vec2 from = find(object).position().xy();
        const stage::Vec2 to = find(target).renderer_bounds().center();
        game_->press_at(from);
        game_->move_to(to, frames);
    }

private:
    // The game's other scenes are not here: their places in the list stay free, as for scenes
    // still to come.
    void keep_the_rest_to_come(const std::filesystem::path& file, const std::vector<std::string>& neighbours) {
        std::set<int> here{nlohmann::json::parse(std::ifstream(file)).at("index").get<int>()};
        for (const std::string& n : neighbours) here.insert(nlohmann::json::parse(n).at("index").get<int>());
        int last = *here.rbegin();
        for (const auto& [path, doc] : testing_support::scene_files(file.parent_path()))
            last = std::max(last, doc.at("index").get<int>());
        nlohmann::json to_come = nlohmann::json::array();
        for (int i = 0; i <= last; ++i)
            if (!here.contains(i)) to_come.push_back(i);
        dir_.write(stage::to_come_file, nlohmann::json{{"to_come", to_come}}.dump());
    }

    testing_support::TempDir dir_;
    testing_support::TestContext context_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

// A stand-in scene: an index, a load name and nothing in it.
inline std::string stand_in(int index, const std::string& name = "") {
    return R"({"index": )" + std::to_string(index) + R"(, "back": "none")" + (name.empty() ? "" : R"(, "name": ")" + name + "\"") +
           R"(, "objects": []})";
}

}  // namespace scene_testing
