#pragma once

#include <string_view>

#include "stage/component.h"

namespace game {

struct GameContext;

// The main menu's exit dialog: the back key slides it in and locks the menu's buttons; Yes asks
// for a store review (through the grown-up gate) and closes it, No quits, the green back arrow
// closes it (back to the game).
class ExitDialog final : public stage::Component {
public:
    static constexpr std::string_view type_name = "ExitDialog";

    explicit ExitDialog(const GameContext& context) : context_(context) {}

    void handlers(stage::Handlers& h) override;
    void update() override;

    void YesBtn();
    void NoBtn();
    void XBtn();

private:
    void slide_to(float x);
    void enable_menu_buttons(bool on);
    void show_parts(stage::StageObject& o, bool shown);

    const GameContext& context_;
};

}  // namespace game
