#include <gtest/gtest.h>

#include "platform/sdl/sdl_services.h"

namespace sdl_testing {
namespace {

TEST(WindowServices, OnlyWebAndStoreAddressesGoToTheBrowser) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},  {"http://example.com", true},
        {"market://details?id=kitchen", true},   {"itms-apps://apps.example/kitchen", true},
        {"file:///etc/passwd", false},            {"javascript:alert(1)", false},
        {"https://", false},                      {"", false},
        {"-https://example.com", false},          {"HTTPS://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(platform::sdl::allowed_address(c.address), c.allowed);
    }
}

TEST(WindowServices, ARefusedAddressIsLoggedNotOpened) {
    platform::sdl::SdlServices services;
    services.open_url("file:///etc/passwd");
    EXPECT_TRUE(services.opened.empty());
    ASSERT_FALSE(services.recent_lines().empty());
    EXPECT_NE(services.recent_lines().back().find("not opening"), std::string::npos);
}

TEST(WindowServices, TheReviewPromptIsLoggedAndCounted) {
    platform::sdl::SdlServices services;
    services.request_review();
    services.request_review();
    EXPECT_EQ(services.reviews, 2);
    EXPECT_EQ(services.recent_lines().back(), "review prompt");
}

}  // namespace
}  // namespace sdl_testing
