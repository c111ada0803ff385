/*
 * Reads one attribute from the root element of an XML document, and a pivot from an attribute's
 * text, without building a document tree. root_attribute moves a Cursor over the prolog, then
 * walks the attributes of the first start tag until it meets the wanted name or the tag ends.
 * Nothing after that point is looked at, so errors later in the document go unnoticed. Malformed
 * input throws std::invalid_argument, while a missing attribute gives an empty optional.
 */
#include "svg_root.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace sprinkle::tools {
namespace {

// The four characters XML treats as white space, independent of the locale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A forward-only reading position in a text it does not own. The views it returns point into that
// text, so the document must outlive them. pos_ stays at or below the text's size, which
// starts_with relies on because substr throws beyond it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool at_end() const { return pos_ >= text_.size(); }
    // Returning '\0' at the end lets callers compare with an expected character without testing
    // for the end first.
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    bool starts_with(std::string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }
    void advance(std::size_t count) { pos_ = std::min(text_.size(), pos_ + count); }

    void skip_spaces() {
        while (!at_end() && is_space(text_[pos_])) {
            ++pos_;
        }
    }

    // Moves past the next occurrence of `end`; false when there is none.
    bool skip_past(std::string_view end) {
        const std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) {
            return false;
        }
        pos_ = found + end.size();
        return true;
    }

    // Stops at white space as well as at the given characters, and returns an empty view if it is
    // already standing on one of them; callers use that to detect a missing name.
    std::string_view take_while_not(std::string_view stops) {
        const std::size_t start = pos_;
        while (!at_end() && !is_space(text_[pos_]) && stops.find(text_[pos_]) == std::string_view::npos) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    // A DOCTYPE may carry an internal subset in brackets, with quoted strings inside.
    bool skip_doctype() {
        // Ends at the first '>' outside quotes and brackets. In <!DOCTYPE svg [ <!ENTITY e "<a>">
        // ]> the first '>' is quoted, the second is at depth 1, and the third ends the DOCTYPE.
        int depth = 0;
        char quote = '\0';
        for (; !at_end(); ++pos_) {
            const char c = text_[pos_];
            if (quote != '\0') {
                // Only the same kind of quote closes a string, so an apostrophe inside double
                // quotes has no effect.
                quote = c == quote ? '\0' : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    // Returns the text between the quotes undecoded and leaves the cursor behind the closing
    // quote.
    std::string_view take_quoted() {
        const char quote = peek();
        if (quote != '"' && quote != '\'') {
            throw std::invalid_argument("root element: attribute value is not quoted");
        }
        ++pos_;
        const std::size_t end = text_.find(quote, pos_);
        if (end == std::string_view::npos) {
            throw std::invalid_argument("root element: unterminated attribute value");
        }
        const std::string_view value = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Writes 1 to 4 bytes depending on the size of the code point, which the caller has limited to
// 0x10FFFF. For example 0x20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string decode_entities(std::string_view raw) {
    struct Named {
        std::string_view entity;
        char value;
    };
    static constexpr Named named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // One pass over the input, with the output not scanned again: "&amp;lt;" becomes the text
    // "&lt;", not "<".
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        const std::size_t semicolon = raw.find(';', i);
        if (semicolon == std::string_view::npos) {
            throw std::invalid_argument("root element: '&' without ';' in an attribute value");
        }
        const std::string_view entity = raw.substr(i, semicolon - i + 1);
        bool decoded = false;
        for (const Named& n : named) {
            if (entity == n.entity) {
                out += n.value;
                decoded = true;
            }
        }
        // Longer than 3 characters means there is something between "&#" and ';'. A lone "&#;"
        // falls through to the unknown entity error.
        if (!decoded && entity.size() > 3 && entity[1] == '#') {
            const bool hex = entity[2] == 'x' || entity[2] == 'X';
            // Cuts off the prefix and the ';': "&#x2E;" leaves "2E", read as base 16, and "&#48;"
            // leaves "48", read as base 10.
            const std::string_view digits = entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3));
            unsigned long code = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The whole digit text must be used up, so "&#12z;" is rejected, as are an empty
            // number and one beyond the Unicode range.
            if (error == std::errc{} && end == digits.data() + digits.size() && code <= 0x10FFFF) {
                append_utf8(out, code);
                decoded = true;
            }
        }
        if (!decoded) {
            throw std::invalid_argument("root element: unknown entity " + std::string(entity));
        }
        i = semicolon + 1;
    }
    return out;
}

// Leaves the cursor at the '<' of the root element.
void skip_prolog(Cursor& cursor) {
    // A byte order mark is accepted at the very start of the document and nowhere else.
    if (cursor.starts_with("\xEF\xBB\xBF")) {
        cursor.advance(3);
    }
    for (;;) {
        cursor.skip_spaces();
        bool closed = true;
        if (cursor.starts_with("<?")) {
            closed = cursor.skip_past("?>");
        } else if (cursor.starts_with("<!--")) {
            // Must come before the "<!" test, which matches comments too; skip_doctype would take
            // an apostrophe in a comment for an opening quote.
            closed = cursor.skip_past("-->");
        } else if (cursor.starts_with("<!")) {
            closed = cursor.skip_doctype();
        } else if (cursor.peek() == '<') {
            return;
        } else {
            // Also reached at the end of the input, where peek gives '\0', so an empty document
            // ends here.
            throw std::invalid_argument("no root element found");
        }
        if (!closed) {
            throw std::invalid_argument("document ends inside its prolog");
        }
    }
}

}  // namespace

std::optional<std::string> root_attribute(std::string_view document, std::string_view name) {
    Cursor cursor(document);
    skip_prolog(cursor);
    cursor.advance(1);
    // The element's name is skipped without being compared, so "svg" and "svg:svg" both work, as
    // would another root element.
    if (cursor.take_while_not("/>").empty()) {
        throw std::invalid_argument("root element has no name");
    }
    for (;;) {
        cursor.skip_spaces();
        if (cursor.at_end()) {
            throw std::invalid_argument("document ends inside the root element's start tag");
        }
        // Reaching the end of the start tag means the attribute is absent; child elements are not
        // searched.
        if (cursor.peek() == '>' || cursor.starts_with("/>")) {
            return std::nullopt;
        }
        const std::string_view attribute = cursor.take_while_not("=/>");
        cursor.skip_spaces();
        // An empty name comes from a stray '=' or '/'; a name without '=' is an attribute with no
        // value, which XML does not allow.
        if (attribute.empty() || cursor.peek() != '=') {
            throw std::invalid_argument("root element: malformed attribute near '" + std::string(attribute) + "'");
        }
        cursor.advance(1);
        cursor.skip_spaces();
        const std::string_view value = cursor.take_quoted();
        // The full name is compared, prefix included. Only the wanted value is decoded, so an
        // unknown entity in an attribute before it does no harm.
        if (attribute == name) {
            return decode_entities(value);
        }
    }
}

Pivot parse_pivot(std::string_view text) {
    std::vector<double> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        // Spaces and commas are skipped in any number and mixture, so "0,1" and "  0.25 ,  0.75 "
        // both give two numbers.
        if (is_space(text[i]) || text[i] == ',') {
            ++i;
            continue;
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        // from_chars accepts "nan" and "inf", so they have to be turned away separately.
        if (error != std::errc{} || !std::isfinite(value)) {
            throw std::invalid_argument("data-pivot \"" + std::string(text) + "\" is not two numbers");
        }
        numbers.push_back(value);
        // Continues where the number stopped. In "0.5px 0" that is the 'p', which fails as a
        // number on the next round.
        i = static_cast<std::size_t>(end - text.data());
    }
    // Catches empty text as well as one number or three. The values themselves are not limited to
    // 0 to 1.
    if (numbers.size() != 2) {
        throw std::invalid_argument("data-pivot \"" + std::string(text) + "\" must be two numbers \"PX PY\"");
    }
    return Pivot{numbers[0], numbers[1]};
}

}  // namespace sprinkle::tools
