#include "stage/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The browser build reads numbers (the command line, scenario scripts) through the compat
// reader; here it must agree with the desktop's own std::from_chars, value and stop alike.
TEST(StdCompat, FloatingFromCharsAgreesWithTheLibrary) {
    const char* cases[] = {"0", "1.5", "-2.25", ".5", "5.", "1e3", "1E-3", "-0", "12abc", "0x10", "-0x1p3",
                           "inf", "-nan", "nan", "1e999", "", "-", "+1", " 1", "abc", ".", "e5", "3.0e"};
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const std::string s = text;
        double ours = 7, theirs = 7;
        const auto a = stage::compat::floating_from_chars(s.data(), s.data() + s.size(), ours);
        const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(a.ec, b.ec);
        if (b.ec != std::errc::result_out_of_range) {
            EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data());
        }
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(ours));
        } else {
            EXPECT_EQ(ours, theirs);
        }
    }
}
