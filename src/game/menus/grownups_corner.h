#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/corner_choices.h"
#include "stage/math.h"
#include "stage/overlay.h"

namespace platform {
class SoundChoiceStore;
}

namespace stage {
class Stage;
class StageObject;
}  // namespace stage

namespace game {

struct Settings;

// The grown-ups' corner: a panel over the game, reached through the grown-up gate from the main
// menu and the pause menu, where a parent sets how the child plays: sound, tap-to-place, play by
// one switch and how long its highlight stays on each thing, how long the game waits before a
// hint, and the language. Each choice takes effect at once (the language from the next start:
// the game's texts are chosen before the first scene) and is kept in the data folder. While it
// shows, the game is paused under it and it takes the pointer itself, like the gate.
class GrownUpsCorner {
public:
    // The scan steps and hint waits a parent steps through with the - and + keys.
    static const std::vector<double>& scan_steps();
    static const std::vector<double>& hint_waits();

    // `settings` are the product's: the corner writes the choices it applies into them (the
    // scanner and the hint hand read them every frame). `defaults` are what a fault in the kept
    // file falls back to: the settings file's values.
    GrownUpsCorner(Settings& settings, const platform::SoundChoiceStore* sound_choice,
                   const platform::CornerChoicesStore& store);
    GrownUpsCorner(const GrownUpsCorner&) = delete;
    GrownUpsCorner& operator=(const GrownUpsCorner&) = delete;

    // Every sprite the corner draws.
    static const std::vector<std::string>& sprites();

    // Reads the kept choices over the settings' values and writes them into the settings; the
    // log line of a fault or of what an interrupted save left, or empty.
    std::string load();
    // The languages that can be chosen (catalogue codes, English aside) and the one spoken now.
    void set_languages(std::vector<std::string> codes, std::string spoken);
    const platform::CornerChoices& choices() const { return choices_; }

    void attach(stage::Stage& stage);
    void attach_new(stage::Stage& stage);
    // Once a frame, before the stage's frame: the pointer and the back key on the corner.
    void tick();

    void open();
    bool showing() const { return root_ != nullptr; }
    // Its buttons as they are now, for the highlight and for scripts: the close button first.
    std::vector<stage::StageObject*> buttons() const;

private:
    void show();
    void refresh();
    void close(const std::string& why);
    void press(stage::StageObject* button);
    void save();
    // The language's own name, as a parent looks for it; the code for one the table lacks.
    static std::string language_name(const std::string& code);

    Settings& settings_;
    const platform::SoundChoiceStore* sound_choice_;
    const platform::CornerChoicesStore& store_;
    platform::CornerChoices choices_;
    std::vector<std::string> languages_;  // "", "en", then the catalogues
    std::string spoken_ = "en";
    std::string at_start_;  // the choice that chose the language spoken now

    stage::Stage* stage_ = nullptr;
    stage::StageObject* root_ = nullptr;
    stage::StageObject* veil_ = nullptr;
    stage::StageObject* close_ = nullptr;
    stage::StageObject* sound_ = nullptr;
    stage::StageObject* sound_picture_ = nullptr;
    stage::StageObject* tap_ = nullptr;
    stage::StageObject* scan_ = nullptr;
    stage::StageObject* step_less_ = nullptr;
    stage::StageObject* step_more_ = nullptr;
    stage::StageObject* step_value_ = nullptr;
    stage::StageObject* wait_less_ = nullptr;
    stage::StageObject* wait_more_ = nullptr;
    stage::StageObject* wait_value_ = nullptr;
    stage::StageObject* language_less_ = nullptr;
    stage::StageObject* language_more_ = nullptr;
    stage::StageObject* language_value_ = nullptr;
    stage::StageObject* next_start_ = nullptr;
    stage::StageObject* next_start_text_ = nullptr;
    stage::OverlayTaps taps_;
    bool paused_game_ = false;
};

struct GameContext;

// Opens the context's corner once the grown-up gate lets a grown-up through (the menus' cog).
void open_corner(const GameContext& context);

}  // namespace game
