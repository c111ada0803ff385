/*
 * Turns one JSON value of a scene file into a text and its translation mark, handing back nothing
 * and the first fault found in `problem` when the value has neither accepted form.
 */
#include "stage/scene_text.h"

namespace stage {

std::optional<SceneText> scene_text(const nlohmann::json& value, std::string& problem) {
    if (value.is_string()) return SceneText{value.get<std::string>(), {}, false};
    if (!value.is_object() || !value.contains("translatable")) {
        problem = "must be a text, or a text marked {\"translatable\": TEXT}";
        return std::nullopt;
    }
    SceneText out;
    out.translatable = true;
    // Every key is checked before any is read, so the string reads below cannot meet another type,
    // and a misspelt key is refused instead of dropped.
    for (const auto& [key, v] : value.items()) {
        if (key != "translatable" && key != "context" && key != "comment" && key != "$comment") {
            problem = "a translatable text has no \"" + key + "\" (it takes translatable, context and comment)";
            return std::nullopt;
        }
        if (!v.is_string()) {
            problem = "the translatable text's " + key + " must be a text";
            return std::nullopt;
        }
    }
    out.text = value.at("translatable").get<std::string>();
    if (out.text.empty()) {
        problem = "a translatable text must not be empty: there is nothing to translate";
        return std::nullopt;
    }
    // The comment is checked above but not carried into the result.
    if (value.contains("context")) out.context = value.at("context").get<std::string>();
    return out;
}

}  // namespace stage
