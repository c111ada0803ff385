#pragma once

#include <optional>
#include <string>

#include "stage/math.h"

namespace stage {

class Stage;
class StageObject;

// Where a player's finger can reach an object: its collider as it is shown, slid with the
// content of any scroll view it is in.
Bounds shown_collider(const StageObject& o);
Vec2 shown_centre(const StageObject& o);
// Why a press at the world point would not reach o (scrolled out of its list's view, under
// another collider); nothing when it would.
std::optional<std::string> unreachable_at(const Stage& stage, const StageObject& o, Vec2 at);
// Whether the world point is inside what the camera shows.
bool on_screen(const Stage& stage, Vec2 at);
// The same at the shown centre of o's collider, also saying when o has no collider that is on.
std::optional<std::string> unpressable(const Stage& stage, const StageObject& o);

}  // namespace stage
