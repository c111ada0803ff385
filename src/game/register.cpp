/*
 * Fills one registry by running each folder's registration in turn, handing the shared context to
 * those that take it.
 */
#include "game/register.h"

#include "game/ads/register_ads.h"
#include "game/cake/register_cake.h"
#include "game/cone/register_cone.h"
#include "game/frame/register_frame.h"
#include "game/interaction/register_interaction.h"
#include "game/kitchen/register_kitchen.h"
#include "game/menus/register_menus.h"

namespace game {

// The context must outlive the registry's factories: those of the menus keep a reference to it.
void register_components(stage::ComponentRegistry& registry, GameContext& context) {
    register_frame(registry);
    register_ads(registry, context);
    register_menus(registry, context);
    register_kitchen(registry);
    register_cake(registry, context);
    register_cone(registry, context);
    register_interaction(registry, context);
}

}  // namespace game
