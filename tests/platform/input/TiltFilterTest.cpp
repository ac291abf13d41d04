/*
 * Tests the two stages of the tilt filter apart from each other. The dead-zone cases switch
 * smoothing off and call DeadZoned directly; the smoothing test sets the dead zone to 0 and feeds
 * a constant through Step.
 */
#include "platform/input/TiltFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DeadZoneCase {
    const char* name;
    float raw;
    float expected;
};

class TiltDeadZone : public testing::TestWithParam<DeadZoneCase> {};

// Level inside the dead zone; from its edge the value rises from 0 and still reaches the range.
TEST_P(TiltDeadZone, IsLevelInsideAndContinuousOutside)
{
    const TiltFilter filter{0.05f, 0.0f};
    EXPECT_NEAR(filter.DeadZoned(GetParam().raw), GetParam().expected, 1e-5f);
}

// Outside the zone the rest is stretched over the full range: 0.525 gives (0.525 - 0.05) / 0.95 =
// 0.5. The edge itself, -0.05, still counts as level, and -1.5 is cut to -1.
INSTANTIATE_TEST_SUITE_P(Values, TiltDeadZone,
                         testing::Values(DeadZoneCase{"Level", 0.0f, 0.0f}, DeadZoneCase{"InsideRight", 0.04f, 0.0f},
                                         DeadZoneCase{"InsideLeft", -0.05f, 0.0f},
                                         DeadZoneCase{"JustOutside", 0.06f, 0.01f / 0.95f},
                                         DeadZoneCase{"HalfwayLeft", -0.525f, -0.5f},
                                         DeadZoneCase{"Full", 1.0f, 1.0f}, DeadZoneCase{"BeyondIsFull", -1.5f, -1.0f}),
                         [](const testing::TestParamInfo<DeadZoneCase>& p) { return std::string(p.param.name); });

TEST(TiltFilter, SmoothsAStepWithoutOvershootAndSettlesOnIt)
{
    TiltFilter filter{0.0f, 0.06f};
    float previous = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float v = filter.Step(0.3f, 1.0f / 60.0f);
        // Compared with the frame before, so a dip fails as well as an overshoot.
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 0.3f);
        previous = v;
        // The fourth step, about 0.067 s in, must still be below 0.21.
        if (frame == 3) {
            EXPECT_LT(v, 0.3f * 0.7f) << "a step is not passed on at once";
        }
    }
    EXPECT_NEAR(previous, 0.3f, 1e-4f);
}

} // namespace
