// The steering assist on a straight road along +z, 12 m between the walls: it turns the bike back
// towards the line, harder near a wall, only a little against a held key, never beyond its grip,
// and not at all when it is off, when the computer rides or in the setting's off position.

#include "platform/core/PreferenceStore.h"
#include "race/control/SteeringAssist.h"
#include "race/control/keyboardControls.h"
#include "tests/race/BikeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SteeringAssist StraightRoad()
{
    SteeringAssist a;
    for (int i = 0; i < 200; ++i)
        a.centreLine.push_back({0.0f, 0.0f, 2.0f * static_cast<float>(i)});
    a.roadWidth = 12.0f;
    return a;
}

SteeringAssist::Ride Riding(float metresRight, float headingDegrees, float playerYawRate = 0.0f, bool keyHeld = false)
{
    SteeringAssist::Ride r;
    r.position = {metresRight, 0.0f, 100.0f};
    r.forward = Quaternion::Euler(0.0f, headingDegrees, 0.0f) * Vector3::forward();
    r.speed = 20.0f;
    r.playerYawRate = playerYawRate;
    r.keyHeld = keyHeld;
    r.fullYawRate = 30.0f;
    return r;
}

struct AssistCase {
    const char* name;
    float metresRight;
    float headingDegrees;
    float playerYawRate;
    bool keyHeld;
    float atLeast;  // degrees a second, signed bounds of the answer
    float atMost;
};

class AssistAnswer : public ::testing::TestWithParam<AssistCase> {};

TEST_P(AssistAnswer, TurnsTowardsTheLineWithinItsShare)
{
    const AssistCase& c = GetParam();
    SteeringAssist a = StraightRoad();
    const float rate = a.YawRate(Riding(c.metresRight, c.headingDegrees, c.playerYawRate, c.keyHeld));
    EXPECT_GE(rate, c.atLeast);
    EXPECT_LE(rate, c.atMost);
}

const SteeringAssist::Tuning kTuning;

INSTANTIATE_TEST_SUITE_P(
    Cases, AssistAnswer,
    ::testing::Values(
        AssistCase{"OnTheLineHeadingAlongItLeavesTheBikeAlone", 0.0f, 0.0f, 0.0f, false, -0.01f, 0.01f},
        AssistCase{"RightOfTheLineTurnsLeft", 2.0f, 0.0f, 0.0f, false, -30.0f * kTuning.gripShare, -1.0f},
        AssistCase{"HeadingForTheLeftWallTurnsRight", 0.0f, -10.0f, 0.0f, false, 1.0f, 30.0f * kTuning.gripShare},
        AssistCase{"AgainstAHeldKeyOnlyASmallShare", 0.0f, 0.0f, 20.0f, true, -kTuning.againstShare * 20.0f - 1e-3f, 0.0f},
        AssistCase{"WithAHeldKeyTheWayTheLineGoesItHelps", 3.0f, 0.0f, -5.0f, true, -30.0f * kTuning.gripShare, -1.0f},
        AssistCase{"NeverBeyondItsGrip", 5.5f, 30.0f, 0.0f, false, -30.0f * kTuning.gripShare - 1e-3f, -1.0f}),
    [](const ::testing::TestParamInfo<AssistCase>& p) { return std::string(p.param.name); });

TEST(SteeringAssist, NearAWallItTakesALargerShareOfTheMissingTurn)
{
    SteeringAssist a = StraightRoad();
    SteeringAssist::Ride middle = Riding(1.0f, 0.0f);
    SteeringAssist::Ride wall = Riding(5.0f, 0.0f);  // a metre from the wall
    middle.fullYawRate = wall.fullYawRate = 1000.0f;   // no grip limit in the way
    const float inTheMiddle = a.YawRate(middle);
    const float byTheWall = a.YawRate(wall);
    // The arc to the point ahead (11 m at 20 m/s) alone asks 2x / (11² + x²): 4.18 times as much.
    const float lookAhead = kTuning.lookAheadBase + kTuning.lookAheadPerSpeed * 20.0f;
    const float arcs = (10.0f / (lookAhead * lookAhead + 25.0f)) / (2.0f / (lookAhead * lookAhead + 1.0f));
    ASSERT_LT(inTheMiddle, 0.0f);
    EXPECT_GT(byTheWall / inTheMiddle, arcs * 1.1f);
}

TEST(SteeringAssist, OffOrStandingStillItAddsNothing)
{
    SteeringAssist a = StraightRoad();
    a.enabled = false;
    EXPECT_EQ(a.YawRate(Riding(3.0f, 10.0f)), 0.0f);
    SteeringAssist slow = StraightRoad();
    SteeringAssist::Ride still = Riding(3.0f, 10.0f);
    still.speed = 1.0f;
    EXPECT_EQ(slow.YawRate(still), 0.0f);
}

class AssistInTheRace : public BikeFixture {};

// On by default; the setting switches it off; the computer riding the player's bike rides without it.
TEST_F(AssistInTheRace, IsOnByDefaultOffInTheSettingAndOffForTheComputer)
{
    OpenRace(1, false);
    ASSERT_NE(keyboardControls::_inst, nullptr);
    EXPECT_TRUE(SteeringAssist::Enabled());
    EXPECT_TRUE(keyboardControls::_inst->steeringAssist.enabled);
    EXPECT_GT(keyboardControls::_inst->steeringAssist.centreLine.size(), 100u);

    SteeringAssist::SetEnabled(false);
    EXPECT_EQ(Preferences::GetInt(SteeringAssist::kSettingKey, -1), 0);
    OpenRace(1, false);
    EXPECT_FALSE(keyboardControls::_inst->steeringAssist.enabled);

    SteeringAssist::SetEnabled(true);
    OpenRace(1, true);
    EXPECT_FALSE(keyboardControls::_inst->steeringAssist.enabled) << "the autopilot rides on its own";
}

} // namespace
