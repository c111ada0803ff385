/*
 * Feeds printable_text plain, awkward and malformed strings and compares the output exactly. The
 * first table covers what is escaped and how, the second where a long text is cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "stage/printable_text.h"

TEST(PrintableText, ControlCharactersQuotesAndStrayBytesBecomeEscapes) {
    struct Case {
        // A std::string, because one case holds a zero byte; that case also passes its length, or
        // the text would end at the zero.
        std::string text;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        {"consented", "consented", "plain text is left alone"},
        {"", "", "empty"},
        {"a\nb\rc\td", "a\\nb\\rc\\td", "line breaks and tabs"},
        {"\x1b[2Jgone", "\\x1b[2Jgone", "a terminal escape"},
        {std::string("nul\0byte", 8), "nul\\x00byte", "a zero byte"},
        {"del\x7f", "del\\x7f", "delete"},
        {"say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/", "quotes and backslashes, so a quoted text cannot end early"},
        {"cr\xc3\xa8me gla\xc3\xa7\xc3\xa9" "e \xf0\x9f\x8d\xa6", "cr\xc3\xa8me gla\xc3\xa7\xc3\xa9" "e \xf0\x9f\x8d\xa6", "UTF-8 stays as it is"},
        {"csi\xc2\x9b" "31m", "csi\\u009b31m", "a C1 control, which terminals obey like ESC ["},
        {"\xc2\xa0", "\xc2\xa0", "the first character after the C1 controls"},
        {"\xff\xfe", "\\xff\\xfe", "bytes that start no UTF-8 character"},
        {"\x80", "\\x80", "a stray continuation byte"},
        {"\xc0\xaf", "\\xc0\\xaf", "an overlong slash"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "a surrogate"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "past the last code point"},
        {"cut \xe2\x82", "cut \\xe2\\x82", "a character cut off at the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(stage::printable_text(c.text), c.shown);
    }
}

TEST(PrintableText, ALongTextIsCutAfterItsLimitWithAnEllipsis) {
    struct Case {
        std::string text;
        // Counts characters of the input, not bytes or output characters. Three line breaks fill a
        // limit of 3 though they print as six characters, and two accented letters fill a limit of
        // 2 with four bytes. The ellipsis comes on top of the limit.
        std::size_t limit;
        std::string shown;
        const char* why;
    };
    const Case cases[] = {
        {std::string(60, 'a'), 60, std::string(60, 'a'), "exactly the limit is whole"},
        {std::string(61, 'a'), 60, std::string(60, 'a') + "\u2026", "one past the limit"},
        {std::string(100'000, 'a'), 60, std::string(60, 'a') + "\u2026", "a huge value"},
        {"\n\n\n\n", 3, "\\n\\n\\n\u2026", "an escape counts as the one character it stands for"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9\u2026", "never cut inside a character"},
        {"abc", 0, "\u2026", "no room at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(stage::printable_text(c.text, c.limit), c.shown);
    }
}
