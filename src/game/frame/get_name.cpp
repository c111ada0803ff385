/*
 * Stores the pressed object's name in one static string, so the latest press replaces the one
 * before.
 */
#include "game/frame/get_name.h"

#include "stage/stage_object.h"

namespace game {

std::string GetName::object_name;

void GetName::on_pointer_down() { object_name = owner().name(); }

}  // namespace game
