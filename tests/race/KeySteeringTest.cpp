// How the bike answers the arrow keys on a desktop, on an open road at a held speed: the turn
// rate follows a held key at once and holds steady (no wind-up), it is tighter when slow as the
// bike's steering curve asks, the bike runs straight again soon after the key is let go without
// swinging to the other side, and a tenth-of-a-second tap is a small, visible correction.

#include "race/control/KeySteering.h"
#include "tests/race/HandlingProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kHoldSeconds = 3.0f;
constexpr float kReleaseSeconds = 1.5f;

struct Trace {
    std::vector<float> time;     // s from key down
    std::vector<float> rate;     // degrees per second, positive to the right, over the last 0.05 s
    std::vector<float> heading;  // degrees turned since key down
};

// Holds the right arrow for `holdSeconds`, then lets go for `releaseSeconds`, sampling each frame.
Trace Ride(HandlingProbe& probe, GameHarness& game, InputDriver& input, float holdSeconds, float releaseSeconds)
{
    Trace t;
    const float frame = static_cast<float>(EngineHarness::kFrameSeconds);
    const float start = probe.Heading();
    const int frames = static_cast<int>(std::lround((holdSeconds + releaseSeconds) / frame));
    const int held = static_cast<int>(std::lround(holdSeconds / frame));
    std::vector<float> turned;
    for (int f = 0; f < frames; ++f) {
        if (f == 0)
            input.Hold(KeyCode::RightArrow);
        if (f == held)
            input.Release(KeyCode::RightArrow);
        game.RunFrames(1);
        t.time.push_back(static_cast<float>(f + 1) * frame);
        turned.push_back(Mathf::DeltaAngle(start, probe.Heading()));
    }
    // Unwrapped heading and a rate over three frames.
    float unwrapped = 0.0f;
    float last = 0.0f;
    for (float h : turned) {
        unwrapped += Mathf::DeltaAngle(last, h);
        last = h;
        t.heading.push_back(unwrapped);
    }
    for (std::size_t i = 0; i < t.heading.size(); ++i) {
        const std::size_t j = i >= 3 ? i - 3 : 0;
        const float span = t.time[i] - (i >= 3 ? t.time[j] : 0.0f);
        t.rate.push_back((t.heading[i] - (i >= 3 ? t.heading[j] : 0.0f)) / span);
    }
    return t;
}

struct KeyStep {
    float finalRate = 0.0f;     // degrees per second, over the last second of the hold
    float halfAt = 0.0f;        // s from key down to half the final rate
    float finalAt = 0.0f;       // s from key down to 90 % of it
    float at05 = 0.0f;          // rate around 0.5 s, share of the final
    float straightAt = 0.0f;    // s from the release until it stays below 10 % of the final rate
    float overshoot = 0.0f;     // largest rate to the other side after the release, share of the final
};

KeyStep MeasureKeyStep(int bike, float kmh)
{
    GameHarness game;
    InputDriver input(game);
    HandlingProbe probe(game, input, bike);
    probe.Open(kmh);
    const Trace t = Ride(probe, game, input, kHoldSeconds, kReleaseSeconds);
    KeyStep s;
    int n = 0;
    float near05 = 0.0f;
    int m = 0;
    for (std::size_t i = 0; i < t.time.size(); ++i) {
        if (t.time[i] > kHoldSeconds - 1.0f && t.time[i] <= kHoldSeconds) {
            s.finalRate += t.rate[i];
            ++n;
        }
        if (t.time[i] > 0.45f && t.time[i] <= 0.55f) {
            near05 += t.rate[i];
            ++m;
        }
    }
    s.finalRate /= static_cast<float>(std::max(n, 1));
    s.at05 = near05 / static_cast<float>(std::max(m, 1)) / s.finalRate;
    s.halfAt = s.finalAt = kHoldSeconds;
    for (std::size_t i = 0; i < t.time.size() && t.time[i] <= kHoldSeconds; ++i) {
        if (t.rate[i] >= 0.5f * s.finalRate && s.halfAt == kHoldSeconds)
            s.halfAt = t.time[i];
        if (t.rate[i] >= 0.9f * s.finalRate && s.finalAt == kHoldSeconds)
            s.finalAt = t.time[i];
    }
    for (std::size_t i = 0; i < t.time.size(); ++i) {
        if (t.time[i] <= kHoldSeconds)
            continue;
        if (std::abs(t.rate[i]) > 0.1f * s.finalRate)
            s.straightAt = t.time[i] - kHoldSeconds;
        s.overshoot = std::max(s.overshoot, -t.rate[i] / s.finalRate);
    }
    return s;
}

float MeasureTap(int bike, float kmh)
{
    GameHarness game;
    InputDriver input(game);
    HandlingProbe probe(game, input, bike);
    probe.Open(kmh);
    const Trace t = Ride(probe, game, input, 0.1f, 1.5f);
    return t.heading.back();
}

// Figures of the step: from key down to half and to the final rate, the rate at half a second
// against three, and from the release to straight.
constexpr float kHalfWithin = 0.15f;
constexpr float kFinalWithin = 0.3f;
constexpr float kNoWindUp = 0.1f;        // largest difference of the rate at 0.5 s from the final
constexpr float kStraightWithin = 0.3f;
constexpr float kMaxOvershoot = 0.1f;    // share of the final rate to the other side

struct StepCase {
    int bike;
};

class KeyStepAnswer : public ::testing::TestWithParam<StepCase> {};

// One row per speed: the bike turns at once, holds the rate, is tighter when slower (a smaller
// radius), and comes back straight without swinging.
TEST_P(KeyStepAnswer, TurnsAtOnceHoldsTheRateAndStraightensWithoutSwinging)
{
    float lastRadius = 0.0f;
    for (float kmh : {40.0f, 80.0f, 120.0f}) {
        const KeyStep s = MeasureKeyStep(GetParam().bike, kmh);
        SCOPED_TRACE(std::to_string(static_cast<int>(kmh)) + " km/h");
        std::printf("bike %d %3.0f km/h: final %5.1f deg/s, half at %.2f s, 90 %% at %.2f s, at 0.5 s %.2f of it, "
                    "straight %.2f s after release, overshoot %.2f\n",
                    GetParam().bike, static_cast<double>(kmh), static_cast<double>(s.finalRate),
                    static_cast<double>(s.halfAt), static_cast<double>(s.finalAt), static_cast<double>(s.at05),
                    static_cast<double>(s.straightAt), static_cast<double>(s.overshoot));
        ASSERT_GT(s.finalRate, 0.0f) << "the right arrow turns right";
        EXPECT_LE(s.halfAt, kHalfWithin);
        EXPECT_LE(s.finalAt, kFinalWithin);
        EXPECT_NEAR(s.at05, 1.0f, kNoWindUp);
        EXPECT_LE(s.straightAt, kStraightWithin);
        EXPECT_LT(s.overshoot, kMaxOvershoot);
        const float radius = kmh / 3.6f / (s.finalRate * Mathf::Deg2Rad);
        EXPECT_GT(radius, lastRadius) << "metres: tighter when slower";
        lastRadius = radius;
    }
}

INSTANTIATE_TEST_SUITE_P(Bikes, KeyStepAnswer, ::testing::Values(StepCase{0}, StepCase{9}),
                         [](const ::testing::TestParamInfo<StepCase>& p) { return "Bike" + std::to_string(p.param.bike); });

struct TapCase {
    int bike;
    float kmh;
};

class KeyTap : public ::testing::TestWithParam<TapCase> {};

// A tenth of a second on the right arrow: a small, visible correction to the right.
TEST_P(KeyTap, IsASmallVisibleCorrection)
{
    const float turned = MeasureTap(GetParam().bike, GetParam().kmh);
    std::printf("tap, bike %d at %.0f km/h: %.2f degrees\n", GetParam().bike, static_cast<double>(GetParam().kmh),
                static_cast<double>(turned));
    EXPECT_GE(turned, 1.0f);
    EXPECT_LE(turned, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Taps, KeyTap,
                         ::testing::Values(TapCase{0, 60.0f}, TapCase{0, 80.0f}, TapCase{0, 100.0f}, TapCase{9, 60.0f},
                                           TapCase{9, 80.0f}, TapCase{9, 100.0f}),
                         [](const ::testing::TestParamInfo<TapCase>& p) {
                             return "Bike" + std::to_string(p.param.bike) + "At" + std::to_string(static_cast<int>(p.param.kmh));
                         });

// The shaping of the demand on its own, at a steady 80 km/h with the bike turning as asked.
KeySteering::Ride Cruising()
{
    KeySteering::Ride ride;
    ride.speed = 80.0f / 3.6f;
    ride.steerLimit = 3.0f;
    return ride;
}

float Demand(KeySteering& k, int keys, float stick, float seconds)
{
    float horizontal = 0.0f;
    for (int step = 0; step < static_cast<int>(seconds / 0.02f + 0.5f); ++step) {
        KeySteering::Ride ride = Cruising();
        ride.yawRate = k.targetYawRate();
        k.Step(keys, stick, ride, 0.02f, horizontal);
    }
    return k.demand();
}

struct DemandCase {
    const char* name;
    int keys;
    float stick;
    float seconds;
    float expected;
};

class KeyDemand : public ::testing::TestWithParam<DemandCase> {};

TEST_P(KeyDemand, RisesQuicklyTowardsTheKeyOrTheStick)
{
    const DemandCase& c = GetParam();
    KeySteering k;
    EXPECT_NEAR(Demand(k, c.keys, c.stick, c.seconds), c.expected, 1e-3f);
}

const KeySteering::Tuning kTuning;

INSTANTIATE_TEST_SUITE_P(
    Inputs, KeyDemand,
    ::testing::Values(DemandCase{"TwoStepsGiveTheirShareOfTheRise", 1, 0.0f, 0.04f, 0.04f / kTuning.riseSeconds},
                      DemandCase{"HeldLongIsTheFullDemand", -1, 0.0f, 3.0f, -1.0f},
                      DemandCase{"TheStickIsItsDeflection", 0, 0.4f, 1.0f, 0.4f},
                      DemandCase{"AKeyWinsOverTheStick", -1, 0.7f, 1.0f, -1.0f},
                      DemandCase{"NothingHeldIsNone", 0, 0.0f, 1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<DemandCase>& p) { return std::string(p.param.name); });

TEST(KeySteering, AfterTheReleaseItSteersStraightAWhileThenLeavesTheTiltToSteer)
{
    KeySteering k;
    float horizontal = 0.0f;
    KeySteering::Ride ride = Cruising();
    EXPECT_FALSE(k.Step(0, 0.0f, ride, 0.02f, horizontal)) << "untouched, the tilt steers";
    Demand(k, 1, 0.0f, 1.0f);
    Demand(k, 0, 0.0f, kTuning.fallSeconds);
    EXPECT_EQ(k.demand(), 0.0f);
    // Still turning right: it steers left to stop the turn.
    ride.yawRate = 20.0f;
    ASSERT_TRUE(k.Step(0, 0.0f, ride, 0.02f, horizontal));
    EXPECT_LT(horizontal, 0.0f);
    ride.yawRate = 0.0f;
    for (int step = 0; step < static_cast<int>(kTuning.straightenSeconds / 0.02f) + 1; ++step)
        k.Step(0, 0.0f, ride, 0.02f, horizontal);
    EXPECT_FALSE(k.Step(0, 0.0f, ride, 0.02f, horizontal));
}

TEST(KeySteering, TheOtherKeyTakesTheDemandBackThroughNoneAtTheFallingRate)
{
    KeySteering k;
    Demand(k, -1, 0.0f, 1.0f);
    EXPECT_NEAR(Demand(k, 1, 0.0f, kTuning.fallSeconds), 0.0f, 1e-3f);
    EXPECT_GT(Demand(k, 1, 0.0f, 0.04f), 0.0f);
}

TEST(KeySteering, AFullKeysTurnIsTighterWhenSlowAndWithinTheGrip)
{
    const KeySteering k;
    KeySteering::Ride slow;
    slow.speed = 10.0f;
    slow.steerLimit = 3.4f;
    KeySteering::Ride fast;
    fast.speed = 33.0f;
    fast.steerLimit = 3.2f;
    const float slowRadius = slow.speed / (k.FullYawRate(slow) * Mathf::Deg2Rad);
    const float fastRadius = fast.speed / (k.FullYawRate(fast) * Mathf::Deg2Rad);
    EXPECT_LT(slowRadius, fastRadius);
    EXPECT_NEAR(fast.speed * k.FullYawRate(fast) * Mathf::Deg2Rad, kTuning.gripAcceleration, 1e-3f) << "m/s²";
    KeySteering::Ride still;
    EXPECT_EQ(k.FullYawRate(still), 0.0f);
}

} // namespace
