#pragma once

namespace stage {
class ComponentRegistry;
}

namespace game {

struct GameContext;

// The components of the main menu and the pause menu: MainMenu, ExitDialog, Links_Fun, the
// SoundButton of both menus, Pause_Menu_New and Pause_Menu_Get_Name.
void register_menus(stage::ComponentRegistry& registry, GameContext& context);

}  // namespace game
