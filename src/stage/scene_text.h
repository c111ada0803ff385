#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace stage {

// A text of a scene file that a player or a parent reads: a plain text, or one marked for
// translation, {"translatable": "Let's make a cake!", "comment": "...", "context": "..."}. The
// template's extraction takes every marked text with its comment for the translators; the
// stage shows a marked text in the language the game speaks.
struct SceneText {
    std::string text;
    std::string context;  // empty: none
    bool translatable = false;
};

// The text a JSON value holds, or nothing with `problem` saying why (a marked text must give a
// non-empty text, and only texts for its context and comment).
std::optional<SceneText> scene_text(const nlohmann::json& value, std::string& problem);

}  // namespace stage
