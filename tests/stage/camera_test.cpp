/*
 * Pins the conversion between screen pixels and world units with numbers worked out by hand. A
 * viewport size in pixels goes in first, sometimes followed by a framed square, and the half
 * extents and the two point conversions are then read back. Without a frame, the world's origin
 * lies in the middle of the view. Results are floats, so they are compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "stage/camera.h"

using stage::Camera;
using stage::Vec2;

// Neither half extent goes below 2.8125 by 5, and the spare room goes to one axis: 1920x1080 gives
// 5 * 1920 / 1080 = 8.8889 across, 1080x2340 gives 2.8125 * 2340 / 1080 = 6.09375 up.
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
        // The whole-number form of w / h > 12 / 5 keeps the boundary exact: 2400x1000 compares
        // 12000 with 12000 and has no bars, 5120x1080 compares 25600 with 12960 and has them.
        EXPECT_EQ(cam.letterboxed(), c.w * 5 > c.h * 12);
    }
}

TEST(Camera, ScreenAndWorldRoundTrip) {
    Camera cam;
    // Here 960 pixels cover 10 world units, so one unit is 96 pixels and the left edge lies at
    // -270 / 96 = -2.8125.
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

// A camera framing one thing: the square asked for fills the viewport exactly, wherever it lies,
// however small; the play area's rule (all of it in view) does not hold for it.
TEST(Camera, AFramedCameraShowsExactlyItsSquare) {
    struct Case {
        Vec2 centre;
        float half;
        const char* why;
    };
    const Case cases[] = {
        {{0, -2.2f}, 2.5f, "a dish on the table"},
        {{-0.5f, 4.5f}, 1.0f, "near the top, smaller than the play area is wide"},
        {{3, 0}, 0.25f, "off to the side, tiny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Camera cam;
        cam.set_viewport(1024, 1024);
        // A half of 0.25 spreads half a unit over 1024 pixels, 2048 to the unit, which is why the
        // pixel checks below allow more error than the world ones.
        cam.frame(c.centre, c.half);
        EXPECT_NEAR(cam.half_height(), c.half, 1e-5f);
        EXPECT_NEAR(cam.half_width(), c.half, 1e-5f);
        EXPECT_FALSE(cam.letterboxed());
        const Vec2 top_left = cam.world_to_screen({c.centre.x - c.half, c.centre.y + c.half});
        const Vec2 bottom_right = cam.world_to_screen({c.centre.x + c.half, c.centre.y - c.half});
        EXPECT_NEAR(top_left.x, 0, 1e-2f);
        EXPECT_NEAR(top_left.y, 0, 1e-2f);
        EXPECT_NEAR(bottom_right.x, 1024, 1e-2f);
        EXPECT_NEAR(bottom_right.y, 1024, 1e-2f);
        const Vec2 middle = cam.screen_to_world({512, 512});
        EXPECT_NEAR(middle.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(middle.y, c.centre.y, 1e-4f);
    }
}
