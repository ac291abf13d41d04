/*
 * Casts rays through small scenes of box colliders and checks which collider, body, point and
 * distance come back. The tests build on two static boxes that the fixture places on the +Z axis,
 * and add or move objects as they need. Most go through the static Physics::Raycast, while the
 * last one compares PhysicsWorld's AnyBodyAlong with a real cast along the same ray. Several cast
 * straight after changing the scene; where a step has to come first, the test runs it itself.
 */
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

class Raycasts : public PhysicsTest {
protected:
    // Two unit boxes on the +Z axis, at 5 m and at 10 m.
    void SetUp() override
    {
        nearBox = Box("near", {0.0f, 0.0f, 5.0f});
        farBox = Box("far", {0.0f, 0.0f, 10.0f});
    }

    // Leaves the collider at its default size, so its faces lie 0.5 m from the position: the near
    // box spans z = 4.5 to 5.5. The distances in the tests follow from this.
    static BoxCollider* Box(const char* name, Vector3 position)
    {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<BoxCollider>();
    }

    BoxCollider* nearBox = nullptr;
    BoxCollider* farBox = nullptr;
};

TEST_F(Raycasts, HitsTheNearestColliderAndReportsIt)
{
    RaycastHit hit;
    // No step has run since SetUp made the boxes, so a query has to find colliders that are newer
    // than the last step.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_EQ(hit.transform, nearBox->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.point, (Vector3{0.0f, 0.0f, 4.5f}));
    EXPECT_EQ(hit.normal, Vector3::back());

    // From z = 20 looking back, the far box comes first. The direction is 3 long, so it need not
    // be a unit vector.
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -3.0f}), hit));
    EXPECT_EQ(hit.collider, farBox);
}

TEST_F(Raycasts, MissesBeyondItsLengthAndWithoutADirection)
{
    // The two lengths lie 0.1 m either side of the near face at 4.5 m.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 4.4f));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 4.6f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::back()));
}

TEST_F(Raycasts, IgnoresTriggersUnlessAsked)
{
    BoxCollider* gate = Box("gate", {0.0f, 0.0f, 2.0f});
    gate->SetIsTrigger(true);
    RaycastHit hit;
    // The gate spans z = 1.5 to 2.5, in front of the near box, so whichever collider is reported
    // tells whether the trigger was counted.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, nearBox);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                 Physics::QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, gate);
    // Changes what a call without a trigger argument does; the cast below is the same as the first
    // one, yet now finds the gate.
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, gate);
}

TEST_F(Raycasts, SkipsLayersOutsideTheMask)
{
    nearBox->gameObject()->layer = 8;
    RaycastHit hit;
    // ~(1 << 8) has every bit set but bit 8, so only the near box's layer is left out.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, ~(1 << 8)));
    EXPECT_EQ(hit.collider, farBox);
    nearBox->gameObject()->layer = 2;  // "Ignore Raycast" is outside the default mask
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, farBox);
}

TEST_F(Raycasts, ReportsTheChildColliderOfABody)
{
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    body->AddComponent<BoxCollider>();
    GameObject* arm = GameObject::Create("arm", body->transform());
    arm->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    auto* armBox = arm->AddComponent<BoxCollider>();

    RaycastHit hit;
    // The arm's box is centred at (3, 0, 2) with its top at y = 0.5. The body's own box ends at z
    // = 0.5, so this ray can only meet the child's.
    ASSERT_TRUE(Physics::Raycast({3.0f, 5.0f, 2.0f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, armBox);
    EXPECT_EQ(hit.rigidbody, rb);
    // The collider is the child's, but the transform is that of the object holding the Rigidbody,
    // unlike a box without a body, which reports its own.
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

TEST_F(Raycasts, SeesMovedStaticCollidersAfterAStep)
{
    nearBox->transform()->SetPosition({0.0f, 3.0f, 5.0f});
    RaycastHit hit;
    // At y = 3 the box spans 2.5 to 3.5, clear of the ray at y = 0. The move is only expected to
    // show after a step.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, farBox);
}

// A ray that only looks for bodies may be left out when no body is near it; the answer must never
// be "no body" where a cast would have hit one.
TEST_F(Raycasts, AnyBodyAlongIsFalseOnlyWhereNoCastCouldHitABody)
{
    GameObject* bike = GameObject::Create("bike");
    bike->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    auto* rb = bike->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    bike->AddComponent<BoxCollider>();
    Steps(1);
    // The body's box spans x = 2.5 to 3.5, and with gravity off the step leaves it there. So a
    // length of 2.6 ends 0.1 m inside it and 2.0 stops 0.5 m short.
    const struct {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        float length;
        const Rigidbody* ignore;
        bool expected;
    } cases[] = {
        {"straight through the body", {0.0f, 0.0f, 0.0f}, Vector3::right(), 10.0f, nullptr, true},
        {"ending just inside its face", {0.0f, 0.0f, 0.0f}, Vector3::right(), 2.6f, nullptr, true},
        {"stopping short of it", {0.0f, 0.0f, 0.0f}, Vector3::right(), 2.0f, nullptr, false},
        {"pointing away from it", {0.0f, 0.0f, 0.0f}, Vector3::left(), 10.0f, nullptr, false},
        {"passing above it", {0.0f, 3.0f, 0.0f}, Vector3::right(), 10.0f, nullptr, false},
        {"starting inside it", {3.0f, 0.0f, 0.0f}, Vector3::up(), 0.1f, nullptr, true},
        {"through the body it leaves out", {0.0f, 0.0f, 0.0f}, Vector3::right(), 10.0f, rb, false},
        {"without a direction", {0.0f, 0.0f, 0.0f}, Vector3::zero(), 10.0f, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(physics().AnyBodyAlong(c.origin, c.direction, c.length, c.ignore), c.expected) << c.what;
        RaycastHit hit;
        // The hit is read only once the cast has succeeded. The near and far boxes have no
        // Rigidbody, so hitting one of them does not count as finding the body.
        const bool castFindsTheBody = physics().Raycast(c.origin, c.direction, c.length, Physics::DefaultRaycastLayers,
                                                        Physics::QueryTriggerInteraction::Ignore, &hit, c.ignore) &&
                                      hit.rigidbody == rb;
        // Checked in one direction only: AnyBodyAlong may say true where the cast finds nothing,
        // but not the reverse.
        if (castFindsTheBody) {
            EXPECT_TRUE(physics().AnyBodyAlong(c.origin, c.direction, c.length, c.ignore)) << c.what;
        }
    }
}

} // namespace
