#include "stage/printable_text.h"

#include <cstdio>

namespace stage {
namespace {

std::string hex_escape(const char* format, unsigned value) {
    char out[8];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

// The length of the well-formed UTF-8 sequence that starts text, or 0 when it starts with a
// byte that begins none (a stray continuation byte, an overlong form, a surrogate, a cut-off end).
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
    else return 0;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

// One character (or one stray byte) as it may be shown.
std::string printable_character(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    if (character.size() == 2 && first == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0)
        return hex_escape("\\u%04x", static_cast<unsigned char>(character[1]));  // C1 controls, which terminals obey too
    if (character.size() > 1) return std::string(character);
    switch (first) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '"': return "\\\"";
        case '\\': return "\\\\";
        default: break;
    }
    if (first < 0x20 || first >= 0x7f) return hex_escape("\\x%02x", first);
    return std::string(character);
}

}  // namespace

std::string printable_text(std::string_view text, std::size_t max_characters) {
    std::string out;
    std::size_t shown = 0;
    while (!text.empty()) {
        if (shown == max_characters) return out + "\u2026";
        const std::size_t length = utf8_length(text);
        out += printable_character(text.substr(0, length == 0 ? 1 : length));
        text.remove_prefix(length == 0 ? 1 : length);
        ++shown;
    }
    return out;
}

}  // namespace stage
