#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sprinkle::tools {

// The value of one attribute of the document's root element, read without a full XML parser
// (librsvg does not hand out unknown attributes such as data-pivot). Skips the XML
// declaration, comments, processing instructions and a DOCTYPE; decodes the five predefined
// entities and numeric character references. Nothing when the root has no such attribute.
// Throws std::invalid_argument when no well-formed root start tag is found.
std::optional<std::string> root_attribute(std::string_view document, std::string_view name);

struct Pivot {
    double x = 0.5;
    double y = 0.5;
};

// "PX PY" (whitespace and/or a comma between), fractions of the sprite size from the
// bottom-left corner. Throws std::invalid_argument saying what is wrong.
Pivot parse_pivot(std::string_view text);

}  // namespace sprinkle::tools
