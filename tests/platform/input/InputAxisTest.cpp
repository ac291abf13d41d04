/*
 * Pins how key presses become a smoothed axis value and how a pad feeds the same axes. The
 * fixture's tests go the whole way: the driver holds or releases keys, frames run, and the static
 * Input calls are read. The pad tests skip the engine and call InputAxis::Update on a hand-filled
 * InputState. In both, the value depends on the frames that went before, so the counts between
 * reads are part of each check.
 */
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

namespace {

class InputAxisTest : public ::testing::Test {
protected:
    EngineHarness harness;
    InputDriver driver{harness};
};

} // namespace

TEST_F(InputAxisTest, HeldKeyReachesOneAfterTwentyFramesAtSixtyFps)
{
    harness.RunFrames(1);  // the first frame has no elapsed time
    driver.Hold(KeyCode::RightArrow);
    // Full value in twenty frames means 0.05 a frame, so nineteen give 0.95. The raw reading skips
    // the ramp and is 1 already.
    harness.RunFrames(19);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.95f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    harness.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // More frames with the key down must not carry the value past 1.
    harness.RunFrames(5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Gravity brings it back at the same rate.
    driver.Release(KeyCode::RightArrow);
    // Ten frames at 0.05 take it from 1 to 0.5, and the next ten to exactly 0 without going below.
    harness.RunFrames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    harness.RunFrames(10);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputAxisTest, ReversalSnapsToZeroThenRisesTheOtherWay)
{
    harness.RunFrames(1);
    driver.Hold(KeyCode::UpArrow);
    harness.RunFrames(10);
    ASSERT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);

    driver.Release(KeyCode::UpArrow);
    // S drives the same axis as the arrow keys. Both changes are made before the next frame, so
    // the axis sees a direct reversal.
    driver.Hold(KeyCode::S);
    harness.RunFrames(1);
    // From +0.5 to 0 at once, then one step of 0.05 downwards in the same frame.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.05f, 1e-5f);
    // Nineteen more steps of 0.05 on top of -0.05 reach -1.
    harness.RunFrames(19);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

TEST_F(InputAxisTest, BothDirectionsHeldReadZero)
{
    harness.RunFrames(1);
    driver.Hold(KeyCode::LeftArrow);
    // The two keys come from different pairs, arrows and letters, yet cancel because they feed one
    // axis.
    driver.Hold(KeyCode::D);
    harness.RunFrames(5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputAxisTest, SmoothingRunsOnRealTimeWhileTheGameIsPaused)
{
    harness.RunFrames(1);
    Time::SetTimeScale(0.0f);
    driver.Hold(KeyCode::RightArrow);
    // Scaled time stands still here, so reaching 1 in twenty frames takes unscaled time.
    harness.RunFrames(20);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputAxisTest, UnknownAxisReadsZeroAndLogsOnce)
{
    // Empties the log so that the count below covers the two reads in this test and nothing
    // earlier.
    LogCapture::Clear();
    EXPECT_EQ(Input::GetAxis("Mouse Wheel Of Fortune"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Wheel Of Fortune"), 0.0f);
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Input Axis Mouse Wheel Of Fortune is not setup."), 1);
}

namespace {

struct PadAxisCase {
    const char* name;
    float rightTrigger;
    float leftTrigger;
    bool upHeld;
    float expected;
};

class PadOnVertical : public testing::TestWithParam<PadAxisCase> {};

// The pad's triggers drive the same axis as the keys: right throttles, left brakes; a held key wins.
TEST_P(PadOnVertical, TriggersReadAsTheyAreWhileNoKeyMovesTheAxis)
{
    const PadAxisCase& c = GetParam();
    InputState state;
    state.padAxes[static_cast<std::size_t>(PadAxis::RightTrigger)] = c.rightTrigger;
    state.padAxes[static_cast<std::size_t>(PadAxis::LeftTrigger)] = c.leftTrigger;
    state.SetKey(KeyCode::UpArrow, c.upHeld);
    InputAxis axis = InputAxis::Vertical();
    // One second is well over the twenty frames a key needs, so the held-key case has settled at
    // full value when it is read.
    for (int frame = 0; frame < 60; ++frame)
        axis.Update(state, 1.0f / 60.0f);
    EXPECT_NEAR(axis.value(), c.expected, 1e-4f);
}

// Right minus left gives the pad's value: 0.7 - 0.7 is 0, and a full left trigger is -1. In the
// last case that same -1 is present, but the held key takes the axis to +1.
INSTANTIATE_TEST_SUITE_P(Triggers, PadOnVertical,
                         testing::Values(PadAxisCase{"RightHalfway", 0.5f, 0.0f, false, 0.5f},
                                         PadAxisCase{"LeftFull", 0.0f, 1.0f, false, -1.0f},
                                         PadAxisCase{"BothCancel", 0.7f, 0.7f, false, 0.0f},
                                         PadAxisCase{"KeyWins", 0.0f, 1.0f, true, 1.0f}),
                         [](const testing::TestParamInfo<PadAxisCase>& p) { return std::string(p.param.name); });

TEST(PadOnHorizontal, TheLeftStickSteersTheHorizontalAxis)
{
    InputState state;
    state.padAxes[static_cast<std::size_t>(PadAxis::LeftStickX)] = -0.4f;
    InputAxis axis = InputAxis::Horizontal();
    // A single update already gives -0.4. The key ramp would have moved by 0.05 at most, so the
    // stick is not smoothed.
    axis.Update(state, 1.0f / 60.0f);
    EXPECT_NEAR(axis.value(), -0.4f, 1e-5f);
}

} // namespace
