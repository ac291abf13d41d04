/*
 * Plays the same scripted ride twice, each in a fresh engine, and compares the final poses byte
 * for byte. Ride builds the scene, sets the wheel inputs from the step number before each frame,
 * and packs the end state of four bodies into a Pose. Any input that differed between the two
 * calls, such as wall time, would break the comparison.
 */
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/platform/physics/TestBike.h"

#include <cstring>

namespace {

// Floats alone, 3 + 4 for each body and 28 in all, so there is no padding that memcmp could trip
// over.
struct Pose {
    float values[7 * 4];  // position and rotation of four bodies
};

// A bike ridden through throttle, steering and braking, a tumbling box and a bouncing ball,
// 1,000 steps from a fresh engine.
Pose Ride()
{
    EngineHarness harness;
    harness.engine().AddSubsystem(std::make_unique<PhysicsWorld>());
    harness.clock().SetStep(0.02);
    MakeMeshGround();
    TestBike bike = TestBike::Build({0.0f, 0.0f, 0.0f});
    TestBike other = TestBike::Build({3.0f, 0.0f, 0.0f}, 30.0f);
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition({-2.0f, 4.0f, 1.0f});
    box->transform()->SetRotation(Quaternion::Euler(20.0f, 30.0f, 40.0f));
    box->AddComponent<BoxCollider>();
    auto* boxBody = box->AddComponent<Rigidbody>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({-2.0f, 8.0f, 1.2f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* ballBody = ball->AddComponent<Rigidbody>();

    for (int step = 0; step < 1000; ++step) {
        const float t = static_cast<float>(step) * 0.02f;
        // Throttle lasts for steps 0 to 599, the bike then rolls freely, and both wheels brake
        // from step 800 on.
        bike.rear->motorTorque = step < 600 ? 250.0f : 0.0f;
        bike.front->steerAngle = 5.0f * Mathf::Sin(t);
        bike.front->brakeTorque = bike.rear->brakeTorque = step >= 800 ? 300.0f : 0.0f;
        other.rear->motorTorque = 150.0f;
        other.front->steerAngle = -3.0f;
        harness.RunFrames(1);
    }
    Pose pose{};
    int i = 0;
    // The order decides the slots: the bike comes first, so values[0] and values[2] are its x and
    // z.
    for (const Rigidbody* rb : {bike.body, other.body, boxBody, ballBody}) {
        const Vector3 p = rb->position();
        const Quaternion q = rb->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            pose.values[i++] = v;
    }
    return pose;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPosesAfterAThousandSteps)
{
    const Pose first = Ride();
    const Pose second = Ride();
    // Compares bits, not values within a tolerance, so a difference in the last digit fails.
    EXPECT_EQ(std::memcmp(first.values, second.values, sizeof(first.values)), 0);
    // The ride went somewhere: the bike moved tens of metres.
    EXPECT_GT(Mathf::Abs(first.values[2]) + Mathf::Abs(first.values[0]), 20.0f);
}

} // namespace
