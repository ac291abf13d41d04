#include "platform/render/SdlInputSource.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct TiltCase {
    const char* name;
    bool left;
    bool right;
    float seconds;  // held from level
    float expected; // g
};

class KeyTiltSteps : public testing::TestWithParam<TiltCase> {};

TEST_P(KeyTiltSteps, MovesAtItsRateTowardsTheHeldSide)
{
    const TiltCase& c = GetParam();
    SdlInputSource::KeyTilt tilt;
    for (int frame = 0; frame < static_cast<int>(c.seconds * 60.0f + 0.5f); ++frame)
        tilt.Step(c.left, c.right, 1.0f / 60.0f);
    EXPECT_NEAR(tilt.x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, KeyTiltSteps,
    testing::Values(TiltCase{"LeftATenthOfASecond", true, false, 0.1f, -0.1f * SdlInputSource::kTiltRate},
                    TiltCase{"LeftAQuarterSecondIsFullTilt", true, false, 0.25f, -SdlInputSource::kTiltG},
                    TiltCase{"LeftHeldLongStaysAtFullTilt", true, false, 2.0f, -SdlInputSource::kTiltG},
                    TiltCase{"RightHeldLong", false, true, 2.0f, SdlInputSource::kTiltG},
                    TiltCase{"BothHeldIsLevel", true, true, 1.0f, 0.0f},
                    TiltCase{"NoneHeldIsLevel", false, false, 1.0f, 0.0f}),
    [](const testing::TestParamInfo<TiltCase>& param) { return std::string(param.param.name); });

TEST(KeyTilt, ReleasingComesBackToLevelAtTheSameRate)
{
    SdlInputSource::KeyTilt tilt;
    for (int frame = 0; frame < 60; ++frame)
        tilt.Step(true, false, 1.0f / 60.0f);
    tilt.Step(false, false, 0.1f);
    EXPECT_NEAR(tilt.x, -SdlInputSource::kTiltG + 0.1f * SdlInputSource::kTiltRate, 1e-4f);
    tilt.Step(false, false, 1.0f);
    EXPECT_EQ(tilt.x, 0.0f);
}

TEST(SdlInputSource, ReportsTheWindowAndALevelPhoneWithoutAccelerometer)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display";
    EngineHarness harness;
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    options.frameRateCap = 0;
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    if (!window)
        GTEST_SKIP() << "no window: " << error;
    RenderSystem& renderer = harness.engine().AddSubsystem(std::move(window));
    auto source = std::make_unique<SdlInputSource>(renderer);
    if (source->hasAccelerometer())
        GTEST_SKIP() << "this machine has an accelerometer";
    harness.engine().AddSubsystem(std::make_unique<InputSystem>(harness.engine().time(), std::move(source)));
    harness.RunFrames(3);
    const InputState& state = InputSystem::current()->state();
    EXPECT_EQ(state.screenWidth, renderer.width());
    EXPECT_EQ(state.screenHeight, renderer.height());
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));
}

} // namespace
