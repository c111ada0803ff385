/*
 * Gives the registry a way to make each menu component under its type name; nothing is built here,
 * since each factory runs later.
 */
#include "game/menus/register_menus.h"

#include <memory>
#include <string>

#include "game/frame/game_context.h"
#include "game/menus/exit_dialog.h"
#include "game/menus/links_fun.h"
#include "game/menus/main_menu.h"
#include "game/menus/pause_menu.h"
#include "game/menus/sound_button.h"
#include "stage/component.h"

namespace game {

void register_menus(stage::ComponentRegistry& registry, GameContext& context) {
    // Bound by reference, as the factories below capture it and the context: both must stay alive
    // for as long as the registry may call a factory.
    const Settings& settings = context.settings;
    registry.add(std::string(MainMenu::type_name), [&context] { return std::make_unique<MainMenu>(context); });
    registry.add(std::string(ExitDialog::type_name), [&context] { return std::make_unique<ExitDialog>(context); });
    registry.add(std::string(Links_Fun::type_name), [&settings] { return std::make_unique<Links_Fun>(settings); });
    registry.add(std::string(SoundButton::type_name), [&context] { return std::make_unique<SoundButton>(context); });
    registry.add(std::string(Pause_Menu_New::type_name), [&context] { return std::make_unique<Pause_Menu_New>(context); });
    registry.add<Pause_Menu_Get_Name>();
}

}  // namespace game
