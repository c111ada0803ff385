/*
 * Calls SdlServices directly and reads back its log lines, opened addresses and review count, with
 * no game or window involved.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_services.h"

namespace sdl_testing {
namespace {

TEST(WindowServices, ARefusedAddressIsLoggedNotOpened) {
    platform::sdl::SdlServices services;
    services.open_url("file:///etc/passwd");
    EXPECT_TRUE(services.opened.empty());
    // The next check takes the last line, so the test stops here if nothing was logged.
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
