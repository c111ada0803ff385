/*
 * Wraps values of a parsed JSON document in nodes that check type and range as they are read.
 * Stepping down with at(), items() or members() gives new nodes whose path is the parent's plus
 * one JSON pointer segment, so a failed check names the exact spot in its DescriptionError. A node
 * points at its value and does not copy it, so the document must outlive its nodes.
 */
#include "json_reader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sprinkle::tools {
namespace {

// JSON pointer escaping, so a key with '/' or '~' still gives an exact path.
std::string escape_key(std::string_view key) {
    // Works in one pass so the '~' of an escape is not escaped again: "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Stream formatting leaves out trailing zeros: 0.5 prints as "0.5", where std::to_string would
// give "0.500000".
std::string format_number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// An infinite bound means that side has no limit, so it is left out of the text.
std::string range_text(double min, double max) {
    if (std::isinf(min) && std::isinf(max)) {
        return "a number";
    }
    if (std::isinf(max)) {
        return "a number >= " + format_number(min);
    }
    if (std::isinf(min)) {
        return "a number <= " + format_number(max);
    }
    return "a number from " + format_number(min) + " to " + format_number(max);
}

}  // namespace

void JsonNode::expect_object(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) {
        fail("must be an object, not " + value_->dump());
    }
    for (const auto& [key, item] : value_->items()) {
        const bool known = key == "comment" || std::find(allowed.begin(), allowed.end(), key) != allowed.end();
        if (!known) {
            std::string list;
            for (const std::string_view name : allowed) {
                list += (list.empty() ? "" : ", ") + std::string(name);
            }
            // Thrown directly instead of through fail(), because the path must name the unknown
            // key and not the object around it.
            throw DescriptionError(path_ + "/" + escape_key(key), "unknown key (known here: " + list + ")");
        }
    }
}

// Also false when this is not an object, so at() then reports a missing key.
bool JsonNode::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

JsonNode JsonNode::at(std::string_view key) const {
    if (!has(key)) {
        fail("missing key \"" + std::string(key) + "\"");
    }
    return JsonNode(value_->at(std::string(key)), path_ + "/" + escape_key(key));
}

std::vector<JsonNode> JsonNode::items() const {
    if (!value_->is_array() || value_->empty()) {
        fail("must be a non-empty array");
    }
    std::vector<JsonNode> nodes;
    for (std::size_t i = 0; i < value_->size(); ++i) {
        nodes.emplace_back((*value_)[i], path_ + "/" + std::to_string(i));
    }
    return nodes;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    if (!value_->is_object()) {
        fail("must be an object");
    }
    std::vector<std::pair<std::string, JsonNode>> nodes;
    for (const auto& [key, item] : value_->items()) {
        if (key == "comment") {
            continue;
        }
        nodes.emplace_back(key, JsonNode(item, path_ + "/" + escape_key(key)));
    }
    return nodes;
}

double JsonNode::number(double min, double max) const {
    if (!value_->is_number()) {
        fail("must be " + range_text(min, max) + ", not " + value_->dump());
    }
    const double result = value_->get<double>();
    // With infinite bounds the two comparisons would let infinity through, and NaN passes them
    // with any bounds, hence the isfinite test.
    if (!std::isfinite(result) || result < min || result > max) {
        fail("must be " + range_text(min, max) + ", not " + value_->dump());
    }
    return result;
}

std::string JsonNode::string() const {
    if (!value_->is_string()) {
        fail("must be a string, not " + value_->dump());
    }
    return value_->get<std::string>();
}

double JsonNode::number(std::string_view key, double fallback, double min, double max) const {
    // Only a missing key gives the fallback, which is not range-checked. A key that is present
    // with null or another wrong type is an error.
    return has(key) ? at(key).number(min, max) : fallback;
}

// The index follows the order of `names`, so callers that cast it to an enum depend on that order.
// `list` is complete only when nothing matched, which is when the message needs it.
std::size_t JsonNode::choice(std::initializer_list<std::string_view> names) const {
    const std::string text = string();
    std::size_t index = 0;
    std::string list;
    for (const std::string_view name : names) {
        if (name == text) {
            return index;
        }
        list += (list.empty() ? "" : ", ") + std::string(name);
        ++index;
    }
    fail("unknown value \"" + text + "\" (one of: " + list + ")");
}

}  // namespace sprinkle::tools
