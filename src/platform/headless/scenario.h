#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_game.h"

namespace platform {

// What the game adds to the runner beyond the stage: its shared state and the advertising
// network's dialog and overlays. A seam left empty makes its commands fail with a clear message.
struct ScenarioSeams {
    std::function<std::optional<std::string>(const std::string& field)> state;
    // Sets a field of the shared state; false when the field has no such name or takes no such value.
    std::function<bool(const std::string& field, const std::string& value)> set_state;
    std::function<bool()> consent_showing;
    std::function<void(bool grant)> answer_consent;
    std::function<bool()> ad_showing;
    std::function<void()> close_ad;
    // Taps the showing advert's play button; false when it has none that does something.
    std::function<bool()> play_ad;
    // The grown-up gate: whether it shows, and answering it (solve, wrong, close) as a grown-up
    // or a child would, by taps.
    std::function<bool()> gate_showing;
    std::function<void(const std::string& answer)> answer_gate;
    // Presses a key of the keyboard, or a button of a gamepad (or leans its stick), for a frame
    // and lets it go for a frame, as the window takes it; false for a name it does not know.
    std::function<bool(const std::string& key)> key;
    std::function<bool(const std::string& button)> button;
    // What the highlight of play by keys is on (an object's name); nothing while it shows nothing.
    std::function<std::optional<std::string>()> highlight;
    // Switch scanning on or off, or its step, where given, as the settings would have it.
    std::function<void(std::optional<bool> on, std::optional<double> step_s)> scanning;
    // Draws what the screen shows now into a picture of that name; left empty (tests), the
    // `picture` command does nothing, so a script plays the same with or without pictures.
    std::function<void(const std::string& name)> picture;
};

struct ScenarioResult {
    bool passed = true;
    int line = 0;             // the first line that failed
    std::string text;         // that line
    std::string seen;         // what was seen instead
};

// The commands a script may use, each as its words and arguments ("expect position NAME X Y [TOL]"),
// in the order of the README's table.
std::vector<std::string> scenario_commands();

// Plays a scenario script, one command a line, against a headless game.
class ScenarioRunner {
public:
    ScenarioRunner(HeadlessGame& game, ScenarioSeams seams = {}) : game_(game), seams_(std::move(seams)) {}

    ScenarioResult run(std::istream& script);
    ScenarioResult run_text(const std::string& script);
    // Runs one command; returns what was seen when it did not hold.
    std::optional<std::string> execute(const std::string& line);

private:
    HeadlessGame& game_;
    ScenarioSeams seams_;
};

}  // namespace platform
