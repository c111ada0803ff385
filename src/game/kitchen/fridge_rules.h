#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/interaction/typed_rules.h"
#include "game/kitchen/fridge_scene.h"

namespace game {

// The fridge's drag rules for one recipe's controller: every fridge object is held above the
// fridge and the table and put back among the props when let go; each of the five ingredients
// is tested against its own place only and, accepted, shows its recipe's placed sprite there.
// The other three fit nowhere and always go back.
template <class Host>
DragRules fridge_rules(const std::array<std::string_view, 5>& placed_sprites, bool multi_touch_off) {
    struct Place {
        std::string_view object, target;
    };
    constexpr std::array<Place, 5> places = {{{"Flour", "Flour_Shadow"},
                                              {"Yogurt", "Yogurt_Shadow"},
                                              {"Baking_Powder", "Baking_Powder_Shadow"},
                                              {"Egg", "Egg_Shadow"},
                                              {"Milk", "Milk_Shadow"}}};
    DragRules rules;
    rules.multi_touch_off = multi_touch_off;
    RulesFor<Host> r(rules);
    for (std::string_view object : fridge_objects)
        r.hold({.object = std::string(object), .press_order = 10, .release_order = 3});
    for (std::size_t i = 0; i < places.size(); ++i)
        r.place(std::string(places[i].object), std::string(places[i].target), std::string(placed_sprites[i]), &Host::ing);
    return rules;
}

}  // namespace game
