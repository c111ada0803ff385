#include "game/menus/exit_dialog.h"

#include <array>

#include "game/frame/parental_gate.h"
#include "stage/stage.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 4> menu_buttons{"Play_Button", "More_Games", "Privacy_Policy", "Sound_Button"};
constexpr float shown_x = 0;
constexpr float parked_x = -10;

}  // namespace

void ExitDialog::handlers(stage::Handlers& h) {
    using Way = stage::Handlers::Way;
    h.add("YesBtn", this, &ExitDialog::YesBtn, Way::Outside);
    h.add("NoBtn", this, &ExitDialog::NoBtn);
    h.add("XBtn", this, &ExitDialog::XBtn);
}

void ExitDialog::update() {
    // Parked at x -10 the dialog is out of a portrait screen's sight, but a wide window sees that
    // far: it shows, and its veil catches taps, only while it is out of its parking place.
    stage::StageObject& dialog = find("ExitDialog");
    show_parts(dialog, dialog.position().x > parked_x + 0.01f);

    // Read as held: every frame of a held key slides it in again, which keeps it shown. The
    // press that brought the player back to the menu does not count.
    if (!stage().back_key_held()) return;
    slide_to(shown_x);
    enable_menu_buttons(false);
}

void ExitDialog::show_parts(stage::StageObject& o, bool shown) {
    if (o.has_sprite()) o.sprite().visible = shown;
    if (o.has_collider()) o.collider().enabled = shown;
    if (o.has_text()) o.text().visible_characters = shown ? -1 : 0;
    for (stage::StageObject* child : o.children()) show_parts(*child, shown);
}

// The gate pauses the menu while it shows, so the dialog is still there when it lets Yes through;
// a wrong answer leaves the dialog open, as it was.
void ExitDialog::YesBtn() {
    behind_gate(context_, "the store's review prompt", [this] {
        stage().services().request_review();
        slide_to(parked_x);
        enable_menu_buttons(true);
    });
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
