#include "game/register.h"

#include "game/cake/register_cake.h"
#include "game/cone/register_cone.h"
#include "game/frame/effects.h"
#include "game/ads/mediation.h"
#include "game/frame/register_frame.h"
#include "game/interaction/hint_hand.h"
#include "game/kitchen/register_kitchen.h"
#include "game/menus/main_menu.h"
#include "game/menus/pause_menu.h"

namespace game {

void register_components(stage::ComponentRegistry& registry, GameContext& context) {
    register_effects(registry);
    register_frame(registry);
    register_kitchen(registry);
    register_cake(registry, context);
    register_cone(registry, context);
    register_ads(registry, context);
    register_main_menu(registry, context);
    register_pause_menu(registry, context);
    register_hints(registry, context);
}

}  // namespace game
