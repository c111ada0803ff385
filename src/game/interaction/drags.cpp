#include "game/interaction/drags.h"

#include <array>
#include <string>

#include "stage/component.h"

namespace game {
namespace {

// The eight objects in either fridge, and the five of them that have a place on the table.
constexpr std::array<std::string_view, 8> fridge_objects = {"Flour", "Baking_Powder", "Water_Jug", "Cream",
                                                            "Egg",   "Yogurt",        "Milk",      "Fruit_Plate"};
struct Place {
    std::string_view object, target;
};
constexpr std::array<Place, 5> fridge_places = {{{"Flour", "Flour_Shadow"},
                                                 {"Yogurt", "Yogurt_Shadow"},
                                                 {"Baking_Powder", "Baking_Powder_Shadow"},
                                                 {"Egg", "Egg_Shadow"},
                                                 {"Milk", "Milk_Shadow"}}};

// Held above the fridge and the table, back among the props when let go. Each ingredient is
// tested against its own place only; the three others fit nowhere and always go back.
DragRules fridge_rules(std::string_view controller, const std::array<std::string_view, 5>& placed_sprites,
                       bool multi_touch_off) {
    DragRules rules;
    rules.multi_touch_off = multi_touch_off;
    for (std::string_view object : fridge_objects)
        rules.holds.push_back({.object = std::string(object), .press_order = 10, .release_order = 3});
    for (std::size_t i = 0; i < fridge_places.size(); ++i) {
        rules.drops.push_back({.object = std::string(fridge_places[i].object),
                               .target = std::string(fridge_places[i].target),
                               .controller = std::string(controller),
                               .kind = AcceptKind::Place,
                               .placed_sprite = std::string(placed_sprites[i])});
    }
    return rules;
}

}  // namespace

const DragRules& drag_rules() {
    static const DragRules rules = fridge_rules("SceneTwo", {"flour", "yoghourt", "baking1", "egg1", "milk1"}, true);
    return rules;
}

const DragRules& drag3_rules() {
    static const DragRules rules =
        fridge_rules("SceneSix", {"Ice cream powder", "yoghourt", "Sugar", "egg", "milk"}, false);
    return rules;
}

// The rules of the later cooking scenes come with those scenes; until then their objects are
// dragged and always go back. A jug handed over to the bowl, for instance, reads:
//   holds: {.object = "Milk", .controller = "SceneThree", .press_order = 12, .release_order = 8,
//           .pulse = true, .indication = "Milk_Indication"}
//   drops: {.object = "Milk", .target = "Milk_Indication", .controller = "SceneThree",
//           .kind = AcceptKind::HandOver, .handler = "milk_drag"}
const DragRules& drag1_rules() {
    static const DragRules rules;
    return rules;
}

const DragRules& drag2_rules() {
    static const DragRules rules;
    return rules;
}

const DragRules& drag4_rules() {
    static const DragRules rules;
    return rules;
}

const DragRules& drag5_rules() {
    static const DragRules rules;
    return rules;
}

Drag::Drag() : DragMechanism(drag_rules()) {}
Drag1::Drag1() : DragMechanism(drag1_rules()) {}
Drag2::Drag2() : DragMechanism(drag2_rules()) {}
Drag3::Drag3() : DragMechanism(drag3_rules()) {}
Drag4::Drag4() : DragMechanism(drag4_rules()) {}
Drag5::Drag5() : DragMechanism(drag5_rules()) {}

void register_interaction(stage::ComponentRegistry& registry) {
    registry.add<Drag>();
    registry.add<Drag1>();
    registry.add<Drag2>();
    registry.add<Drag3>();
    registry.add<Drag4>();
    registry.add<Drag5>();
}

}  // namespace game
