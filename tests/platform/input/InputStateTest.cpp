/*
 * Tests the frame-by-frame input state, both directly on InputState and through the engine as game
 * code sees it. In the direct tests EndFrame marks the frame's end and clears what lasts one
 * frame. In the fixture a recorder component reads the first touch in Update and writes into a log
 * owned by the fixture, while the driver plays gestures and runs the frames. The log then shows a
 * gesture as a sequence that can be compared whole.
 */
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What one finger did, frame by frame, as game code reads it in Update.
struct FingerLog {
    // The four lists grow together, so one index stands for the same frame in each of them.
    std::vector<TouchPhase> phases;
    std::vector<Vector2> positions;
    std::vector<Vector2> deltas;
    std::vector<bool> mouseHeld;
};

class TouchRecorder : public Component {
public:
    // Has to be set before a frame with a touch runs, as Update uses it unchecked.
    FingerLog* log = nullptr;
    void Update() override
    {
        // Frames without a finger leave no entry, so the log starts at Began and ends with the
        // touch's last frame.
        if (Input::touchCount() == 0)
            return;
        const Touch t = Input::GetTouch(0);
        log->phases.push_back(t.phase);
        log->positions.push_back(t.position);
        log->deltas.push_back(t.deltaPosition);
        // Records button 0 beside the touch to show that a finger also acts as the left mouse
        // button.
        log->mouseHeld.push_back(Input::GetMouseButton(0));
    }
};

class InputStateFixture : public ::testing::Test {
protected:
    InputStateFixture()
    {
        // The members are complete when the constructor body runs, so the log's address can be
        // handed out here.
        GameObject::Create("Recorder")->AddComponent<TouchRecorder>()->log = &log;
        harness.RunFrames(1);
    }

    EngineHarness harness;
    InputDriver driver{harness};
    FingerLog log;
};

} // namespace

TEST(InputState, KeyFlagsLastOneFrameAndHoldingLastsUntilRelease)
{
    InputState state;
    state.SetKey(KeyCode::Space, true);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetKey(KeyCode::Space));
    state.EndFrame();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetKey(KeyCode::Space));
    // The key is still held from before, so the flag must stay off: a press needs a change from up
    // to down.
    state.SetKey(KeyCode::Space, true);  // a repeat from the back end is no new press
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Space));
    state.SetKey(KeyCode::Space, false);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(state.GetKey(KeyCode::Space));
    state.EndFrame();
    EXPECT_FALSE(state.GetKeyUp(KeyCode::Space));

    // Down and up within one frame: both flags, not held.
    state.SetKey(KeyCode::C, true);
    state.SetKey(KeyCode::C, false);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::C));
    EXPECT_FALSE(state.GetKey(KeyCode::C));
}

TEST(InputState, OutOfRangeQueriesAreNeverHeld)
{
    InputState state;
    // Writes outside the range are dropped, and reads outside it give false. The same goes for
    // Count, which is one past the last key.
    state.SetMouseButton(7, true);
    EXPECT_FALSE(state.GetMouseButton(7));
    EXPECT_FALSE(state.GetMouseButton(-1));
    state.SetKey(KeyCode::Count, true);
    EXPECT_FALSE(state.anyKey());
}

TEST_F(InputStateFixture, DragGoesThroughBeganMovedEnded)
{
    // At 60 frames a second, 0.05 s are three frames of movement. With Began before and Ended
    // after, the log has five entries.
    driver.Drag({100.0f, 200.0f}, {400.0f, 200.0f}, 0.05f);  // three frames of movement

    const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                              TouchPhase::Moved, TouchPhase::Ended};
    EXPECT_EQ(log.phases, expected);
    EXPECT_EQ(log.positions.front(), Vector2(100.0f, 200.0f));
    EXPECT_EQ(log.positions.back(), Vector2(400.0f, 200.0f));
    // The deltas must add up to the whole way, 400 - 100 = 300, so no part of the movement is lost
    // between frames.
    Vector2 travelled;
    for (Vector2 d : log.deltas)
        travelled += d;
    EXPECT_NEAR(travelled.x, 300.0f, 1e-3f);
    EXPECT_EQ(log.deltas.back(), Vector2::zero());  // lifted where it last was
    // The button is already up in the frame that reports Ended, hence the final false.
    EXPECT_EQ(log.mouseHeld, (std::vector<bool>{true, true, true, true, false}));

    // An ended touch is reported for one frame; the next one has no touches.
    harness.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputStateFixture, FingerThatDoesNotMoveIsStationary)
{
    // Start and end are the same point, so the three middle frames report Stationary in place of
    // Moved.
    driver.Drag({300.0f, 300.0f}, {300.0f, 300.0f}, 0.05f);

    const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary,
                                              TouchPhase::Stationary, TouchPhase::Ended};
    EXPECT_EQ(log.phases, expected);
}

TEST_F(InputStateFixture, TapIsDownOneFrameAndUpTheNext)
{
    driver.Tap(640.0f, 360.0f);
    EXPECT_EQ(log.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    // The mouse position stays where the finger last was, even after it has lifted.
    EXPECT_EQ(Input::mousePosition(), Vector3(640.0f, 360.0f, 0.0f));
}

TEST_F(InputStateFixture, TiltSetsTheAccelerationX)
{
    driver.Tilt(-0.4f);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.4f);
    EXPECT_FLOAT_EQ(Input::acceleration().z, -1.0f);
    // A tilt lasts until another is set; later frames do not bring it back to level.
    harness.RunFrames(10);
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.4f);
}

TEST_F(InputStateFixture, TouchOutOfRangeLogsAndReadsEmpty)
{
    LogCapture::Clear();
    // A bad index costs a log entry and gives an empty touch, so game code goes on.
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Input.GetTouch: index 3 out of bounds (0 touches)."), 1);
}

TEST(InputState, TouchThatBeginsAndMovesInOneFrameStaysBegan)
{
    InputState state;
    // The finger's id is 4 while its place in the list is 0; the two are independent.
    state.BeginTouch(4, {10.0f, 10.0f});
    state.MoveTouch(4, {20.0f, 10.0f});
    ASSERT_EQ(state.touches().size(), 1u);
    // Began wins over Moved within a frame, otherwise game code would miss the start of the touch.
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Began);
    state.EndFrame();
    state.CancelTouch(4);
    // A cancelled touch stays listed for the rest of the frame so that it can be noticed, and
    // EndFrame removes it.
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Canceled);
    state.EndFrame();
    EXPECT_TRUE(state.touches().empty());
}

TEST(Input, WithoutAnInputSystemEverythingIsNeutral)
{
    // No InputDriver is made here, unlike in the other engine tests. Reads must still work, with
    // gravity as the resting acceleration.
    EngineHarness harness;
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, 0.0f, -1.0f));
}
