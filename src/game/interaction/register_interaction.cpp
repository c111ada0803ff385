/*
 * Enters three interaction components in the stage's registry, two by type alone and one through a
 * factory.
 */
#include "game/interaction/register_interaction.h"

#include <memory>
#include <string>

#include "game/interaction/hint_hand.h"
#include "game/interaction/tap_place_look.h"
#include "game/interaction/touch_answer.h"
#include "stage/component.h"

namespace game {

void register_interaction(stage::ComponentRegistry& registry, GameContext& context) {
    // HintHand is constructed with the context, hence the lambda; it captures by reference, so the
    // context must outlive every call of it.
    registry.add(std::string(HintHand::type_name), [&context] { return std::make_unique<HintHand>(context); });
    registry.add<TouchAnswer>();
    registry.add<TapPlaceLook>();
}

}  // namespace game
