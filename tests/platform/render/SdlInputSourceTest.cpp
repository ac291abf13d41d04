/*
 * Runs the SDL input source behind an InputSystem on a small real window for three frames, then
 * checks that the published state carries the renderer's size and an acceleration of (0, 0, -1);
 * without a display or window, or with a real accelerometer, it skips instead of failing.
 */
#include "platform/window/SdlInputSource.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/window/RenderSystem.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(SdlInputSource, ReportsTheWindowAndALevelPhoneWithoutAccelerometer)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    EngineHarness harness;
    WindowOptions options = TestWindowOptions(320, 200);
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    if (!window)
        GTEST_SKIP() << "no window: " << error;
    RenderSystem& renderer = harness.engine().AddSubsystem(std::move(window));
    auto source = std::make_unique<SdlInputSource>(renderer);
    // Asked before the source is moved into the InputSystem below; a real sensor would report the
    // machine's own tilt, and the exact comparison at the end could not hold.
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
