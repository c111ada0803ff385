#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace stage {

// A JSON text read as the game's own small files must be: no NUL byte (the parser would stop at
// it and take the text before it) and no key given twice in one object (the parser would keep
// the last silently). Nothing when the text is not such a document; then `why` says what is
// wrong in a few words, any key from the text escaped and cut short. Never throws.
std::optional<nlohmann::json> parse_strict_json(std::string_view text, std::string& why);

}  // namespace stage
