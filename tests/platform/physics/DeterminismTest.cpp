#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/platform/physics/TestBike.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// Position and rotation of the two bikes, the box and the ball, then of the pile's boxes.
struct Pose {
    std::vector<float> values;
    bool operator==(const Pose&) const = default;
};

// What the physics world ran before the ride: a scene of boxes tumbling onto each other for some
// steps, then emptied, and some steps with nothing in the world.
struct History {
    const char* what;
    int sceneSteps;
    int emptySteps;
    int boxes = 6;
};

void RunHistory(EngineHarness& harness, const History& history)
{
    if (history.sceneSteps > 0) {
        std::vector<GameObject*> scene{MakeMeshGround()};
        for (int i = 0; i < history.boxes; ++i) {
            GameObject* box = GameObject::Create("earlier box");
            box->transform()->SetPosition({0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0.0f});
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
            scene.push_back(box);
        }
        harness.RunFrames(history.sceneSteps);
        for (GameObject* go : scene)
            harness.world().DestroyImmediate(go);  // as a scene unloads
    }
    harness.RunFrames(history.emptySteps);
}

// A bike ridden through throttle, steering and braking, and a second bike, a box and a ball that
// fall onto each other, 1,000 steps from what the engine ran before.
Pose Ride(const History& history = {"nothing", 0, 0})
{
    EngineHarness harness;
    harness.engine().AddSubsystem(std::make_unique<PhysicsWorld>());
    harness.clock().SetStep(0.02);
    harness.RunFrames(1);  // the engine's first frame has no length and runs no step
    RunHistory(harness, history);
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
    // A jumble of boxes under them, landing across the seams of a floor of static tiles: one
    // island of many contacts, solved in the order Bullet found them.
    for (int i = 0; i < 16; ++i) {
        GameObject* tile = GameObject::Create("tile");
        tile->transform()->SetPosition({-3.0f + 0.5f * static_cast<float>(i % 4), 0.1f, 0.2f + 0.5f * static_cast<float>(i / 4)});
        tile->AddComponent<BoxCollider>()->SetSize({0.5f, 0.2f, 0.5f});
    }
    std::vector<const Rigidbody*> pileBodies;
    for (int i = 0; i < 6; ++i) {
        GameObject* pile = GameObject::Create("pile");
        const float f = static_cast<float>(i);
        pile->transform()->SetPosition({-2.2f + 0.15f * f, 0.6f + 1.05f * f, 0.8f + 0.1f * f});
        pile->transform()->SetRotation(Quaternion::Euler(7.0f * f, 11.0f * f, 5.0f * f));
        pile->AddComponent<BoxCollider>();
        pileBodies.push_back(pile->AddComponent<Rigidbody>());
    }

    for (int step = 0; step < 1000; ++step) {
        const float t = static_cast<float>(step) * 0.02f;
        bike.rear->motorTorque = step < 600 ? 250.0f : 0.0f;
        bike.front->steerAngle = 5.0f * Mathf::Sin(t);
        bike.front->brakeTorque = bike.rear->brakeTorque = step >= 800 ? 300.0f : 0.0f;
        other.rear->motorTorque = 150.0f;
        other.front->steerAngle = -3.0f;
        harness.RunFrames(1);
    }
    std::vector<const Rigidbody*> bodies{bike.body, other.body, boxBody, ballBody};
    bodies.insert(bodies.end(), pileBodies.begin(), pileBodies.end());
    Pose pose;
    for (const Rigidbody* rb : bodies) {
        const Vector3 p = rb->position();
        const Quaternion q = rb->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            pose.values.push_back(v);
    }
    return pose;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPosesAfterAThousandSteps)
{
    const Pose first = Ride();
    const Pose second = Ride();
    EXPECT_TRUE(first == second);  // bit for bit: -0 and 0 and every last digit alike
    // The ride went somewhere: the bike moved tens of metres.
    EXPECT_GT(Mathf::Abs(first.values[2]) + Mathf::Abs(first.values[0]), 20.0f);
}

// A race replayed in a fresh process must step as it did in the game, where menus and earlier
// races ran in the same physics world first.
class RideAfterHistory : public ::testing::TestWithParam<History> {};

TEST_P(RideAfterHistory, StepsBitIdenticallyToARideInAFreshWorld)
{
    const Pose fresh = Ride();
    const Pose after = Ride(GetParam());
    EXPECT_TRUE(after == fresh);
}

INSTANTIATE_TEST_SUITE_P(Table, RideAfterHistory,
                         ::testing::Values(History{"one empty step", 0, 1}, History{"two empty steps", 0, 2},
                                           History{"a scene of boxes, emptied", 120, 0},
                                           History{"a scene of boxes, then empty steps", 77, 5},
                                           History{"a scene of 17 boxes", 60, 0, 17}, History{"a scene of 40 boxes", 60, 3, 40}),
                         [](const auto& row) {
                             std::string name;
                             for (const char* c = row.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
