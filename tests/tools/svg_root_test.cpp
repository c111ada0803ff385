/*
 * Pins down how a sprite's pivot is read from SVG text and how pixels are converted to straight
 * alpha. The pivot takes two steps, tested apart: root_attribute finds the raw attribute value on
 * the root element, and parse_pivot turns such a value into two numbers. Both report bad input as
 * std::invalid_argument, while an absent attribute is an ordinary empty result.
 */
#include "atlas/svg_root.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "atlas/svg_sprite.h"

namespace sprinkle::tools {
namespace {

TEST(RootAttribute, FindsThePivotPastWhatPrecedesTheRoot) {
    struct Case {
        const char* document;
        std::optional<std::string> pivot;
        const char* why;
    };
    // Several documents hold a decoy "data-pivot" in a comment, an entity declaration, a child
    // element or a longer attribute name, so a plain text search would return the wrong value.
    const Case cases[] = {
        {R"(<svg data-pivot="0.5 0"/>)", "0.5 0", "bare root"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a <svg data-pivot=\"9 9\"> in a comment -->\n"
         "<svg width=\"10\" data-pivot='0.1 0.2'>",
         "0.1 0.2", "byte order mark, declaration, comment, single quotes"},
        {"<!DOCTYPE svg [ <!ENTITY e \"<svg data-pivot='7 7'>\"> ]>\n<svg\n\tdata-pivot = \"1 1\" >",
         "1 1", "DOCTYPE with an internal subset, spaces around '='"},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" data-pivot="0&#x2E;5 &#48;">)", "0.5 0",
         "prefixed root, character references"},
        {R"(<svg title="a &quot;b&quot; &amp; c" width="3"><g data-pivot="1 1"/></svg>)", std::nullopt,
         "only the root's own attributes count"},
        {R"(<svg xdata-pivot="1 1" data-pivotx="1 1">)", std::nullopt, "names must match exactly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(root_attribute(c.document, "data-pivot"), c.pivot);
    }
}

TEST(RootAttribute, RejectsDocumentsWithoutAReadableRoot) {
    // In order: empty input, no '<' at all, an unclosed comment, an unclosed quote, a value
    // without quotes and an unknown entity.
    const char* cases[] = {
        "",
        "just text",
        "<!-- never closed",
        R"(<svg data-pivot="0.5 0.5)",
        R"(<svg data-pivot=0.5>)",
        R"(<svg data-pivot="&bogus;">)",
    };
    for (const char* document : cases) {
        SCOPED_TRACE(document);
        EXPECT_THROW(root_attribute(document, "data-pivot"), std::invalid_argument);
    }
}

TEST(Pivot, ParsesTwoFractions) {
    struct Case {
        const char* text;
        double x;
        double y;
    };
    // The last case shows that pivots outside 0 to 1 are accepted, so a pivot may lie outside its
    // sprite.
    const Case cases[] = {{"0.5 0.5", 0.5, 0.5}, {"0,1", 0.0, 1.0}, {"  0.25 ,\t0.75 ", 0.25, 0.75}, {"-0.5 1.5", -0.5, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Pivot pivot = parse_pivot(c.text);
        EXPECT_DOUBLE_EQ(pivot.x, c.x);
        EXPECT_DOUBLE_EQ(pivot.y, c.y);
    }
    // "nan" is here because number parsing accepts it, so it needs a check of its own; "0.5px 0"
    // fails at the 'p' after a valid first number.
    for (const char* bad : {"", "0.5", "0.5 0.5 0.5", "left bottom", "0.5 nan", "0.5px 0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse_pivot(bad), std::invalid_argument);
    }
}

TEST(Unpremultiply, GivesStraightColourFromCairoPixels) {
    struct Case {
        std::uint32_t argb;
        std::uint8_t rgba[4];
        const char* why;
    };
    // Input is 0xAARRGGBB and output is R, G, B, A. With alpha 3, the colours 1, 2 and 4 become 1
    // * 255 / 3 = 85, 170 and 340, and the last is clamped to 255. Alpha 0 must avoid that
    // division.
    const Case cases[] = {
        {0x80800000, {255, 0, 0, 128}, "half-transparent red"},
        {0xFF102030, {0x10, 0x20, 0x30, 255}, "opaque passes through"},
        {0x00000000, {0, 0, 0, 0}, "fully transparent is black"},
        {0x03010204, {85, 170, 255, 3}, "rounded, and clamped when premultiplied exceeds alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Filled with 9 so that a byte left unwritten shows up, above all in the case that expects
        // zeros.
        std::uint8_t out[4] = {9, 9, 9, 9};
        unpremultiply_argb32(c.argb, out);
        EXPECT_EQ(out[0], c.rgba[0]);
        EXPECT_EQ(out[1], c.rgba[1]);
        EXPECT_EQ(out[2], c.rgba[2]);
        EXPECT_EQ(out[3], c.rgba[3]);
    }
}

}  // namespace
}  // namespace sprinkle::tools
