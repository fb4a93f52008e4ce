/*
 * Checks the easing curves in two ways. The parameterised suite runs over whatever AllEases()
 * returns and tests what each curve must satisfy: its end points, clamping and a name that parses
 * back. The table tests then compare single values, overshoot and symmetry, picking curves by
 * parts of their names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

class EveryCurve : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryCurve, StartsAtZeroAndEndsAtOne) {
    Ease e = GetParam();
    EXPECT_NEAR(EaseCurve(e, 0.0f), 0.0f, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseCurve(e, 1.0f), 1.0f, 1e-5f) << EaseName(e);
}

TEST_P(EveryCurve, ClampsProgressOutsideTheUnitRange) {
    Ease e = GetParam();
    // Exact equality is meant: clamped progress has to give the very same value as the end point.
    EXPECT_EQ(EaseCurve(e, -0.5f), EaseCurve(e, 0.0f)) << EaseName(e);
    EXPECT_EQ(EaseCurve(e, 1.5f), EaseCurve(e, 1.0f)) << EaseName(e);
}

TEST_P(EveryCurve, NameRoundTrips) {
    Ease e = GetParam();
    auto parsed = EaseFromName(EaseName(e));
    ASSERT_TRUE(parsed.has_value()) << EaseName(e);
    EXPECT_EQ(*parsed, e);
}

// The curve's name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Ease, EveryCurve, ::testing::ValuesIn(AllEases()),
                         [](const ::testing::TestParamInfo<Ease>& curve) {
                             return std::string(EaseName(curve.param));
                         });

TEST(EaseTable, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // At 0.5 an Out value is one minus its In partner: InQuad gives 0.5 * 0.5 = 0.25, OutQuad
    // 0.75. InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseCurve(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTable, OvershootingCurvesLeaveTheUnitRangeOthersDoNot) {
    for (Ease e : AllEases()) {
        // Starting at the unit range means these move only when a sample leaves it.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 100; ++i) {
            float v = EaseCurve(e, i / 100.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        std::string name(EaseName(e));
        bool overshoots =
            name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        // Equality tests both directions: Back and Elastic curves must overshoot by more than
        // 0.001, and the others must not.
        EXPECT_EQ(overshoots, lo < -1e-3f || hi > 1 + 1e-3f) << name;
    }
}

// The in-out curves are symmetric about the middle.
TEST(EaseTable, InOutCurvesPassThroughTheMiddle) {
    int inOut = 0;
    for (Ease e : AllEases()) {
        if (EaseName(e).substr(0, 5) != "InOut") continue;
        ++inOut;
        EXPECT_NEAR(EaseCurve(e, 0.5f), 0.5f, 1e-4f) << EaseName(e);
    }
    // Keeps the loop from passing with nothing checked, and has to change when an in-out curve is
    // added or removed.
    EXPECT_EQ(inOut, 10);
}

TEST(EaseTable, UnknownNameIsNothing) {
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    // The right letters in the wrong case: the lookup is case-sensitive.
    EXPECT_FALSE(EaseFromName("outback").has_value());
}

}  // namespace
