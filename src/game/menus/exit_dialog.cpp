#include "game/menus/exit_dialog.h"

#include <array>

#include "stage/stage.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 3> menu_buttons{"Play_Button", "More_Games", "Privacy_Policy"};
constexpr float shown_x = 0;
constexpr float parked_x = -10;

}  // namespace

void ExitDialog::handlers(stage::Handlers& h) {
    h.add("YesBtn", this, &ExitDialog::YesBtn);
    h.add("NoBtn", this, &ExitDialog::NoBtn);
    h.add("XBtn", this, &ExitDialog::XBtn);
}

void ExitDialog::update() {
    // Read as held: every frame of a held key slides it in again, which keeps it shown.
    if (!stage().input().back_held) return;
    slide_to(shown_x);
    enable_menu_buttons(false);
}

void ExitDialog::YesBtn() {
    stage().services().request_review();
    slide_to(parked_x);
    enable_menu_buttons(true);
}

void ExitDialog::NoBtn() { stage().services().quit(); }

void ExitDialog::XBtn() {
    slide_to(parked_x);
    enable_menu_buttons(true);
}

void ExitDialog::slide_to(float x) { move_x(find("ExitDialog"), x, 0.5f).ease(stage::Ease::OutBack); }

void ExitDialog::enable_menu_buttons(bool on) {
    for (std::string_view name : menu_buttons) find(name).button().enabled = on;
}

}  // namespace game
