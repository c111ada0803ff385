#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_runtime.h"

// The storyboard draws its pictures with a runtime of its own beside the bot's window: the one
// that goes first leaves SDL, its window and its font reader to the other, and the last stops it.
TEST(SdlRuntime, TheFirstToGoLeavesSdlToTheOtherAndTheLastStopsIt) {
    {
        platform::sdl::SdlRuntime window_side(true);
        platform::sdl::WindowPtr window(SDL_CreateWindow("runtime", 0, 0, 18, 32, SDL_WINDOW_HIDDEN));
        ASSERT_TRUE(window) << SDL_GetError();
        const Uint64 started = SDL_GetTicks64();
        { platform::sdl::SdlRuntime pictures(false); }
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's video is still up";
        EXPECT_NE(TTF_WasInit(), 0) << "the font reader is still up";
        EXPECT_GE(SDL_GetTicks64(), started) << "the clock did not start again";
        EXPECT_NE(SDL_GetWindowID(window.get()), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(TTF_WasInit(), 0);
}
