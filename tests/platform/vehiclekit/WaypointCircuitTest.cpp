/*
 * Checks the route arithmetic on a rectangle with sides of 40, 20, 40 and 20 m, so each expected
 * distance can be worked out by hand. No physics is added; each test makes its harness before the
 * route objects.
 */
#include "platform/vehiclekit/WaypointCircuit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// A 40 m x 20 m rectangle: 0 -> (40, 0, 0) -> (40, 0, 20) -> (0, 0, 20) -> back.
WaypointCircuit* Rectangle()
{
    GameObject* route = GameObject::Create("Route");
    const Vector3 corners[] = {{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}};
    for (const Vector3& c : corners)
        GameObject::Create("P", route->transform())->transform()->SetPosition(c);
    return route->AddComponent<WaypointCircuit>();
}

} // namespace

TEST(WaypointCircuit, DistancesWrapRoundTheLoop)
{
    EngineHarness harness;
    const WaypointCircuit* route = Rectangle();
    ASSERT_FLOAT_EQ(route->length(), 120.0f);
    EXPECT_EQ(route->GetRoutePosition(50.0f), (Vector3{40.0f, 0.0f, 10.0f}));
    EXPECT_EQ(route->GetRoutePosition(170.0f), (Vector3{40.0f, 0.0f, 10.0f}));
    // -10 wraps to 110, which is 10 m along the last side from (0, 0, 20).
    EXPECT_EQ(route->GetRoutePosition(-10.0f), (Vector3{0.0f, 0.0f, 10.0f}));
    EXPECT_EQ(route->GetRouteDirection(50.0f), (Vector3{0.0f, 0.0f, 1.0f}));
}

TEST(WaypointCircuit, NearestDistanceProjectsOntoTheClosestSegment)
{
    EngineHarness harness;
    const WaypointCircuit* route = Rectangle();
    EXPECT_NEAR(route->NearestDistance({10.0f, 0.0f, -3.0f}, 0.0f), 10.0f, 1e-4f);
    // 15 m along the second side, which begins at 40 m, gives 55.
    EXPECT_NEAR(route->NearestDistance({43.0f, 0.0f, 15.0f}, 0.0f), 55.0f, 1e-4f);
    // A narrow window round the hint keeps it on the nearby part of the loop.
    EXPECT_NEAR(route->NearestDistance({2.0f, 0.0f, 9.0f}, 118.0f, 15.0f), 111.0f, 1e-4f);
}

TEST(WaypointCircuit, TurnRateIsZeroOnStraightsAndGrowsInCorners)
{
    EngineHarness harness;
    const WaypointCircuit* route = Rectangle();
    EXPECT_FLOAT_EQ(route->TurnRate(5.0f, 20.0f), 0.0f);
    // From 30 m to 50 m the route takes in one 90 degree corner, at 40 m, so the rate is 4.5
    // degrees per metre; from 5 m to 25 m there is none.
    EXPECT_NEAR(route->TurnRate(30.0f, 20.0f), 90.0f / 20.0f, 1e-3f);
}
