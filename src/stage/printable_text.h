#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stage {

// A text read from a file, made safe to put in a log line or an error message: control
// characters and bytes that are not UTF-8 become escapes (\n, \x1b, \u009b), quotes and
// backslashes are escaped, and anything past max_characters characters is cut off with an
// ellipsis. A broken or hostile file can then neither repaint the player's terminal nor flood
// the log.
std::string printable_text(std::string_view text, std::size_t max_characters = 60);

}  // namespace stage
