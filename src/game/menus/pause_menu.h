#pragma once

#include <string>
#include <string_view>

#include "stage/component.h"
#include "stage/scene_ref.h"

namespace game {

struct GameContext;

// The pause menu of the cooking scenes: the pause button fans six buttons out from under it
// (rate, back, home, restart, close, social), and the sound button with them, and close folds
// them back. The scene goes on while the menu is open, dimmed under a veil that takes its taps.
class Pause_Menu_New final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Pause_Menu_New";

    explicit Pause_Menu_New(const GameContext& context) : context_(context) {}

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void update() override;

    void pause();
    void close();
    void home() { start_routine(w_home()); }
    void restart() { start_routine(w_restart()); }
    void back() { start_routine(w_back()); }
    void rate() { start_routine(w_rate()); }
    void facebook();
    // The cog: the grown-ups' corner, behind the grown-up gate.
    void corner();
    // A press sound hook the menu keeps; the buttons make no sound of their own.
    void PressSound() {}

    // The pause button sits at the right edge: home fans out to the left.
    bool Right = false;
    // Where home goes (the main menu), and where back goes from the first cooking scene of
    // either recipe (the recipe choice); the shared menu fragment names both.
    stage::SceneRef home_scene;
    stage::SceneRef recipe_choice;

private:
    stage::TimedRoutine w_home();
    stage::TimedRoutine w_restart();
    stage::TimedRoutine w_back();
    stage::TimedRoutine w_rate();
    void set_buttons_tappable(bool on);
    void show_veil(bool shown);
    void open_behind_gate(const std::string& what, const std::string& address);

    const GameContext& context_;
};

// On the pause button and each of the six: a press calls the scene's menu by the object's name.
class Pause_Menu_Get_Name final : public stage::Component {
public:
    static constexpr std::string_view type_name = "Pause_Menu_Get_Name";
    void on_pointer_down() override;
    // An open menu offers its close button: the way back to the scene under it.
    void offers(stage::Offers& offers) const override;

    std::string name;  // the name of its own object, taken at each press
};

}  // namespace game
