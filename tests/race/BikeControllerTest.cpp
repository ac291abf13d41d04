/*
 * Drives the bike controller through its physics step and checks what it leaves on the wheels, the
 * body and the control record. Many tests set a velocity or a flag and call FixedUpdate by hand,
 * so the controller's answer is seen without a simulation step in between; the riding, launch and
 * torque tests run whole frames instead. Each test opens its own race through the fixture, and
 * those that need the race under way first run frames until startRace is set.
 */
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "tests/race/BikeFixture.h"

#include <string>

namespace {

class BikeController : public BikeFixture {
protected:
    void SetUp() override
    {
        OpenRace();
        game.RunFrames(30);  // settled on its wheels
    }

    // Gives the bike this speed along its heading, for the next physics step.
    void SetSpeedKmh(float kmh) { body->SetVelocity(you->transform()->forward() * (kmh / 3.6f)); }
};

// One row of the steering table: the speed and steering input that go in, the limit and front
// wheel angle that must come out.
struct SteeringCase {
    float speedKmh;
    float horizontal;
    float limit;  // degrees
    float steer;  // degrees
};

class BikeSteering : public BikeController, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(BikeSteering, LimitFromTheCurveWithinTwoToTwentyAndSteerWithinFiveDegrees)
{
    const SteeringCase c = GetParam();
    // The controller's default curve; the bike models carry their own.
    bike5->wheelbarRestrictCurve = BikeCurve({{0.0f, 20.0f}, {100.0f, 1.0f}});
    SetSpeedKmh(c.speedKmh);
    hub->Horizontal = c.horizontal;
    // Called directly, so the speed set above is still the body's speed when the controller
    // measures it.
    bike5->FixedUpdate();
    EXPECT_FLOAT_EQ(bike5->bikeSpeed, c.speedKmh);
    EXPECT_NEAR(bike5->tempMaxWheelAngle, c.limit, 1e-4f);
    EXPECT_NEAR(bike5->coll_frontWheel->steerAngle, c.steer, 1e-4f);
    if (c.horizontal != 0.0f) {
        EXPECT_NEAR(hub->angle, c.limit, 1e-4f);
    }
}

// The wheel angle is the input times the limit, held within 5 degrees either way. At rest 0.1 * 20
// gives 2, while 3 * 20 = 60 is cut to 5; at 50 km/h the limit is 10.5, and -3 * 10.5 is cut to
// -5.
INSTANTIATE_TEST_SUITE_P(Cases, BikeSteering,
                         ::testing::Values(SteeringCase{0.0f, 3.0f, 20.0f, 5.0f},     // full tilt at rest
                                           SteeringCase{0.0f, 0.1f, 20.0f, 2.0f},
                                           SteeringCase{100.0f, 3.0f, 2.0f, 5.0f},   // the curve's 1 is raised to 2
                                           SteeringCase{100.0f, 1.0f, 2.0f, 2.0f},
                                           SteeringCase{50.0f, -3.0f, 10.5f, -5.0f},
                                           SteeringCase{100.0f, 0.0f, 2.0f, 0.0f}));

TEST_F(BikeController, ReverseTogglesOnlyAtADisplayedZero)
{
    // The toggle looks at the rounded speed: 0.108 km/h rounds to 0.1, so the request is refused
    // but stays pending in hub->reverse. The slower step below then carries it out and clears it.
    body->SetVelocity(you->transform()->forward() * 0.03f);  // 0.1 km/h
    hub->reverse = true;
    bike5->FixedUpdate();
    EXPECT_FLOAT_EQ(bike5->bikeSpeed, 0.1f);
    EXPECT_FALSE(bike5->isReverseOn);
    EXPECT_TRUE(hub->reverse);

    body->SetVelocity(you->transform()->forward() * 0.01f);  // 0.036 km/h shows as 0
    bike5->FixedUpdate();
    EXPECT_EQ(bike5->bikeSpeed, 0.0f);
    EXPECT_TRUE(bike5->isReverseOn);
    EXPECT_FALSE(hub->reverse);
}

TEST_F(BikeController, SpeedRoundsToOneDecimalHalvesToEven)
{
    // 12.25 km/h lies between 12.2 and 12.3; the half goes to the even tenth.
    body->SetVelocity(you->transform()->forward() * (12.25f / 3.6f));
    bike5->FixedUpdate();
    EXPECT_NEAR(bike5->bikeSpeed, 12.2f, 1e-4f);
    EXPECT_EQ(hub->speedval, bike5->bikeSpeed);
}

TEST_F(BikeController, HoldingRestartLiftsTheBikeOneTenthPerStep)
{
    // The flag stays set through the steps below, as with a held button, so the lift adds up: 0.3
    // above the starting height after three calls.
    hub->restartBike = true;
    hub->fullRestartBike = false;
    // Tilt, roll and speed all start away from their expected values, so the checks below can tell
    // that the restart levels and stops the bike. The heading of 37 degrees must survive.
    body->SetRotation(Quaternion::Euler(10.0f, 37.0f, 20.0f));
    body->SetVelocity({3.0f, 1.0f, 2.0f});
    const float y = body->position().y;
    for (int step = 1; step <= 3; ++step) {
        bike5->FixedUpdate();
        EXPECT_NEAR(body->position().y, y + 0.1f * static_cast<float>(step), 1e-4f);
    }
    const Vector3 angles = you->transform()->eulerAngles();
    EXPECT_NEAR(angles.y, 37.0f, 0.01f);
    EXPECT_NEAR(Vector3::Dot(you->transform()->up(), Vector3::up()), 1.0f, 1e-5f);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(bike5->coll_rearWheel->motorTorque, 0.0f);
    EXPECT_EQ(bike5->CoM->localPosition(), (Vector3{0.0f, bike5->normalCoM, 0.0f}));

    // With the full restart the bike goes to a fixed place, whatever height the lift had reached.
    hub->fullRestartBike = true;
    bike5->FixedUpdate();
    EXPECT_NEAR(body->position().y, 1.1f, 1e-4f);
    EXPECT_NEAR(body->position().z, -11.0f, 1e-4f);
}

TEST_F(BikeController, ResetBikeLogsAndRestarts)
{
    LogCapture::Clear();
    const float y = body->position().y;
    // The reset makes one lift step within the call itself; no FixedUpdate follows it here.
    bike5->ResetBike();
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "Reset Bike Called"));
    EXPECT_NEAR(body->position().y, y + 0.1f, 1e-4f);
}

TEST_F(BikeController, HardRearBrakingAtSpeedSlidesTheRearWheel)
{
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    SetSpeedKmh(100.0f);
    hub->rearBrakeOn = true;
    // The grip loss builds up over several steps, so the brake is held for 60 of them. No
    // simulation step runs between the calls, which keeps the speed near 100 km/h and the expected
    // loss near 0.57.
    for (int i = 0; i < 60; ++i) {
        hub->rearBrakeOn = true;
        bike5->FixedUpdate();
    }
    // g tends to 0.9 - 100 / 300: the rear tyre keeps 0.43 of its sideways grip, the front all.
    EXPECT_NEAR(bike5->gripLoss(), 0.9f - bike5->bikeSpeed / 300.0f, 1e-4f);
    EXPECT_LT(bike5->coll_rearWheel->sidewaysFriction.stiffness, 0.5f);
    EXPECT_EQ(bike5->coll_frontWheel->sidewaysFriction.stiffness, 1.0f);
    EXPECT_FLOAT_EQ(bike5->coll_rearWheel->brakeTorque, 0.5f * bike5->frontBrakePower);

    hub->rearBrakeOn = false;
    // Grip comes back gradually too; 20 steps without the brake are enough to bring the loss down
    // to exactly 0.
    for (int i = 0; i < 20; ++i)
        bike5->FixedUpdate();
    EXPECT_EQ(bike5->gripLoss(), 0.0f);
    EXPECT_EQ(bike5->coll_rearWheel->sidewaysFriction.stiffness, 1.0f);
    EXPECT_EQ(bike5->coll_rearWheel->brakeTorque, 0.0f);
}

class BikeRide : public BikeFixture {
protected:
    void SetUp() override { OpenRace(1, true); }
};

TEST_F(BikeRide, GearsRiseWithSpeedAndTheEngineStaysBelowItsLimit)
{
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    int highest = 0;
    // Eight seconds of riding by the autopilot. The engine speed is checked after each frame,
    // because an overshoot during a gear change would be gone by the end.
    for (int i = 0; i < 8 * 60; ++i) {
        game.RunFrames(1);
        highest = std::max(highest, bike5->CurrentGear);
        EXPECT_LE(bike5->EngineRPM, bike5->MaxEngineRPM);
    }
    EXPECT_GT(highest, 1);
    EXPECT_GT(bike5->bikeSpeed, 50.0f);
}

// Standing on the grid with nothing pressed, then launched with full throttle and no tilt: the
// bike keeps its heading (the tyres' sideways grip holds it, it does not creep round by itself).
// The steering assist, which would head it for the centre line from its grid slot, is off.
class BikeStanding : public BikeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BikeStanding, KeepsItsHeadingAtRestAndThroughALaunch)
{
    OpenRace(GetParam());
    ASSERT_NE(keyboardControls::_inst, nullptr);
    // Switched off before the countdown runs, so it cannot turn the bike in any of the frames
    // measured below.
    keyboardControls::_inst->steeringAssist.enabled = false;
    const auto heading = [&] {
        const Vector3 f = you->transform()->forward();
        // Degrees from the world's z axis, seen from above. The result jumps between 180 and -180,
        // so headings are compared through DeltaAngle.
        return Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
    };
    const float start = heading();
    game.RunUntil([&] { return hub->startRace; }, kCountdownFrames);
    game.RunFrames(60);
    EXPECT_NEAR(Mathf::DeltaAngle(start, heading()), 0.0f, 0.5f) << "at rest";
    buttons->ForwardPress();
    game.RunFrames(90);
    EXPECT_GT(bike5->bikeSpeed, 15.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(start, heading()), 0.0f, 2.0f) << "through the launch";
}

INSTANTIATE_TEST_SUITE_P(Bikes, BikeStanding, ::testing::Values(0, 9));

// A second bike controller in the race, for its start only.
struct TorqueCase {
    int bike;
    float torque;          // N·m after the start
    const char* logLine;   // or null
};

class BikeTorque : public BikeController, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(BikeTorque, EngineTorqueByBikeNumberTimesTwenty)
{
    const TorqueCase c = GetParam();
    hub->currentbike = c.bike;
    LogCapture::Clear();
    // The number and the torque must both be in place before the next frame, in which the new
    // component starts and works out its torque from them.
    pro_bike5* probe = GameObject::Create("TorqueProbe")->AddComponent<pro_bike5>();
    probe->EngineTorque = 70.0f;  // the scene's torque
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(probe->EngineTorque, c.torque);
    // Each of the three lines must appear exactly when it is the expected one. The null test comes
    // first, since a std::string must not be built from a null pointer.
    for (const char* line : {" i am in 43", " i am in 45", " i am in 50"})
        EXPECT_EQ(LogCapture::Contains(LogLevel::Info, line), c.logLine && std::string(c.logLine) == line) << line;
}

// Bikes 0, 1 and 2 start from 43, 45 and 50, so 43 * 20 = 860. Numbers 12 and -1 match no bike and
// keep the scene's 70, which gives 1400.
INSTANTIATE_TEST_SUITE_P(Table, BikeTorque,
                         ::testing::Values(TorqueCase{0, 860.0f, " i am in 43"}, TorqueCase{1, 900.0f, " i am in 45"},
                                           TorqueCase{2, 1000.0f, " i am in 50"}, TorqueCase{5, 1080.0f, nullptr},
                                           TorqueCase{9, 1160.0f, nullptr}, TorqueCase{12, 1400.0f, nullptr},
                                           TorqueCase{-1, 1400.0f, nullptr}));

} // namespace
