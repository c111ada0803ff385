#include "game/kitchen/register_kitchen.h"

#include "game/kitchen/recipe_choice.h"
#include "stage/component.h"

namespace game {

void register_kitchen(stage::ComponentRegistry& registry) { registry.add<SceneOne>(); }

}  // namespace game
