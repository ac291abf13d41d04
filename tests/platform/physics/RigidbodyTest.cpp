/*
 * Checks how a Rigidbody answers to gravity, forces, teleports, constraints and kinematic pushes.
 * The tests build on PhysicsTest, where a frame is one step of 0.02 s, so expected speeds can be
 * worked out by hand. Two parameterised suites take their rows from RestCase and ForceCase, and
 * the remaining tests set up a single situation each. Gravity is switched off where it would
 * disturb the numbers.
 */
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/platform/physics/TestBike.h"

#include <functional>

namespace {

// Wrapped in a function so that it can fill the shape slot of a RestCase.
void AddBox(GameObject& g)
{
    g.AddComponent<BoxCollider>();
}

// One row of the resting test. Ground and shape are functions rather than objects because the
// table is built before the fixture has an engine to create objects in.
struct RestCase {
    const char* name;
    std::function<GameObject*()> ground;
    std::function<void(GameObject&)> shape;
    Vector3 scale;
    float restHeight;  // m
};

// Each row gets a new fixture, and with it a new world, so no ground is left over from the row
// before.
class DroppedBody : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(DroppedBody, RestsOnTheGroundAtItsHeight)
{
    const RestCase& c = GetParam();
    c.ground();
    GameObject* go = GameObject::Create("dropped");
    go->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    go->transform()->SetLocalScale(c.scale);
    c.shape(*go);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(10.0f);

    // A fall of 2.5 m takes about 0.7 s under earth gravity, which leaves the body some three
    // seconds to settle.
    Seconds(4.0f);

    EXPECT_NEAR(rb->position().y, c.restHeight, 0.01f);
    // The object must be shown where the body rests, so the Transform is checked as well.
    EXPECT_NEAR(go->transform()->position().y, c.restHeight, 0.01f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DroppedBody,
    ::testing::Values(
        RestCase{"UnitBoxOnBox", MakeBoxGround, AddBox, Vector3::one(), 0.5f},
        RestCase{"UnitBoxOnMesh", MakeMeshGround, AddBox, Vector3::one(), 0.5f},
        RestCase{"ScaledBoxOnMesh", MakeMeshGround, AddBox, Vector3{2, 2, 2}, 1.0f},
        RestCase{"OffsetSphereOnBox", MakeBoxGround,
                 [](GameObject& g) {
                     auto* s = g.AddComponent<SphereCollider>();
                     s->SetRadius(0.25f);
                     s->SetCenter({0.0f, -0.5f, 0.0f});
                 },
                 Vector3::one(), 0.75f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ForceCase {
    Rigidbody::ForceMode mode;
    float expectedSpeed;  // m/s after one step of a 10 N-ish push on 2 kg
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheEngineDefinesThem)
{
    GameObject* go = GameObject::Create("body");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetUseGravity(false);
    // Drag would take a little off the 3 rad/s before it is read.
    rb->SetAngularDrag(0.0f);
    // The push comes after this step, so the speeds read below include exactly one step with it.
    Steps(1);

    rb->AddForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
    // A velocity change ignores mass and inertia, so the spin must be 3 rad/s whatever mode the
    // linear push uses.
    rb->AddTorque({0.0f, 3.0f, 0.0f}, Rigidbody::ForceMode::VelocityChange);
    Steps(1);

    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 3.0f, 1e-4f);
}

// For 10 units on 2 kg over 0.02 s, Force gives 0.1 m/s, Acceleration 0.2, Impulse 5 and
// VelocityChange 10. The first two scale with the step length and the first and third with the
// mass.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ForceCase{Rigidbody::ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{Rigidbody::ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{Rigidbody::ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{Rigidbody::ForceMode::VelocityChange, 10.0f}));

TEST_F(PhysicsTest, ForceAtAPointOffTheCentreOfMassAlsoTurnsTheBody)
{
    GameObject* go = GameObject::Create("body");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Steps(1);
    // No step follows, so an impulse must show in the velocities at once.
    rb->AddForceAtPosition({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, Rigidbody::ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    // r × F = (1,0,0) × (0,0,1) = (0,-1,0); a unit box of 1 kg has inertia 1/6 kg·m².
    EXPECT_NEAR(rb->angularVelocity().y, -6.0f, 1e-3f);
    // Velocity at a point is v + ω × r, and (0,-6,0) × (1,0,0) = (0,0,6), which adds to the 1 m/s
    // of the centre.
    EXPECT_NEAR(rb->GetPointVelocity({1.0f, 0.0f, 0.0f}).z, 1.0f + 6.0f, 1e-3f);
}

TEST_F(PhysicsTest, TransformMovedByGameplayTeleportsTheBody)
{
    MakeBoxGround();
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    Seconds(0.5f);

    // Written to the Transform between steps; the next step must move the body there instead of
    // putting the object back.
    go->transform()->SetPosition({5.0f, 0.5f, 2.0f});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 5.0f, 0.005f);
    EXPECT_NEAR(rb->position().z, 2.0f, 0.005f);

    // The other direction: moving the body updates the Transform at once, before a step runs.
    rb->SetPosition({-3.0f, 0.5f, 0.0f});
    EXPECT_EQ(go->transform()->position(), (Vector3{-3.0f, 0.5f, 0.0f}));
    Steps(1);
    EXPECT_NEAR(rb->position().x, -3.0f, 0.005f);
}

TEST_F(PhysicsTest, CentreOfMassMovesWithoutMovingTheObjectAndTheInertiaCanBeKept)
{
    GameObject* go = GameObject::Create("body");
    go->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    go->AddComponent<BoxCollider>()->SetCenter({0.0f, 0.0f, 1.0f});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Steps(1);
    EXPECT_EQ(rb->centerOfMass(), (Vector3{0.0f, 0.0f, 1.0f}));  // from the collider
    const Vector3 inertia = rb->inertiaTensor();
    // A 1 kg unit cube has (1 + 1) / 12 = 1/6 about its own centre. The collider's offset adds
    // nothing, since the centre of mass moved with it.
    EXPECT_NEAR(inertia.x, 1.0f / 6.0f, 1e-4f);

    // As the bike does at its start: keep the tensor, move the centre of mass, restore it.
    rb->SetCenterOfMass({0.0f, -0.5f, 0.0f});
    // The new point is 0.5 m below and 1 m behind the box's centre, which adds 0.25 + 1 = 1.25
    // about x.
    EXPECT_GT(rb->inertiaTensor().x, inertia.x);  // the automatic tensor is about the new point
    rb->SetInertiaTensor(inertia);
    // A tensor set by hand must survive the steps and not be worked out again.
    Steps(5);
    EXPECT_EQ(rb->inertiaTensor(), inertia);
    EXPECT_EQ(rb->position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(go->transform()->position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(rb->worldCenterOfMass(), (Vector3{1.0f, 1.5f, 3.0f}));

    // Goes back to the automatic tensor, which is about the moved centre of mass and so is larger
    // than the first one.
    rb->ResetInertiaTensor();
    Steps(1);
    EXPECT_GT(rb->inertiaTensor().x, inertia.x);
}

TEST_F(PhysicsTest, FrozenRotationAxesDoNotTurn)
{
    GameObject* go = GameObject::Create("body");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(Rigidbody::Constraints::FreezeRotationX | Rigidbody::Constraints::FreezeRotationZ);
    Steps(1);
    rb->AddTorque({5.0f, 5.0f, 5.0f}, Rigidbody::ForceMode::Impulse);
    Steps(10);
    // Exactly zero, not nearly: a frozen axis must not pick up even a small drift.
    EXPECT_EQ(rb->angularVelocity().x, 0.0f);
    EXPECT_EQ(rb->angularVelocity().z, 0.0f);
    // The impulse alone would give 5 / (1/6) = 30 rad/s on the free axis; the low bound leaves
    // room for whatever slows it.
    EXPECT_GT(rb->angularVelocity().y, 1.0f);
}

TEST_F(PhysicsTest, KinematicBodyMovesToItsTargetAndPushesADynamicOne)
{
    GameObject* pusher = GameObject::Create("pusher");
    pusher->AddComponent<BoxCollider>();
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    GameObject* box = GameObject::Create("box");
    // Leaves a gap of 0.5 m between the faces, so the pusher travels half its way before it
    // touches the box.
    box->transform()->SetPosition({0.0f, 0.0f, 1.5f});
    box->AddComponent<BoxCollider>();
    auto* rb = box->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Steps(1);

    for (int i = 1; i <= 50; ++i) {
        // Worked out from the step number, so rounding does not add up over the 50 moves.
        kin->MovePosition({0.0f, 0.0f, 0.02f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_NEAR(kin->position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(kin->velocity().z, 1.0f, 1e-3f);  // 2 cm per 0.02 s step
    // The pusher's front ends at 1.5, which puts the box's centre near 2.0 or beyond; 1.9 allows
    // for contact slack.
    EXPECT_GT(rb->position().z, 1.9f);            // pushed ahead
}

TEST_F(PhysicsTest, InterpolatedBodyShowsBetweenStepsWithoutChangingTheSimulation)
{
    // Frames of 1/60 s are shorter than a physics step, so some of them end between two steps.
    harness.clock().SetStep(1.0 / 60.0);
    const auto drop = [](const char* name, float x, Rigidbody::Interpolation mode) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 10.0f, 0.0f});
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetInterpolation(mode);
        return rb;
    };
    Rigidbody* plain = drop("plain", 0.0f, Rigidbody::Interpolation::None);
    Rigidbody* smooth = drop("smooth", 5.0f, Rigidbody::Interpolation::Interpolate);
    // 47 frames last 0.783 s, or 39.17 steps, so the run stops part of the way into a step.
    harness.RunFrames(47);

    // Compared exactly, because interpolation may change the shown pose but not the simulated one.
    EXPECT_EQ(smooth->position().y, plain->position().y);
    EXPECT_EQ(smooth->velocity().y, plain->velocity().y);
    // Shown a fraction of a step behind the physics pose while it falls.
    EXPECT_GE(smooth->transform()->position().y, smooth->position().y);
    // The lag must stay below the distance fallen in one step. Velocity is negative here, hence
    // the minus sign.
    EXPECT_LT(smooth->transform()->position().y - smooth->position().y, -smooth->velocity().y * kStep + 1e-4f);
}

TEST_F(PhysicsTest, BodyWithoutPhysicsWorldStaysWhereItIs)
{
    // This second engine gets no PhysicsWorld, and the body is made after it, so ten frames must
    // pass without gravity moving it.
    EngineHarness bare;
    GameObject* go = GameObject::Create("lonely");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    bare.RunFrames(10);
    EXPECT_EQ(rb->position(), Vector3::zero());
    // The box lies right below the ray, yet without a world the cast is a plain miss.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
}

} // namespace
