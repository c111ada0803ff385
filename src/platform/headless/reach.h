#pragma once

#include <optional>
#include <string>

#include "stage/math.h"

namespace stage {
class Stage;
class StageObject;
}  // namespace stage

namespace platform {

// Where a player's finger can reach an object: its collider as it is shown, slid with the
// content of any scroll view it is in.
stage::Bounds shown_collider(const stage::StageObject& o);
stage::Vec2 shown_centre(const stage::StageObject& o);
// Why a press at the world point would not reach o (scrolled out of its list's view, under
// another collider); nothing when it would.
std::optional<std::string> unreachable_at(const stage::Stage& stage, const stage::StageObject& o, stage::Vec2 at);
// Whether the world point is inside what the camera shows.
bool on_screen(const stage::Stage& stage, stage::Vec2 at);
// The same at the shown centre of o's collider, also saying when o has no collider that is on.
std::optional<std::string> unpressable(const stage::Stage& stage, const stage::StageObject& o);

}  // namespace platform
