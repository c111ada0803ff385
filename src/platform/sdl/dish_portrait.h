#pragma once

#include <filesystem>
#include <string>

#include "platform/files/pictures.h"
#include "platform/sdl/font_file.h"
#include "stage/stage.h"

namespace platform::sdl {

// How a photo of one object is framed: the square around what it shows, with a margin, no
// bigger than the play area is high.
stage::Bounds portrait_frame(const stage::StageObject& subject);

// A square photo, `side` pixels across, of `subject` alone and whole (no bite cuts it) on the
// sprite `backdrop`, drawn by the software renderer (no display needed; SDL must be started).
// Throws std::runtime_error when it cannot be drawn.
RgbPicture draw_portrait(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                         int side, const FontFiles& font_files);

}  // namespace platform::sdl
