#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/interaction/drag_host.h"
#include "game/interaction/drag_mechanism.h"
#include "game/register.h"
#include "platform/headless/headless_game.h"
#include "stage/stage.h"
#include "support/fixture.h"

namespace drag_testing {

// A drag controller for the small drag scenes: counts places, keeps the confined flag and an
// object field, and logs each drop handler it is called with.
class DropHost : public game::DragHost {
public:
    static constexpr std::string_view type_name = "DropHost";
    void fields(stage::Fields& f) override { f.object("shape_ind", shape_ind); }
    void handlers(stage::Handlers& h) override;
    int* counter(std::string_view name) override { return name == "ing" ? &ing : nullptr; }
    bool* flag(std::string_view name) override { return name == "inside" ? &inside : nullptr; }
    stage::StageObject* object_field(std::string_view name) override {
        return name == "shape_ind" ? shape_ind : nullptr;
    }
    void jug_drag() { log("DropHost: jug_drag"); }
    void spoon_drag() { log("DropHost: spoon_drag"); }
    void spoon1_drag() { log("DropHost: spoon1_drag"); }

    int ing = 0;
    bool inside = false;
    stage::StageObject* shape_ind = nullptr;

protected:
    std::string_view drag_type() const override { return "TestDrag"; }
};

// The second controller the knife rule calls on.
class KnifeHost final : public game::DragHost {
public:
    static constexpr std::string_view type_name = "KnifeHost";
    void handlers(stage::Handlers& h) override;
    void apple_drag() { log("KnifeHost: apple_drag"); }
    void kiwi_drag() { log("KnifeHost: kiwi_drag"); }

protected:
    std::string_view drag_type() const override { return "TestDrag"; }
};

// One rule of every kind the mechanism carries.
const game::DragRules& test_rules();

class TestDrag final : public game::DragMechanism {
public:
    static constexpr std::string_view type_name = "TestDrag";
    TestDrag() : DragMechanism(test_rules()) {}
};

// The drag scenes of these tests: a headless game over one scene of the given objects (JSON list items), with the sound cues,
// a DropHost on "Host" and a KnifeHost on "Knife_Host" added, and every game component.
class DragScene {
public:
    explicit DragScene(const std::string& objects);
    platform::HeadlessGame& operator*() { return *game_; }
    platform::HeadlessGame* operator->() { return game_.get(); }
    stage::StageObject& find(std::string_view name) { return game_->stage().find(name); }
    stage::StageObject& any(std::string_view name) { return *game_->stage().find_any(name); }
    DropHost& host() { return *game_->stage().find_component<DropHost>(); }
    int plays(const std::string& clip) const;

private:
    testing_support::TempDir dir_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

inline void DropHost::handlers(stage::Handlers& h) {
    h.add("jug_drag", this, &DropHost::jug_drag);
    h.add("spoon_drag", this, &DropHost::spoon_drag);
    h.add("spoon1_drag", this, &DropHost::spoon1_drag);
}

inline void KnifeHost::handlers(stage::Handlers& h) {
    h.add("apple_drag", this, &KnifeHost::apple_drag);
    h.add("kiwi_drag", this, &KnifeHost::kiwi_drag);
}

inline const game::DragRules& test_rules() {
    using game::AcceptKind;
    static const game::DragRules rules{
        .multi_touch_off = true,
        .holds =
            {
                {.object = "Box", .press_order = 10, .release_order = 3},
                {.object = "Spoon", .controller = "DropHost", .pulse = true},
                {.object = "Spoon", .sprite = "frame-1", .indication = "Mark1"},
                {.object = "Spoon", .sprite = "frame-2", .indication = "Mark2"},
                {.object = "Shape", .controller = "DropHost", .indication_field = "shape_ind"},
                {.object = "Blender", .sound = "Blender_Sound"},
                {.object = "Knife", .indication = "Knife_Mark"},
            },
        .confined = {{.object = "Blender",
                      .controller = "DropHost",
                      .flag = "inside",
                      .zone = {{-1, -1}, {1, 1}},
                      .min_x = -0.5f,
                      .max_x = 0.5f,
                      .min_y = -0.25f}},
        .drops =
            {
                {.object = "Box", .target = "Place", .controller = "DropHost", .placed_sprite = "frame-3"},
                {.object = "Jug",
                 .target = "Bowl_Mark",
                 .controller = "DropHost",
                 .kind = AcceptKind::HandOver,
                 .handler = "jug_drag"},
                {.object = "Spoon",
                 .sprite = "frame-1",
                 .target = "Mark1",
                 .controller = "DropHost",
                 .kind = AcceptKind::HandOver,
                 .handler = "spoon_drag"},
                {.object = "Spoon",
                 .sprite = "frame-2",
                 .target = "Mark2",
                 .controller = "DropHost",
                 .kind = AcceptKind::HandOver,
                 .handler = "spoon1_drag"},
                {.object = "Knife",
                 .target = "Knife_Mark",
                 .controller = "KnifeHost",
                 .kind = AcceptKind::Knife,
                 .board = {{"apple", "apple_drag"}, {"kiwi", "kiwi_drag"}}},
            },
    };
    return rules;
}

inline DragScene::DragScene(const std::string& objects) {
    const std::string scene = R"({"index": 0, "objects": [
      {"name": "Host", "components": ["DropHost"]},
      {"name": "Knife_Host", "components": ["KnifeHost"]},
      {"name": "Pick_Sound", "audio": "Pick_Sound"},
      {"name": "Leave_Sound", "audio": "Leave_Sound"},
      {"name": "Position_Sound", "audio": "Position_Sound"},
      {"name": "Blender_Sound", "audio": {"clip": "Blender_Sound", "loop": true}},
      )" + objects + "]}";
    dir_.write("00-drag.json", scene);
    game_ = std::make_unique<platform::HeadlessGame>(platform::GameContent{
        dir_.path(), testing_support::fixture_dir() / "sprites.json", {},
        [](stage::ComponentRegistry& r) {
            r.add<DropHost>();
            r.add<KnifeHost>();
            r.add<TestDrag>();
            game::register_components(r, testing_support::shared_test_context());
        },
        0});
}

inline int DragScene::plays(const std::string& clip) const {
    const auto& played = game_->audio().played;
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

}  // namespace drag_testing
