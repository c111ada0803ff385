/*
 * Builds one rule table on first use from both scenes' rules; every Drag5 shares it.
 */
#include "game/cone/drag5.h"

namespace game {

const DragRules& Drag5::table() {
    static const DragRules rules = [] {
        DragRules table;
        add_fruit_cutting_rules(table);
        add_ice_cream_machine_rules(table);
        return table;
    }();
    return rules;
}

}  // namespace game
