/*
 * Checks the easing curves numerically, without an engine or a clock. A table of curve, progress
 * and expected value feeds one parameterized test that compares Easing::Evaluate with results
 * worked out apart from it. Two plain tests cover what the table leaves out: the end points of the
 * curves, and progress outside 0 to 1.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct EaseCase {
    EaseType ease;
    float t;
    float expected;  // from the published closed forms, worked out by hand
};

// gtest finds this by argument-dependent lookup when it prints a failing parameter, so it must
// stay in the same namespace as EaseCase. The curve shows as its enum number.
std::ostream& operator<<(std::ostream& os, const EaseCase& c)
{
    return os << "ease " << static_cast<int>(c.ease) << " at t=" << c.t;
}

const std::vector<EaseCase> kCases = {
    {EaseType::Linear, 0.5f, 0.5f},
    {EaseType::InQuad, 0.5f, 0.25f},        // t^2
    {EaseType::OutQuad, 0.5f, 0.75f},       // -t(t-2)
    {EaseType::InOutQuad, 0.25f, 0.125f},   // 2t^2
    {EaseType::InOutQuad, 0.5f, 0.5f},
    {EaseType::InCubic, 0.5f, 0.125f},      // t^3
    {EaseType::OutCubic, 0.5f, 0.875f},     // (t-1)^3 + 1
    {EaseType::InOutCubic, 0.25f, 0.0625f}, // 4t^3
    {EaseType::InQuart, 0.5f, 0.0625f},     // t^4
    {EaseType::OutQuart, 0.5f, 0.9375f},    // 1 - (t-1)^4
    {EaseType::InOutQuart, 0.25f, 0.03125f},
    {EaseType::InQuint, 0.5f, 0.03125f},    // t^5
    {EaseType::OutQuint, 0.5f, 0.96875f},
    {EaseType::InOutQuint, 0.25f, 0.015625f},
    {EaseType::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi/4)
    {EaseType::OutSine, 0.5f, 0.70710678f}, // sin(pi/4)
    {EaseType::InOutSine, 0.25f, 0.14644661f},
    {EaseType::InExpo, 0.5f, 0.03125f},     // 2^(10(t-1))
    {EaseType::InExpo, 0.25f, 0.0055242717f},
    {EaseType::OutExpo, 0.5f, 0.96875f},    // 1 - 2^(-10t)
    {EaseType::OutExpo, 0.25f, 0.8232233f},
    {EaseType::InOutExpo, 0.25f, 0.015625f},
    {EaseType::InOutExpo, 0.5f, 0.5f},
    {EaseType::InCirc, 0.5f, 0.1339746f},   // 1 - sqrt(1 - t^2)
    {EaseType::OutCirc, 0.5f, 0.8660254f},  // sqrt(1 - (t-1)^2)
    {EaseType::InOutCirc, 0.25f, 0.0669873f},
    {EaseType::InBack, 0.5f, -0.0876975f},  // t^2((s+1)t - s), s = 1.70158
    {EaseType::OutBack, 0.5f, 1.0876975f},
    {EaseType::OutBack, 0.25f, 0.8174097f},
    {EaseType::InOutBack, 0.25f, -0.0996818f},  // s = 1.70158 * 1.525
    {EaseType::InOutBack, 0.5f, 0.5f},
    {EaseType::InElastic, 0.5f, -0.015625f},    // -(2^(10(t-1)) sin((t-1-p/4) 2pi/p)), p = 0.3
    {EaseType::InElastic, 0.25f, -0.0055242717f},
    {EaseType::OutElastic, 0.5f, 1.015625f},
    {EaseType::OutElastic, 0.25f, 0.9116117f},
    {EaseType::InOutElastic, 0.25f, 0.0119694f},  // p = 0.45
    {EaseType::InOutElastic, 0.5f, 0.5f},
    {EaseType::OutBounce, 0.2f, 0.3025f},       // 7.5625 t^2
    {EaseType::OutBounce, 0.5f, 0.765625f},
    {EaseType::OutBounce, 0.8f, 0.94f},
    {EaseType::OutBounce, 0.95f, 0.98453125f},
    {EaseType::InBounce, 0.5f, 0.234375f},      // 1 - outBounce(1 - t)
    {EaseType::InOutBounce, 0.25f, 0.1171875f},
    {EaseType::InOutBounce, 0.5f, 0.5f},
};

class EasingCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingCurve, MatchesPennerFormula)
{
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f);
}

// Without this the TEST_P body would never run. gtest names each case by its row index, so
// inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Penner, EasingCurve, ::testing::ValuesIn(kCases));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Walks the enum by number, so a curve placed after InOutBounce would be missed.
    for (int e = static_cast<int>(EaseType::Linear); e <= static_cast<int>(EaseType::InOutBounce); ++e) {
        const auto ease = static_cast<EaseType>(e);
        // The bare InExpo formula gives 2^-10, about 0.001, at t = 0, which this tolerance
        // rejects, so the end points must come out exact.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << "ease " << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << "ease " << e;
    }
}

TEST(Easing, ProgressOutsideZeroToOneIsClamped)
{
    // Unclamped, the 2^(-10t) factor would reach 2^30 here.
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::OutElastic, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::OutElastic, 7.0f), 1.0f);
}

} // namespace
