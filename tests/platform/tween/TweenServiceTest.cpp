/*
 * Runs tweens inside a small engine whose clock advances by a fixed step, so results can be
 * checked at exact frames. Each test starts tweens through the Tween functions, advances the
 * harness by a counted number of frames, then reads the transform, callback counters or the
 * service's active count. The fixture sets the clock step and registers the service before the
 * first frame, and creates the target object after it. Frame counts follow from 64 frames to the
 * second: a 0.25 s delay is 16 frames and a 0.5 s tween is 32.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames of 1/64 s, so tween times of quarter seconds land exactly on frame boundaries.
constexpr double kFrameSeconds = 1.0 / 64.0;

// The harness member outlives the test body. The other two members are plain pointers that own
// nothing.
class TweenTest : public ::testing::Test {
protected:
    TweenTest()
    {
        // Must come before the first RunFrames. 1/64 is a power of two, so adding it up frame by
        // frame gathers no rounding error.
        harness.clock().SetStep(kFrameSeconds);
        // Ownership moves to the engine; the fixture keeps just the address, for activeCount().
        service = &harness.engine().AddSubsystem(std::make_unique<TweenService>(harness.engine().time()));
        harness.RunFrames(1);  // the first frame measures no time
        go = GameObject::Create("Panel");
    }

    Vector3 scale() const { return go->transform()->localScale(); }

    EngineHarness harness;
    TweenService* service = nullptr;
    GameObject* go = nullptr;
};

TEST_F(TweenTest, DelayedScaleToDoesNotMoveBeforeItsDelay)
{
    // Vector2 names x and y only, which leaves z out of the tween.
    Tween::ScaleTo(*go, Vector2{2.0f, 2.0f}, {.durationSeconds = 0.5f, .delaySeconds = 0.25f});
    harness.RunFrames(16);  // the delay ends exactly at the end of frame 16
    EXPECT_EQ(scale(), Vector3(1.0f, 1.0f, 1.0f));
    harness.RunFrames(1);
    EXPECT_GT(scale().x, 1.0f);
    EXPECT_FLOAT_EQ(scale().z, 1.0f);  // an axis not given keeps its value
    // With the single frame above, this makes the 32 frames of the 0.5 s duration, 48 counting the
    // delay.
    harness.RunFrames(31);
    EXPECT_EQ(scale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(service->activeCount(), 0);
}

TEST_F(TweenTest, NewTweenOfTheSameKindReplacesTheRunningOne)
{
    int firstCompleted = 0;
    int secondCompleted = 0;
    Tween::ScaleTo(*go, Vector3(3.0f, 3.0f, 3.0f), {.durationSeconds = 1.0f, .onComplete = [&] { ++firstCompleted; }});
    Tween::MoveTo(*go, TweenAxes::X(4.0f), {.durationSeconds = 1.0f});
    harness.RunFrames(16);
    // Proves the first tween is under way, since a tween still in its delay would not be replaced.
    ASSERT_GT(scale().x, 1.0f);

    Tween::ScaleTo(*go, Vector3(0.5f, 0.5f, 0.5f), {.durationSeconds = 0.5f, .onComplete = [&] { ++secondCompleted; }});
    // Outlasts both the 32 frames of the new tween and the 48 the old one had left, so a surviving
    // first tween would have completed by now. Being replaced does not count as completing.
    harness.RunFrames(64);
    EXPECT_EQ(scale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(secondCompleted, 1);
    // Another kind on the same object is not touched.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, TweensWaitingForTheirDelayAreNotReplaced)
{
    // A slide-in and a later slide-out queued at once both play, in turn.
    Tween::MoveTo(*go, TweenAxes::X(250.0f), {.durationSeconds = 0.25f, .delaySeconds = 0.25f});
    // Its delay counts from this call, not from the end of the first move: it starts after frame
    // 64 and ends at frame 80, while the first runs from frame 16 to 32.
    Tween::MoveTo(*go, TweenAxes::X(-250.0f), {.durationSeconds = 0.25f, .delaySeconds = 1.0f});
    harness.RunFrames(32);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 250.0f);
    harness.RunFrames(32);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 250.0f);  // resting between the two
    harness.RunFrames(16);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -250.0f);
}

TEST_F(TweenTest, ScaleFromJumpsAtOnceAndReturnsAfterTheDelay)
{
    go->transform()->SetLocalScale({1.5f, 1.5f, 1.0f});
    // The given scale is the starting point, and the scale held at the time of the call becomes
    // the target.
    Tween::ScaleFrom(*go, Vector2{0.0f, 0.0f},
                     {.durationSeconds = 0.5f, .delaySeconds = 0.25f, .ease = EaseType::OutBounce});
    // No frame has run yet, so the jump happens inside the call itself.
    EXPECT_EQ(scale(), Vector3(0.0f, 0.0f, 1.0f));
    harness.RunFrames(16);
    EXPECT_EQ(scale(), Vector3(0.0f, 0.0f, 1.0f));
    harness.RunFrames(32);
    EXPECT_EQ(scale(), Vector3(1.5f, 1.5f, 1.0f));
}

TEST_F(TweenTest, PunchScaleLoopReturnsToTheRestScaleEveryPass)
{
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // No loopCount is given, and the punch is still looping after the three passes checked below.
    Tween::PunchScale(*go, {0.2f, 0.2f, 0.0f},
                      {.durationSeconds = 0.25f, .loopType = TweenOptions::LoopType::Loop});
    for (int pass = 1; pass <= 3; ++pass) {
        // A quarter of the way into a 16-frame pass, where the shake is away from rest. The 12
        // frames below finish the pass.
        harness.RunFrames(4);
        EXPECT_NE(scale(), Vector3(1.0f, 1.0f, 1.0f)) << "pass " << pass;
        EXPECT_FLOAT_EQ(scale().z, 1.0f);
        harness.RunFrames(12);
        EXPECT_EQ(scale(), Vector3(1.0f, 1.0f, 1.0f)) << "pass " << pass;
    }
    // A new punch mid-shake shakes around the same rest scale; stopping puts the rest scale back.
    harness.RunFrames(3);
    // Starts 3 frames into the fourth pass, when the current scale is off rest. Taking that scale
    // as the new rest would make the next check fail, and so would a loop left running, as it
    // would again be mid-pass 16 frames later.
    Tween::PunchScale(*go, {0.2f, 0.2f, 0.0f}, {.durationSeconds = 0.25f});
    harness.RunFrames(16);
    EXPECT_EQ(scale(), Vector3(1.0f, 1.0f, 1.0f));
    Tween::PunchScale(*go, {0.2f, 0.2f, 0.0f}, {.durationSeconds = 0.25f});
    harness.RunFrames(3);
    Tween::Stop(*go);
    EXPECT_EQ(scale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenTest, ValueToUpdatesEveryFrameAndCompletesOnce)
{
    std::vector<float> values;
    int starts = 0;
    int completions = 0;
    Tween::ValueTo(*go, 0.0f, 10.0f,
                   {.durationSeconds = 0.5f,
                    .onStart = [&] { ++starts; },
                    .onUpdate = [&](float v) { values.push_back(v); },
                    .onComplete = [&] { ++completions; }});
    harness.RunFrames(31);
    EXPECT_EQ(values.size(), 31u);
    EXPECT_EQ(completions, 0);
    // Only the first of these 10 frames belongs to the tween, so exactly one more value may
    // arrive.
    harness.RunFrames(10);
    // An assert, because front() and back() below need a filled vector.
    ASSERT_EQ(values.size(), 32u);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    // The first update already includes one frame of progress, 10 * 1/32 = 0.3125, so the start
    // value 0 is never reported. It also shows that the default ease is linear.
    EXPECT_FLOAT_EQ(values.front(), 10.0f / 32.0f);
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i], values[i - 1]);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForItsPassCount)
{
    int completions = 0;
    // loopCount counts single passes, not round trips: 2 means up and back, 16 frames each.
    // onComplete fires once, after the last pass.
    Tween::MoveTo(*go, TweenAxes::Y(2.0f),
                  {.durationSeconds = 0.25f, .loopType = TweenOptions::LoopType::PingPong, .loopCount = 2,
                   .onComplete = [&] { ++completions; }});
    harness.RunFrames(16);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.0f);
    harness.RunFrames(16);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(service->activeCount(), 0);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsSilently)
{
    int updates = 0;
    int completions = 0;
    Tween::ScaleTo(*go, Vector3(2.0f, 2.0f, 2.0f),
                   {.durationSeconds = 1.0f, .onUpdate = [&](float) { ++updates; }, .onComplete = [&] { ++completions; }});
    Tween::ValueTo(*go, 0.0f, 1.0f,
                   {.durationSeconds = 1.0f, .onUpdate = [&](float) { ++updates; }, .onComplete = [&] { ++completions; }});
    harness.RunFrames(8);
    // Two tweens with one update per frame give 8 * 2 = 16.
    ASSERT_EQ(updates, 16);
    // From here on go dangles and must not be used, so the checks below read counters and the
    // service only.
    harness.world().DestroyImmediate(go);
    // Longer than the full 64 frames, so a tween that outlived its object would have completed.
    harness.RunFrames(80);
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(service->activeCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensButNotThoseIgnoringIt)
{
    GameObject* menu = GameObject::Create("PauseMenu");
    Tween::ScaleTo(*go, Vector3(2.0f, 2.0f, 2.0f), {.durationSeconds = 0.5f});
    Tween::ScaleTo(*menu, Vector3(2.0f, 2.0f, 2.0f), {.durationSeconds = 0.5f, .ignoreTimeScale = true});
    Time::SetTimeScale(0.0f);
    harness.RunFrames(32);
    EXPECT_EQ(scale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(menu->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    Time::SetTimeScale(1.0f);
    // The frozen tween needs its whole 32 frames, since the paused ones gave it no progress.
    harness.RunFrames(32);
    EXPECT_EQ(scale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TweenTest, StopOfOneKindLeavesTheOthersRunning)
{
    Tween::ScaleTo(*go, Vector3(2.0f, 2.0f, 2.0f), {.durationSeconds = 0.5f});
    Tween::MoveTo(*go, Vector3(1.0f, 1.0f, 1.0f), {.durationSeconds = 0.5f});
    harness.RunFrames(8);
    Tween::Stop(*go, Tween::Kind::Scale);
    // Stopping a ScaleTo leaves the scale where it was, unlike a stopped punch, which goes back to
    // rest.
    const Vector3 stoppedAt = scale();
    harness.RunFrames(40);
    EXPECT_EQ(scale(), stoppedAt);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenTest, MoveAnchoredMovesTheAnchoredPosition)
{
    GameObject* toast = GameObject::CreateWith<RectTransform>("Toast");
    // The cast is unchecked and relies on CreateWith having made a RectTransform.
    auto* rect = static_cast<RectTransform*>(toast->transform());
    rect->SetAnchoredPosition({30.0f, -250.0f});
    Tween::MoveAnchored(*toast, TweenAxes::Y(250.0f), {.durationSeconds = 0.5f, .ease = EaseType::OutBack});
    // OutBack overshoots on the way: at frame 16 y is about -250 + 500 * 1.0877 = 293.8, before
    // settling on 250. x was not given and stays at 30.
    harness.RunFrames(32);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30.0f, 250.0f));
    // A plain transform has no anchored position: nothing starts.
    EXPECT_FALSE(Tween::MoveAnchored(*go, TweenAxes::Y(1.0f), {}));
}

} // namespace
