/*
 * Checks the easing function at known values inside the curves, at both ends and for input outside
 * 0 to 1, then the lookup from a name to a curve. Results are compared with a tolerance since they
 * are computed in float.
 */
#include <gtest/gtest.h>

#include "stage/ease.h"

using stage::Ease;

// Reference values of the standard curves (Penner's equations).
TEST(Ease, MatchesTheStandardCurves) {
    struct Case {
        Ease e;
        float t, want;
        const char* name;
    };
    // OutExpo is 1 - 2^(-10t), so t = 0.1 gives 1 - 1/2 = 0.5. An In curve mirrors its Out curve
    // as 1 - Out(1 - t): InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f, "linear"},
        {Ease::OutQuad, 0.5f, 0.75f, "OutQuad"},
        {Ease::InQuad, 0.5f, 0.25f, "InQuad"},
        {Ease::InOutQuad, 0.25f, 0.125f, "InOutQuad"},
        {Ease::OutCubic, 0.5f, 0.875f, "OutCubic"},
        {Ease::OutSine, 0.5f, 0.70710678f, "OutSine"},
        {Ease::InOutSine, 0.5f, 0.5f, "InOutSine"},
        {Ease::OutExpo, 0.5f, 0.96875f, "OutExpo"},
        {Ease::OutExpo, 0.1f, 0.5f, "OutExpo early"},
        {Ease::InExpo, 0.5f, 0.03125f, "InExpo"},
        {Ease::OutBack, 0.5f, 1.0876975f, "OutBack overshoots"},
        {Ease::InBack, 0.5f, -0.0876975f, "InBack undershoots"},
        {Ease::OutBounce, 0.5f, 0.765625f, "OutBounce"},
        {Ease::OutBounce, 0.9f, 0.988125f, "OutBounce last hop"},
        {Ease::InBounce, 0.5f, 0.234375f, "InBounce"},
        {Ease::OutElastic, 0.5f, 1.015625f, "OutElastic"},
        {Ease::OutElastic, 0.1f, 1.25f, "OutElastic first swing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(stage::ease(c.e, c.t), c.want, 1e-4f);
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Walks the enum by number, so it covers the curves up to InOutBounce; one added after that
    // needs the bound moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(stage::ease(e, 0), 0, 1e-6f);
        EXPECT_NEAR(stage::ease(e, 1), 1, 1e-6f);
        EXPECT_NEAR(stage::ease(e, -3), 0, 1e-6f);
        EXPECT_NEAR(stage::ease(e, 7), 1, 1e-6f);
    }
}

TEST(Ease, NamesAsScenesWriteThem) {
    EXPECT_EQ(stage::ease_from_name("easeOutExpo"), Ease::OutExpo);
    EXPECT_EQ(stage::ease_from_name("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(stage::ease_from_name("linear"), Ease::Linear);
    EXPECT_EQ(stage::ease_from_name("easeOutElastic"), Ease::OutElastic);
    // An unknown name gives nullopt and not a default curve.
    EXPECT_EQ(stage::ease_from_name("outwobble"), std::nullopt);
}
