#pragma once

#include <string_view>

namespace stage {

// Whether an address may be handed to the platform's opener: an https address with a plain host
// name, or the store's own market: scheme; nothing with spaces, control characters or
// backslashes, nothing longer than 2048 characters. Settings are checked with it when the game
// starts and every opener checks again before it opens.
bool openable_address(std::string_view address);

}  // namespace stage
