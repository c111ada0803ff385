#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_services.h"

namespace sdl_testing {
namespace {

// The desktop as the window build's services see it, with what they asked of it kept.
struct FakeDesktop {
    bool browser_works = true;
    std::vector<std::string> opened;
    std::vector<std::string> messages;  // title, then message

    platform::sdl::SdlServices::Desktop seams() {
        return {[this](const std::string& address, std::string& error) {
                    if (!browser_works) {
                        error = "no browser";
                        return false;
                    }
                    opened.push_back(address);
                    return true;
                },
                [this](const std::string& title, const std::string& message, const std::string&) {
                    messages.push_back(title + ": " + message);
                    return true;
                }};
    }
    // One message holding `part` was shown; none when `part` is empty.
    void expect_one_message(const std::string& part) const {
        if (part.empty()) {
            EXPECT_TRUE(messages.empty()) << messages.front();
            return;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages.front().find(part), std::string::npos) << messages.front();
    }
};

TEST(WindowServices, ARefusedAddressIsLoggedNotOpened) {
    FakeDesktop desktop;
    platform::sdl::SdlServices services(desktop.seams());
    services.open_url("file:///etc/passwd");
    EXPECT_TRUE(services.opened.empty());
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_FALSE(services.recent_lines().empty());
    EXPECT_NE(services.recent_lines().back().find("not opening"), std::string::npos);
}

// A computer has no store review prompt: a rate that asks for one opens the game's store page,
// or, where none can show, says on screen that rating is done on the phone. Never nothing.
TEST(WindowServices, TheReviewPromptOpensTheStorePageOrSaysWhereRatingIsDone) {
    struct Case {
        const char* store_page;
        bool browser_works;
        const char* opens;    // empty: nothing opens
        const char* message;  // a part of the message shown; empty: none
        const char* why;
    };
    const Case cases[] = {
        {"https://store.example/details?id=com.example.sprinklekitchen", true,
         "https://store.example/details?id=com.example.sprinklekitchen", "", "the store page in the browser"},
        {"", true, "", "phone", "no store page named"},
        {"market://details?id=com.example.sprinklekitchen", true, "", "phone", "a page only a phone's store opens"},
        {"https://store.example/details?id=com.example.sprinklekitchen", false, "", "phone", "the browser cannot start"},
        {"https://store.example/a page", true, "", "phone", "a page no opener may take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FakeDesktop desktop;
        desktop.browser_works = c.browser_works;
        platform::sdl::SdlServices services(desktop.seams());
        services.set_store_page(c.store_page);
        services.request_review();
        EXPECT_EQ(services.reviews, 1);
        EXPECT_EQ(desktop.opened, std::string(c.opens).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens});
        desktop.expect_one_message(c.message);
    }
}

// The pause menu's rate and the cone's end menu open the store page themselves: an address the
// computer cannot open is said on screen too.
TEST(WindowServices, AnOutsideAddressThatCannotOpenHereIsSaidOnScreen) {
    struct Case {
        const char* address;
        bool browser_works;
        bool opens;
        const char* message;
        const char* why;
    };
    const Case cases[] = {
        {"https://store.example/details?id=x", true, true, "", "opens in the browser"},
        {"https://store.example/details?id=x", false, false, "could not be opened", "the browser cannot start"},
        {"market://details?id=x", true, false, "phone", "the phone's store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FakeDesktop desktop;
        desktop.browser_works = c.browser_works;
        platform::sdl::SdlServices services(desktop.seams());
        services.open_url(c.address);
        EXPECT_EQ(desktop.opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(services.opened.size(), c.opens ? 1u : 0u);
        desktop.expect_one_message(c.message);
    }
}

// With no message box to show (no display), the message is in the log.
TEST(WindowServices, AMessageWithNoBoxToShowItIsLogged) {
    platform::sdl::SdlServices services({[](const std::string&, std::string& error) {
                                             error = "none";
                                             return false;
                                         },
                                         [](const std::string&, const std::string&, const std::string&) { return false; }});
    services.request_review();
    ASSERT_FALSE(services.recent_lines().empty());
    EXPECT_NE(services.recent_lines().back().find("phone"), std::string::npos) << services.recent_lines().back();
}

}  // namespace
}  // namespace sdl_testing
