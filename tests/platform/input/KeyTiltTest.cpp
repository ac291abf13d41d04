/*
 * Checks how held left and right keys turn into a tilt: a gentle start, a faster ramp, a limit,
 * and a quick return to level. The tests step a KeyTilt at 60 frames a second and compare its x
 * with values worked out from the default tuning, so most expectations follow a change of the
 * rates.
 */
#include "platform/input/KeyTilt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Hold(KeyTilt& tilt, bool left, bool right, float seconds)
{
    // Adding 0.5 rounds to the nearest frame. 0.1 s is six frames, but a product just under 6
    // would be cut to five without it.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame)
        tilt.Step(left, right, kFrame);
}

struct TiltCase {
    const char* name;
    bool left;
    bool right;
    float seconds;   // held from level
    float expected;  // g
};

class KeyTiltSteps : public testing::TestWithParam<TiltCase> {};

// A tap is a small tilt; a hold ramps faster after the gentle start and stops at the full tilt.
TEST_P(KeyTiltSteps, RampsTowardsTheHeldSide)
{
    const TiltCase& c = GetParam();
    KeyTilt tilt;
    Hold(tilt, c.left, c.right, c.seconds);
    EXPECT_NEAR(tilt.x, c.expected, 1e-3f);
}

const KeyTilt::Tuning kDefault;

// Left is negative. The half-second case splits into the gentle phase and 0.2 s of ramp, so it
// fits as long as gentleSeconds is 0.3.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTiltSteps,
    testing::Values(TiltCase{"ATenthOfASecondIsAGentleTilt", true, false, 0.1f, -0.1f * kDefault.gentleRate},
                    TiltCase{"HalfASecondRampsFaster", false, true, 0.5f,
                             kDefault.gentleSeconds * kDefault.gentleRate + 0.2f * kDefault.rampRate},
                    TiltCase{"HeldLongStopsAtFullTilt", true, false, 3.0f, -kDefault.maxTilt},
                    TiltCase{"BothHeldIsLevel", true, true, 1.0f, 0.0f},
                    TiltCase{"NoneHeldIsLevel", false, false, 1.0f, 0.0f}),
    [](const testing::TestParamInfo<TiltCase>& param) { return std::string(param.param.name); });

TEST(KeyTilt, ReleasedItComesBackToLevelQuicklyByItself)
{
    KeyTilt tilt;
    Hold(tilt, true, false, 3.0f);
    Hold(tilt, false, false, 0.1f);
    // From full left tilt, 0.1 s at centreRate moves x towards zero.
    EXPECT_NEAR(tilt.x, -kDefault.maxTilt + 0.1f * kDefault.centreRate, 1e-3f);
    // This is the time for the whole way back, of which 0.1 s is already done. The surplus frames
    // show that x stops at exactly 0.
    Hold(tilt, false, false, kDefault.maxTilt / kDefault.centreRate);
    EXPECT_EQ(tilt.x, 0.0f);
}

TEST(KeyTilt, TheOtherKeyFirstBringsItBackThroughLevelThenStartsGently)
{
    KeyTilt tilt;
    Hold(tilt, true, false, 3.0f);
    // Until level is reached the opposite key moves x at the centring rate, so this lasts just
    // long enough to get there.
    Hold(tilt, false, true, kDefault.maxTilt / kDefault.centreRate);
    EXPECT_NEAR(tilt.x, 0.0f, 1e-3f);
    Hold(tilt, false, true, 0.1f);
    EXPECT_GT(tilt.x, 0.0f);
    // At most the gentle rate: the time spent returning must not count towards the faster ramp.
    EXPECT_LE(tilt.x, 0.1f * kDefault.gentleRate + 1e-3f);
}

} // namespace
