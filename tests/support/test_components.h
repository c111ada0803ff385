#pragma once

#include <string_view>

#include "stage/component.h"
#include "stage/scene_ref.h"

namespace testing_support {

// Logs every hook it receives as "<object>: <hook>" (drag steps with the object's position),
// so that tests read the order of a frame from the log.
class Probe final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Probe";
    void awake() override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_pointer_down() override;
    void on_drag() override;
    void on_pointer_up() override;
    void on_destroy() override;
    void fields(stage::Fields& f) override { f.boolean("quiet_update", quiet_update); }
    bool quiet_update = false;
};

// Follows the pointer while held, as a drag component does.
class Follow final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Follow";
    void on_drag() override;
};

// A helper a controller adds and later removes: it starts a routine that ticks every frame and a
// slide of another object whose callback counts into the helper.
class Helper final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Helper";
    void start() override;
    stage::TimedRoutine tick();
    int ticks = 0;
    int arrivals = 0;
};

// Turns its object's collider off and on again every `period` frames: a button that blinks.
class Blinker final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Blinker";
    void fields(stage::Fields& f) override { f.integer("period", period); }
    void update() override;
    int period = 30;
    int frames = 0;
};

// Offers its object to be dragged onto "Plate"; a press on it moves on to the next scene, under
// the finger.
class LeavesOnPress final : public stage::Component {
public:
    static constexpr std::string_view type_name = "LeavesOnPress";
    void on_pointer_down() override;
    void offers(stage::Offers& offers) const override;
};

// Tells the scene check what its fields say it looks up: an object, a sprite, a path, a scene
// animation, its own object field `target`, and a scene.
class Needy final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Needy";
    void fields(stage::Fields& f) override;
    void needs(stage::SceneNeeds& needs) override;

    std::string looks_for;
    std::string shows;
    std::string follows;  // a path
    std::string plays;    // a scene animation
    std::string dresses;  // a handler: the buttons running it show pictures named after them
    stage::StageObject* target = nullptr;
    stage::SceneRef next;
};

// A scene controller with handlers of every kind the engine must carry.
class TestController final : public stage::Component {
public:
    static constexpr std::string_view type_name = "TestController";
    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void update() override;

    stage::TimedRoutine later();
    stage::TimedRoutine steps();
    void ping();
    void boom();
    void load_next();
    void destroy_target();

    stage::StageObject* target = nullptr;
    std::string word = "ping";
    int count = 0;
    float speed = 0;
    bool flag = false;
    enum class Mood { Calm, Busy } mood = Mood::Calm;
    stage::Vec3 spot;
    std::vector<stage::StageObject*> many;
    std::vector<std::string> words{"kept"};
};

}  // namespace testing_support
