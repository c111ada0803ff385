/*
 * Runs openable_address over a table of addresses and expects a yes only for a well-formed https
 * or market address.
 */
#include <gtest/gtest.h>

#include "stage/outside_address.h"

TEST(OutsideAddress, OnlyHttpsAndTheStoresOwnSchemeMayBeOpened) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // The scheme is compared case-sensitively and needs something after it. A port is optional,
    // but a colon with no digits behind it is refused, as are spaces and control characters.
    const Case cases[] = {
        {"https://store.example/dev?id=1&hl=en", true},
        {"https://social.example:8443/zany/about", true},
        {"https://social.example", true},
        {"market://details?id=com.example.app", true},
        {"http://store.example/", false},
        {"HTTPS://store.example/", false},
        {"https://", false},
        {"https://bad_host.example/", false},
        {"https://store.example/a b", false},
        {"https://store.example/\x1b[2J", false},
        {"https://store.example:/", false},
        {"https://-store.example/", false},
        {"market://", false},
        {"itms-apps://apps.example/kitchen", false},
        {"intent://scan/#Intent;end", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(stage::openable_address(c.address), c.allowed);
    }
    // The characters are all permitted ones, so the length of 2122 alone causes the refusal.
    EXPECT_FALSE(stage::openable_address("https://store.example/" + std::string(2100, 'a'))) << "too long";
}
