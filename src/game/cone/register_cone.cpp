/*
 * Adds the cone scenes' controllers and drag components to the registry, so that scenes can create
 * them.
 */
#include "game/cone/register_cone.h"

#include <memory>
#include <string>

#include "game/cone/tasting.h"
#include "game/cone/fruit_cutting.h"
#include "game/cone/ice_cream_machine.h"
#include "game/cone/fridge.h"
#include "game/cone/decorating.h"
#include "game/cone/drag5.h"
#include "game/cone/ice_cream_mix.h"
#include "stage/component.h"

namespace game {

void register_cone(stage::ComponentRegistry& registry, GameContext& context) {
    registry.add<SceneSix>();
    registry.add<Drag3>();
    registry.add<SceneSeven>();
    registry.add<Drag4>();
    registry.add<SceneEight>();
    registry.add<Drag5>();
    // LastScene1 needs the context in its constructor, hence a factory. It captures the context by
    // reference, so the context must outlive the factory.
    registry.add(std::string(LastScene1::type_name), [&context] { return std::make_unique<LastScene1>(context); });
    registry.add<EatScript1>();
    registry.add<Scene_9>();
    registry.add<Scene_10>();
    registry.add<PanelWork1>();
}

}  // namespace game
