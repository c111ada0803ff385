/*
 * Gives the pressed button's name in two ways: read live from the stage, or remembered from the
 * press.
 */
#include "game/frame/get_name.h"

#include "stage/stage.h"
#include "stage/stage_object.h"

namespace game {

std::string GetName::object_name;

const std::string& pressed_name(const stage::Stage& stage) { return stage.tapped_button(); }

void GetName::on_pointer_down() { object_name = owner().name(); }

}  // namespace game
