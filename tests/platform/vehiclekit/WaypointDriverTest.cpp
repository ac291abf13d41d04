/*
 * Rides drivers round the waypoint circle in simulated time and checks the outcome: holding a
 * lane, waiting at a gate, recovering when blocked, and keeping behind another vehicle. Each test
 * builds engine, ground, route and vehicles in that order, sets the driver's fields before the
 * first frame, then advances the harness. Frame counts are written as seconds times 60.
 */
#include "tests/platform/vehiclekit/KitScene.h"

#include <gtest/gtest.h>

namespace {

float DistanceFromCentre(const Component* c)
{
    Vector3 p = c->transform()->position();
    // Height is dropped, so the suspension's rise and fall does not count as leaving the circle.
    p.y = 0.0f;
    return p.magnitude();
}

} // namespace

TEST(WaypointDriver, RidesTheCircuitParallelAtItsLaneOffset)
{
    auto harness = KitScene::NewEngine();
    KitScene::Ground();
    WaypointCircuit* route = KitScene::Circle();
    WaypointDriver* driver = KitScene::Vehicle("rider", {2.0f, 0.0f, -KitScene::kRadius - 2.0f}, 90.0f, route);
    driver->laneOffset = 2.0f;  // outside the circle: right of the anticlockwise route
    driver->cruiseSpeed = 14.0f;
    // Time to get up to speed; the lane error counts only afterwards.
    harness->RunFor(8.0);
    float worst = 0.0f;
    // 30 s at 14 m/s is about 420 m, more than one lap of the 62 m lane circle (about 390 m), and
    // looking at each frame catches even a brief swerve.
    for (int i = 0; i < 30 * 60; ++i) {
        harness->RunFrames(1);
        worst = Mathf::Max(worst, Mathf::Abs(DistanceFromCentre(driver) - (KitScene::kRadius + 2.0f)));
    }
    EXPECT_LT(worst, 1.0f) << "metres off its lane";
    EXPECT_NEAR(driver->vehicle->forwardSpeed(), 14.0f, 1.5f);
    EXPECT_GT(driver->vehicle->uprightness(), 0.9f);
    EXPECT_EQ(driver->resets(), 0);
}

TEST(WaypointDriver, WaitsForItsStartGate)
{
    auto harness = KitScene::NewEngine();
    KitScene::Ground();
    WaypointCircuit* route = KitScene::Circle();
    WaypointDriver* driver = KitScene::Vehicle("rider", {0.0f, 0.0f, -KitScene::kRadius}, 90.0f, route);
    bool go = false;
    // Captures go by reference, so changing the local further down opens the gate.
    driver->startGate = [&go] { return go; };
    // The suspension settles first, so its sinking is not measured as movement.
    harness->RunFor(1.0);
    const Vector3 start = driver->transform()->position();
    harness->RunFor(4.0);
    EXPECT_LT(Vector3::Distance(start, driver->transform()->position()), 0.1f);
    EXPECT_EQ(driver->resets(), 0) << "waiting is not being stuck";
    go = true;
    harness->RunFor(3.0);
    EXPECT_GT(Vector3::Distance(start, driver->transform()->position()), 10.0f);
}

TEST(WaypointDriver, PutsAStuckVehicleBackOnTheRoute)
{
    auto harness = KitScene::NewEngine();
    KitScene::Ground();
    WaypointCircuit* route = KitScene::Circle();
    WaypointDriver* driver = KitScene::Vehicle("rider", {0.0f, 0.0f, -KitScene::kRadius}, 90.0f, route);
    // A block across the road 2 m ahead: the driver's rays look for vehicles, not for walls.
    GameObject* block = GameObject::Create("block");
    block->transform()->SetPosition({3.0f, 1.0f, -KitScene::kRadius});
    // Stands on the ground from x = 2.5 to 3.5 and reaches 3 m to each side of the line.
    block->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 6.0f});
    harness->RunFor(2.0);
    EXPECT_EQ(driver->resets(), 0) << "pulling away slowly is not being stuck";
    ASSERT_TRUE(harness->RunUntil([&] { return driver->resets() == 1; }, 5 * 60));
    EXPECT_GT(driver->vehicle->uprightness(), 0.9f);
    EXPECT_NEAR(DistanceFromCentre(driver), KitScene::kRadius, 0.5f);
}

TEST(WaypointDriver, EasesOffBehindAVehicleAhead)
{
    auto harness = KitScene::NewEngine();
    KitScene::Ground();
    WaypointCircuit* route = KitScene::Circle();
    WaypointDriver* blocker = KitScene::Vehicle("blocker", {0.0f, 0.0f, -KitScene::kRadius}, 90.0f, route);
    blocker->startGate = [] { return false; };
    WaypointDriver* driver = KitScene::Vehicle("rider", {-6.0f, 0.0f, -KitScene::kRadius}, 90.0f, route);
    driver->cruiseSpeed = 14.0f;
    harness->RunFor(0.5);
    // The wanted speed is compared because the real one, half a second from rest, would be below
    // cruising speed in any case.
    EXPECT_LT(driver->wantedSpeed(), driver->cruiseSpeed);
}

// A slower vehicle ahead and a little off its line (a narrow bike the middle ray alone misses):
// the driver comes up behind it and rides at its pace without running into it.
TEST(WaypointDriver, FollowsASlowerVehicleJustOffItsLineWithoutHittingIt)
{
    auto harness = KitScene::NewEngine();
    KitScene::Ground();
    WaypointCircuit* route = KitScene::Circle();
    WaypointDriver* slow = KitScene::Vehicle("slow", {0.0f, 0.0f, -KitScene::kRadius}, 90.0f, route);
    slow->cruiseSpeed = 6.0f;
    slow->laneOffset = 0.4f;
    slow->tuning.avoidOffset = 0.0f;
    WaypointDriver* driver = KitScene::Vehicle("rider", {-12.0f, 0.0f, -KitScene::kRadius}, 90.0f, route);
    driver->cruiseSpeed = 14.0f;
    driver->tuning.avoidOffset = 0.0f;  // it cannot go round: it has to follow
    float closest = 1e9f;
    for (int i = 0; i < 15 * 60; ++i) {
        harness->RunFrames(1);
        closest = Mathf::Min(closest, Vector3::Distance(slow->transform()->position(), driver->transform()->position()));
    }
    // The wheels reach 0.7 + 0.33 = 1.03 m from each centre, so 2.06 m would be tyre against tyre;
    // 2.2 m demands a small gap.
    EXPECT_GT(closest, 2.2f) << "metres between the two bodies' centres (1.6 m long each)";
    EXPECT_NEAR(driver->vehicle->forwardSpeed(), slow->vehicle->forwardSpeed(), 1.5f);
}
