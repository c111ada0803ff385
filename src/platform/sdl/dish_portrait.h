#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/pictures.h"
#include "platform/sdl/font_file.h"
#include "stage/stage.h"

namespace platform::sdl {

// How a photo of one object is framed: the square around what it shows, with a margin, no
// bigger than the play area is high.
stage::Bounds portrait_frame(const stage::StageObject& subject);
// The camera of a photo `side` pixels across that shows `frame`.
stage::Camera portrait_camera(const stage::Bounds& frame, int side);

// A square photo, `side` pixels across, of `subject` alone and whole (no bite cuts it) on the
// sprite `backdrop`, drawn by the software renderer (no display needed; SDL must be started).
// Throws std::runtime_error when it cannot be drawn.
// Where a window shows the stage, the window draws it instead, from the pages it holds: a photo
// then decodes no page again beside them.
RgbPicture draw_portrait(const stage::Stage& stage, const stage::StageObject& subject, const std::string& backdrop,
                         int side, const FontFiles& font_files);

// A window lends its renderer to draw_portrait for as long as it lives (an empty one: none). It
// says nothing for a stage not its own.
using PortraitPainter = std::function<std::optional<RgbPicture>(const stage::Stage&, const stage::StageObject& subject,
                                                                const std::string& backdrop, int side)>;
void lend_portrait_painter(PortraitPainter painter);

}  // namespace platform::sdl
