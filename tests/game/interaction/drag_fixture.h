#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/interaction/drag_host.h"
#include "game/interaction/drag_mechanism.h"
#include "game/interaction/typed_rules.h"
#include "game/register.h"
#include "platform/headless/headless_game.h"
#include "stage/stage.h"
#include "support/fixture.h"

namespace drag_testing {

// A drag controller for the small drag scenes: counts places, keeps the confined flag and an
// object field, and logs each drop handler it is called with. The small scenes carry only the
// objects each test needs, so it asks the scene check for nothing.
class DropHost : public game::DragHost {
public:
    static constexpr std::string_view type_name = "DropHost";
    void fields(stage::Fields& f) override { f.object("shape_ind", shape_ind); }
    void needs(stage::SceneNeeds&) override {}
    void jug_drag() { log("DropHost: jug_drag"); }
    void spoon_drag() { log("DropHost: spoon_drag"); }
    stage::TimedRoutine spoon1_drag() {
        log("DropHost: spoon1_drag");
        co_await wait(0.1);
        log("DropHost: spoon1_drag went on");
    }
    // A routine that needs an argument, bound to its drop by a lambda.
    stage::TimedRoutine pour(std::string what) {
        log("DropHost: pour " + what);
        co_await wait(0.1);
        log("DropHost: pour " + what + " went on");
    }

    int ing = 0;
    bool inside = false;
    stage::StageObject* shape_ind = nullptr;

protected:
    std::string_view drag_type() const override { return "TestDrag"; }
    const game::DragRules& drag_rules() const override;
};

// The same controller as the scene check sees a real one: every name its rules use is asked for.
class CheckedHost final : public DropHost {
public:
    static constexpr std::string_view type_name = "CheckedHost";
    void needs(stage::SceneNeeds& needs) override { DragHost::needs(needs); }
};

// A controller whose one rule puts a sprite the manifest lacks in the place.
class MisspeltHost final : public DropHost {
public:
    static constexpr std::string_view type_name = "MisspeltHost";
    void needs(stage::SceneNeeds& needs) override { DragHost::needs(needs); }

protected:
    const game::DragRules& drag_rules() const override;
};

// The second controller the knife rule calls on; the fruit on its board are its fields.
class KnifeHost final : public game::DragHost {
public:
    static constexpr std::string_view type_name = "KnifeHost";
    void fields(stage::Fields& f) override {
        f.object("apple", apple);
        f.object("kiwi", kiwi);
    }
    void needs(stage::SceneNeeds&) override {}
    void apple_drag() { log("KnifeHost: apple_drag"); }
    void kiwi_drag() { log("KnifeHost: kiwi_drag"); }

    stage::StageObject* apple = nullptr;
    stage::StageObject* kiwi = nullptr;

protected:
    std::string_view drag_type() const override { return "TestDrag"; }
    const game::DragRules& drag_rules() const override;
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
    // Without, the scene lacks that part of its standard text (for the tests of the scene check).
    explicit DragScene(const std::string& objects, const std::string& without = "");
    platform::HeadlessGame& operator*() { return *game_; }
    platform::HeadlessGame* operator->() { return game_.get(); }
    stage::StageObject& find(std::string_view name) { return game_->stage().find(name); }
    stage::StageObject& any(std::string_view name) { return *game_->stage().find_any(name); }
    DropHost& host() { return *game_->stage().find_component<DropHost>(); }
    KnifeHost& knife_host() { return *game_->stage().find_component<KnifeHost>(); }
    int plays(const std::string& clip) const;

private:
    testing_support::TempDir dir_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

inline const game::DragRules& DropHost::drag_rules() const { return test_rules(); }
inline const game::DragRules& KnifeHost::drag_rules() const { return test_rules(); }

inline const game::DragRules& MisspeltHost::drag_rules() const {
    static const game::DragRules rules = [] {
        game::DragRules r;
        game::RulesFor<MisspeltHost>(r).place("Box", "Place", "frame-33", &MisspeltHost::ing);
        return r;
    }();
    return rules;
}

inline const game::DragRules& test_rules() {
    static const game::DragRules rules = [] {
        game::DragRules r;
        r.multi_touch_off = true;
        game::RulesFor<DropHost> host(r);
        game::RulesFor<KnifeHost> knife(r);
        host.hold({.object = "Box", .press_order = 10, .release_order = 3});
        host.hold({.object = "Spoon", .pulse = true});
        host.hold({.object = "Spoon", .sprite = "frame-1", .indication = "Mark1"});
        host.hold({.object = "Spoon", .sprite = "frame-2", .indication = "Mark2"});
        host.hold({.object = "Shape", .field = game::RulesFor<DropHost>::field(&DropHost::shape_ind)});
        host.hold({.object = "Blender", .sound = "Blender_Sound"});
        host.hold({.object = "Sugar", .pulse = true, .release_pulse = game::Pulse::Off});
        knife.hold({.object = "Knife", .indication = "Knife_Mark"});
        host.confine("Blender", &DropHost::inside, {{-1, -1}, {1, 1}}, -0.5f, 0.5f, -0.25f);
        host.place("Box", "Place", "frame-3", &DropHost::ing);
        host.hand_over("Jug", "Bowl_Mark", &DropHost::jug_drag);
        host.hand_over("Spoon", "Mark1", &DropHost::spoon_drag, "frame-1");
        host.hand_over("Spoon", "Mark2", &DropHost::spoon1_drag, "frame-2");
        host.hand_over("Cup", "Cup_Mark", [](DropHost& h) { return h.pour("the cup"); });
        knife.knife("Knife", "Knife_Mark",
                    {{&KnifeHost::apple, &KnifeHost::apple_drag},
                     {&KnifeHost::kiwi, [](KnifeHost& k) { k.kiwi_drag(); }}});
        return r;
    }();
    return rules;
}

inline DragScene::DragScene(const std::string& objects, const std::string& without) {
    std::string scene = R"({"index": 0, "back": "none", "objects": [
      {"name": "Host", "components": ["DropHost"]},
      {"name": "Knife_Host", "components": ["KnifeHost"]},
      {"name": "Pick_Sound", "audio": "Pick_Sound"},
      {"name": "Leave_Sound", "audio": "Leave_Sound"},
      {"name": "Position_Sound", "audio": "Position_Sound"},
      {"name": "Blender_Sound", "audio": {"clip": "Blender_Sound", "loop": true}},
      )" + objects + "]}";
    if (!without.empty()) scene.erase(scene.find(without), without.size());
    dir_.write("00-drag.json", scene);
    game_ = std::make_unique<platform::HeadlessGame>(stage::GameContent{
        dir_.path(), testing_support::fixture_dir() / "sprites.json", {},
        [](stage::ComponentRegistry& r) {
            r.add<DropHost>();
            r.add<CheckedHost>();
            r.add<MisspeltHost>();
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
