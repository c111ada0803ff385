/*
 * Checks how a viewport size in pixels turns into the half extents the camera shows, in world
 * units, and how points map between the two spaces. The extents must not fall below 2.8125 by 5; a
 * screen of another shape sees more on one axis, up to a half width of 12.
 */
#include <gtest/gtest.h>

#include "stage/camera.h"

using stage::Camera;
using stage::Vec2;

TEST(Camera, ShowsTheWholePlayAreaOnEveryScreenShape) {
    struct Case {
        int w, h;
        float half_w, half_h;
        const char* why;
    };
    const Case cases[] = {
        {1080, 1920, 2.8125f, 5.0f, "the design shape"},
        {540, 960, 2.8125f, 5.0f, "half size"},
        {1920, 1080, 8.8889f, 5.0f, "landscape sees more at the sides"},
        {1080, 2340, 2.8125f, 6.09375f, "a tall phone sees more above and below"},
        {2400, 1000, 12.0f, 5.0f, "exactly the widest view"},
        {5120, 1080, 12.0f, 5.0f, "wider than the widest view: bars at the sides"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Camera cam;
        cam.set_viewport(c.w, c.h);
        EXPECT_NEAR(cam.half_width(), c.half_w, 1e-3f);
        EXPECT_NEAR(cam.half_height(), c.half_h, 1e-3f);
        EXPECT_GE(cam.half_width(), 2.8125f - 1e-4f);
        EXPECT_GE(cam.half_height(), 5.0f - 1e-4f);
        // 12 to 5 is the widest shape, compared in whole numbers to stay exact: 2400 x 1000 gives
        // 12000 on both sides and so has no bars.
        EXPECT_EQ(cam.letterboxed(), c.w * 5 > c.h * 12);
    }
}

TEST(Camera, ScreenAndWorldRoundTrip) {
    Camera cam;
    cam.set_viewport(540, 960);
    const Vec2 centre = cam.screen_to_world({270, 480});
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    const Vec2 top_left = cam.screen_to_world({0, 0});
    EXPECT_NEAR(top_left.x, -2.8125f, 1e-4f);
    EXPECT_NEAR(top_left.y, 5.0f, 1e-4f);  // screen y runs down, world y up
    const Vec2 back = cam.world_to_screen(cam.screen_to_world({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
}
