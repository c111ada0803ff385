/*
 * Parses in one pass while a callback notes each object's keys, then reports the first fault in
 * the order NUL, syntax, repeated key.
 */
#include "stage/strict_json.h"

#include <set>
#include <vector>

#include "stage/printable_text.h"
#include "stage/regular_file.h"

namespace stage {

std::optional<nlohmann::json> parse_strict_json(std::string_view text, std::string& why) {
    using nlohmann::json;
    if (const auto nul = first_nul(text)) {
        why = nul_fault(*nul);
        return std::nullopt;
    }
    // The keys read so far in each object still open.
    std::vector<std::set<std::string>> open;
    std::optional<std::string> twice;
    const json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) open.emplace_back();
        if (event == json::parse_event_t::object_end && !open.empty()) open.pop_back();
        // Each open object has its own set, so {"a":{"a":1}} passes and {"a":1,"a":2} does not.
        // Only the first repeat is kept.
        if (event == json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
            !twice)
            twice = parsed.get<std::string>();
        // Keeps the value and reads on, so broken syntax later in the text still wins over a
        // repeat.
        return true;
    };
    json doc = json::parse(text.begin(), text.end(), check, false);
    if (doc.is_discarded()) {
        why = "is not valid JSON";
        return std::nullopt;
    }
    if (twice) {
        why = "gives \"" + printable_text(*twice) + "\" twice";
        return std::nullopt;
    }
    return doc;
}

}  // namespace stage
