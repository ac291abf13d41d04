/*
 * Sets motor torque, brake torque and steer angle on a two-wheeled body, steps the physics, and
 * checks the speed, pose and tyre contact that result. The fixture lays a mesh ground and builds a
 * new bike at the origin for each of its tests, while the friction curve is tested on its own
 * without a world. Wheel inputs stay in force from step to step until they are overwritten, so the
 * order of assignments and stepping inside a test decides what is measured.
 */
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/platform/physics/TestBike.h"

namespace {

class Bike : public PhysicsTest {
protected:
    void SetUp() override
    {
        MakeMeshGround();
        bike = TestBike::Build(Vector3::zero());
    }

    // Throttle on the rear wheel for `seconds`, within what the tyre can put down.
    void Accelerate(float seconds, float torque = 150.0f)
    {
        // The torque acts on every step until changed, so it is cleared at the end and the bike
        // coasts afterwards. A test that wants drive beyond this call has to set motorTorque
        // again.
        bike.rear->motorTorque = torque;
        Seconds(seconds);
        bike.rear->motorTorque = 0.0f;
    }

    // Averages the size of the rear tyre's sideways slip. It steps one at a time because a hit
    // describes a single moment, and takes absolute values so that slips to either side don't
    // cancel. The time must cover at least one step, or the division is 0 / 0.
    float RearSlipOver(float seconds)
    {
        float sum = 0.0f;
        const int steps = static_cast<int>(seconds / kStep);
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            WheelHit hit;
            // A step with the wheel off the ground adds no slip but still counts in the divisor,
            // which lowers the average.
            if (bike.rear->GetGroundHit(hit))
                sum += Mathf::Abs(hit.sidewaysSlip);
        }
        return sum / static_cast<float>(steps);
    }

    TestBike bike;
};

TEST(WheelFrictionCurve, RisesToTheExtremumFallsToTheAsymptoteAndScalesWithStiffness)
{
    WheelFrictionCurve c;  // 0.4 → 1, 0.8 → 0.5
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(c.Evaluate(0.4f), 1.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(-0.4f), 1.0f, 1e-6f);
    // A straight rise from 0 to the extremum would give exactly 0.5 at half its slip, so this asks
    // for a curve that bows above that line.
    EXPECT_GT(c.Evaluate(0.2f), 0.5f);
    EXPECT_LT(c.Evaluate(0.2f), 1.0f);
    EXPECT_LT(c.Evaluate(0.6f), 1.0f);
    EXPECT_GT(c.Evaluate(0.6f), 0.5f);
    EXPECT_NEAR(c.Evaluate(0.8f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(5.0f), 0.5f, 1e-6f);
    c.stiffness = 0.5f;
    EXPECT_NEAR(c.Evaluate(0.4f), 0.5f, 1e-6f);
    c.asymptoteSlip = 0.1f;  // below the extremum: flat after it
    // The asymptote value is scaled by stiffness like the rest of the curve: 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(c.Evaluate(3.0f), 0.25f, 1e-6f);
}

TEST_F(Bike, SpringsHoldItAtTheTargetPositionUnderItsWeight)
{
    Seconds(3.0f);
    for (WheelCollider* w : {bike.front, bike.rear}) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // At rest each wheel carries half the weight, so the allowed error is 1 N on mass × 9.81 /
        // 2.
        EXPECT_NEAR(hit.force, 0.5f * TestBike::kMass * 9.81f, 1.0f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, TestBike::kWheelRadius, 0.005f);
    }
    EXPECT_NEAR(bike.body->position().y, TestBike::kRestHeight, 0.005f);
    EXPECT_LT(bike.body->velocity().magnitude(), 0.01f);
    EXPECT_GT(bike.uprightness(), 0.999f);
}

TEST_F(Bike, AcceleratesUnderMotorTorqueAndStaysUpright)
{
    Accelerate(3.0f);
    EXPECT_GT(bike.forwardSpeed(), 5.0f);
    EXPECT_GT(bike.body->position().z, 5.0f);
    EXPECT_NEAR(bike.body->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(bike.heading(), 0.0f, 1.0f);
    EXPECT_GT(bike.uprightness(), 0.99f);
    EXPECT_NEAR(bike.body->position().y, TestBike::kRestHeight, 0.03f);
    // The free front wheel rolls at the ground speed (a little behind while it is spun up); the
    // driven rear wheel a little faster.
    const auto surfaceSpeed = [](const WheelCollider* w) { return w->rpm() * 2.0f * Mathf::PI / 60.0f * w->radius; };
    // Turns per minute become metres per second at the tread: with a 0.33 m radius, 300 rpm is
    // 31.4 rad/s, or about 10.4 m/s.
    EXPECT_NEAR(surfaceSpeed(bike.front), bike.forwardSpeed(), 0.02f * bike.forwardSpeed());
    EXPECT_GT(surfaceSpeed(bike.rear), bike.forwardSpeed());
    EXPECT_LT(surfaceSpeed(bike.rear), 1.2f * bike.forwardSpeed());
}

TEST_F(Bike, WheelSpinsUpInTheAirAndTheBrakeStopsIt)
{
    bike.body->SetPosition({0.0f, 5.0f, 0.0f});
    // With gravity on, the bike would fall about 4.9 m in the first second and be close to
    // landing.
    bike.body->SetUseGravity(false);
    bike.rear->motorTorque = 50.0f;
    Seconds(1.0f);
    EXPECT_FALSE(bike.rear->isGrounded());
    // 50 N·m on 0.5 × 15 kg × (0.33 m)² for 1 s against the wheel's damping of 0.25 N·m·s:
    // ω = 50 / 0.25 × (1 − e^(−0.25 t / I)).
    const float inertia = 0.5f * 15.0f * TestBike::kWheelRadius * TestBike::kWheelRadius;
    const float omega = 50.0f / 0.25f * (1.0f - Mathf::Exp(-0.25f / inertia));
    // With a 0.33 m radius the inertia is about 0.817 kg·m², which gives about 52.7 rad/s, or 504
    // rpm.
    EXPECT_NEAR(bike.rear->rpm(), omega * 60.0f / (2.0f * Mathf::PI), 5.0f);
    bike.rear->motorTorque = 0.0f;
    bike.rear->brakeTorque = 100.0f;
    Seconds(1.0f);
    // The brake needs roughly 0.43 s to take off that spin. The rest of the second shows that it
    // then holds the wheel at exactly zero instead of driving it backwards.
    EXPECT_EQ(bike.rear->rpm(), 0.0f);
}

TEST_F(Bike, StopsUnderBrakeTorque)
{
    Accelerate(3.0f);
    const float speed = bike.forwardSpeed();
    const float z = bike.body->position().z;
    bike.front->brakeTorque = 400.0f;
    bike.rear->brakeTorque = 400.0f;
    Seconds(4.0f);
    EXPECT_LT(Mathf::Abs(bike.forwardSpeed()), 0.05f);
    // It stopped ahead of where it began braking, and not later than sliding on locked wheels.
    EXPECT_GT(bike.body->position().z, z + 1.0f);
    // The bound is the distance covered in four seconds without any loss of speed.
    EXPECT_LT(bike.body->position().z, z + speed * 4.0f);
    EXPECT_GT(bike.uprightness(), 0.99f);
}

TEST_F(Bike, TurnsRightUnderAPositiveSteerAngle)
{
    Accelerate(2.0f);
    bike.front->steerAngle = 5.0f;
    bike.rear->motorTorque = 60.0f;
    Seconds(2.0f);
    EXPECT_GT(bike.heading(), 20.0f);
    EXPECT_GT(bike.body->position().x, 1.0f);
    EXPECT_GT(bike.uprightness(), 0.98f);

    bike.front->steerAngle = -5.0f;
    // Read before any step with the new angle, so the difference below belongs to the left turn
    // alone.
    const float heading = bike.heading();
    Seconds(2.0f);
    EXPECT_LT(bike.heading(), heading - 20.0f);
}

TEST_F(Bike, RearSlidesWhenItsSidewaysStiffnessIsLoweredInATurn)
{
    Accelerate(2.0f);
    bike.front->steerAngle = 5.0f;
    bike.rear->motorTorque = 60.0f;
    Seconds(1.0f);
    // The gripping average has to be taken first, in the same turn, because the lowered stiffness
    // stays in force afterwards.
    const float gripping = RearSlipOver(0.5f);
    bike.rear->sidewaysFriction.stiffness = 0.3f;
    const float sliding = RearSlipOver(0.5f);
    // Without this check a gripping average of zero would let any slip at all pass the ratio
    // below.
    EXPECT_GT(gripping, 0.0f);
    EXPECT_GT(sliding, 2.0f * gripping);
}

TEST_F(Bike, GroundHitDescribesTheContact)
{
    Accelerate(1.0f);
    WheelHit hit;
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->name(), "ground");
    EXPECT_EQ(hit.normal, Vector3::up());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(hit.forwardDir, Vector3::forward()), 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(hit.sidewaysDir, Vector3::right()), 1.0f, 1e-3f);
    bike.rear->motorTorque = 150.0f;
    Steps(1);
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.0f);  // driving
    bike.rear->motorTorque = 0.0f;
    // The motor is off by now, so only the brake acts. The slip changes sign once the tread runs
    // slower than the ground.
    bike.rear->brakeTorque = 300.0f;
    Steps(5);
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);  // braking
}

} // namespace
