#pragma once

#include "game/frame/game_context.h"

namespace stage {
class ComponentRegistry;
}

namespace game {

// Every component the scene files may attach, by the names they use: each folder's own
// registration, lowest layer first.
void register_components(stage::ComponentRegistry& registry, GameContext& context);

}  // namespace game
