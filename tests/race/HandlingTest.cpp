// How the bike answers the phone's tilt on an open road at a held speed: a step of tilt settles
// into a turn without overshoot, the bike runs straight again soon after the phone is level, and
// the same tilt gives a similar path curvature from town speed to top speed. The arrow keys have
// their own answer (KeySteeringTest).

#include "tests/race/HandlingProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The tilt of the step, g: a gentle lean of the phone (Horizontal 0.3).
constexpr float kStepTilt = 0.1f;
constexpr float kHoldSeconds = 3.0f;
constexpr float kReleaseSeconds = 1.5f;
// Limits of the answer.
constexpr float kMaxOvershoot = 0.10f;         // share of the settled yaw rate
constexpr float kStraightAfterSeconds = 0.5f;  // from the release, yaw rate below kStraightShare
constexpr float kStraightShare = 0.1f;
constexpr float kCurvatureFactor = 2.5f;       // largest over smallest curvature, 40..120 km/h

// Yaw rate over the last 0.1 s at each sample, degrees per second: the frame-to-frame rate
// ripples with the wheels' contact on the road mesh.
std::vector<float> Smoothed(const std::vector<HandlingProbe::Sample>& s)
{
    std::vector<float> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && s[i].time - s[j - 1].time <= 0.1f + 1e-4f)
            --j;
        float turned = 0.0f;
        for (std::size_t k = j + 1; k <= i; ++k)
            turned += Mathf::DeltaAngle(s[k - 1].headingDeg, s[k].headingDeg);
        const float span = s[i].time - s[j].time;
        out.push_back(span > 0.0f ? turned / span : s[i].yawRate);
    }
    return out;
}

struct StepAnswer {
    float settledYawRate = 0.0f;  // degrees per second
    float overshoot = 0.0f;       // share of the settled rate
    float straightAfter = 0.0f;   // seconds from the release until it stays straight
    float curvature = 0.0f;       // 1/m
};

StepAnswer MeasureStep(int bike, float kmh)
{
    GameHarness game;
    InputDriver input(game);
    HandlingProbe probe(game, input, bike);
    probe.Open(kmh);
    const std::vector<HandlingProbe::Sample> samples = probe.Step(kStepTilt, kHoldSeconds, kReleaseSeconds);
    const std::vector<float> rate = Smoothed(samples);
    StepAnswer a;
    int n = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i].time > kHoldSeconds - 1.0f && samples[i].time < kHoldSeconds - 0.01f) {
            a.settledYawRate += rate[i];
            ++n;
        }
    a.settledYawRate /= static_cast<float>(std::max(n, 1));
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].time > 0.1f && samples[i].time < kHoldSeconds - 0.01f)
            peak = std::max(peak, std::abs(rate[i]));
        if (samples[i].time > kHoldSeconds + 0.1f && std::abs(rate[i]) > kStraightShare * std::abs(a.settledYawRate))
            a.straightAfter = samples[i].time - kHoldSeconds;
    }
    a.overshoot = (peak - std::abs(a.settledYawRate)) / std::abs(a.settledYawRate);
    a.curvature = a.settledYawRate * Mathf::Deg2Rad / (kmh / 3.6f);
    return a;
}

struct HandlingCase {
    int bike;
};

class TiltStep : public ::testing::TestWithParam<HandlingCase> {};

TEST_P(TiltStep, SettlesWithoutOvershootStraightensSoonAndCurvesAlikeAcrossSpeeds)
{
    float least = 1e9f;
    float most = 0.0f;
    for (float kmh : {40.0f, 80.0f, 120.0f}) {
        const StepAnswer a = MeasureStep(GetParam().bike, kmh);
        SCOPED_TRACE(std::to_string(kmh) + " km/h");
        EXPECT_GT(a.settledYawRate, 0.0f) << "a tilt to the right turns right";
        EXPECT_LE(a.overshoot, kMaxOvershoot);
        EXPECT_LE(a.straightAfter, kStraightAfterSeconds);
        least = std::min(least, a.curvature);
        most = std::max(most, a.curvature);
    }
    EXPECT_LE(most / least, kCurvatureFactor);
}

INSTANTIATE_TEST_SUITE_P(Bikes, TiltStep, ::testing::Values(HandlingCase{0}, HandlingCase{9}),
                         [](const ::testing::TestParamInfo<HandlingCase>& p) { return "Bike" + std::to_string(p.param.bike); });

} // namespace
