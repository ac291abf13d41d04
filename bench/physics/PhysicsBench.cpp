// Physics steps per second: one bike-like body riding circles on flat ground, and six riding a
// 600 m ring road built as a triangle mesh with walls. Every engine frame here is exactly one
// fixed step, so items per second are fixed steps per second.

#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/TestBike.h"
#include "tests/support/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kStep = 0.02;  // s

// Rides a bike clockwise round a circle at a steady speed: steers along the tangent and back
// onto the circle, and holds the speed with the rear motor.
class CircleRider final : public Component {
public:
    TestBike bike;
    Vector3 centre;
    float radius = 50.0f;        // m
    float cruiseSpeed = 12.0f;   // m/s

    void FixedUpdate() override
    {
        Vector3 offset = bike.body->position() - centre;
        offset.y = 0.0f;
        const float r = offset.magnitude();
        if (r < 1e-3f)
            return;
        const Vector3 tangent{offset.z / r, 0.0f, -offset.x / r};
        const float wanted = Mathf::Atan2(tangent.x, tangent.z) * Mathf::Rad2Deg;
        const float turn = Mathf::Atan2(TestBike::kWheelBase, radius) * Mathf::Rad2Deg;
        const float steer = turn + 1.5f * Mathf::DeltaAngle(bike.heading(), wanted) + 2.0f * (r - radius);
        bike.front->steerAngle = Mathf::Clamp(steer, -10.0f, 10.0f);
        bike.rear->motorTorque = Mathf::Clamp(150.0f * (cruiseSpeed - bike.forwardSpeed()), 0.0f, 300.0f);
    }
};

// A ring road of the given centre-line length: a 12 m wide road with 1 m walls on both sides.
void BuildRingRoad(float length, int segments)
{
    const float radius = length / (2.0f * Mathf::PI);
    const float halfWidth = 6.0f;  // m
    std::vector<Vector3> vertices;
    std::vector<int> road, walls;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 dir{Mathf::Sin(a), 0.0f, Mathf::Cos(a)};
        vertices.push_back(dir * (radius - halfWidth));
        vertices.push_back(dir * (radius + halfWidth));
        vertices.push_back(dir * (radius - halfWidth) + Vector3{0.0f, 1.0f, 0.0f});
        vertices.push_back(dir * (radius + halfWidth) + Vector3{0.0f, 1.0f, 0.0f});
    }
    for (int i = 0; i < segments; ++i) {
        const int a = 4 * i, b = 4 * ((i + 1) % segments);
        road.insert(road.end(), {a, b, a + 1, a + 1, b, b + 1});
        walls.insert(walls.end(), {a, a + 2, b, b, a + 2, b + 2, a + 1, b + 1, a + 3, a + 3, b + 1, b + 3});
    }
    GameObject* track = GameObject::Create("track");
    track->AddComponent<MeshCollider>()->SetMesh(vertices, road);
    GameObject* wall = GameObject::Create("walls");
    wall->tag = "wall";
    wall->AddComponent<MeshCollider>()->SetMesh(vertices, walls);
}

std::unique_ptr<EngineHarness> NewEngine()
{
    auto harness = std::make_unique<EngineHarness>();
    harness->engine().AddSubsystem(std::make_unique<PhysicsWorld>());
    harness->clock().SetStep(kStep);
    return harness;
}

CircleRider* AddRider(Vector3 centre, float radius, float angleDegrees)
{
    const float a = angleDegrees * Mathf::Deg2Rad;
    const Vector3 start = centre + Vector3{Mathf::Sin(a), 0.0f, Mathf::Cos(a)} * radius;
    TestBike bike = TestBike::Build(start, angleDegrees + 90.0f);
    auto* rider = bike.root->AddComponent<CircleRider>();
    rider->bike = bike;
    rider->centre = centre;
    rider->radius = radius;
    return rider;
}

void RunSteps(benchmark::State& state, EngineHarness& harness, const std::vector<CircleRider*>& riders)
{
    const PhysicsWorld* physics = harness.engine().GetSubsystem<PhysicsWorld>();
    if (!physics) {
        state.SkipWithError("no physics world");
        return;
    }
    harness.RunFrames(100);  // settle on the suspension and get going
    const auto steps = physics->stepCount();
    for (auto _ : state)
        harness.RunFrames(1);
    state.SetItemsProcessed(physics->stepCount() - steps);
    // Sanity of the ride: how many bikes are still upright on the road at its speed.
    int riding = 0;
    for (const CircleRider* r : riders)
        riding += r->bike.uprightness() > 0.95f && r->bike.body->position().y > 0.0f && r->bike.forwardSpeed() > 8.0f;
    state.counters["riding"] = riding;
}

void BM_OneBikeOnFlatGround(benchmark::State& state)
{
    auto harness = NewEngine();
    MakeBoxGround();
    const std::vector<CircleRider*> riders{AddRider(Vector3::zero(), 50.0f, 0.0f)};
    RunSteps(state, *harness, riders);
}

void BM_SixBikesOnRingTrack(benchmark::State& state)
{
    auto harness = NewEngine();
    constexpr float kLength = 600.0f;  // m of centre line
    BuildRingRoad(kLength, 240);
    std::vector<CircleRider*> riders;
    for (int i = 0; i < 6; ++i)
        riders.push_back(AddRider(Vector3::zero(), kLength / (2.0f * Mathf::PI), 60.0f * static_cast<float>(i)));
    RunSteps(state, *harness, riders);
}

} // namespace

BENCHMARK(BM_OneBikeOnFlatGround);
BENCHMARK(BM_SixBikesOnRingTrack);
