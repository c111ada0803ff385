#include "game/register.h"

#include "game/frame/effects.h"

namespace game {

void register_components(stage::ComponentRegistry& registry) {
    register_effects(registry);
}

}  // namespace game
