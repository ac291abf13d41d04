// The rider's pose: feet down when slow and level, the reverse pose, lean with the steering.

#include "race/bike/biker_logic_mecanim.h"
#include "race/bike/pro_bike5.h"
#include "race/control/controlHub.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// A bare scene with one bike and its rider instead of a whole race. The tests set speed, tilt,
// reverse flag and steering by hand, then read what the rider wrote to the animator.
class Rider : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Open(SceneCatalog::kBaseScene);
        hub = GameObject::Create("gameScenario")->AddComponent<controlHub>();
        bike = GameObject::Create("YOU");
        body = bike->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        controller = bike->AddComponent<pro_bike5>();
        // Switched off so that the velocity and the reverse flag stay as the tests set them.
        // Gravity is off for the same reason.
        controller->SetEnabled(false);
        GameObject* riderObject = GameObject::Create("Rider", bike->transform());
        animator = riderObject->AddComponent<Animator>();
        rider = riderObject->AddComponent<biker_logic_mecanim>();
        rider->bikeRideOn = bike;
        rider->fakeCharPhysJoint = GameObject::Create("Joint", bike->transform())->transform();
        game.RunFrames(1);
    }

    // Sets the speed at once, with no braking in between. The body takes metres per second, so 36
    // km/h becomes 10.
    void RideAt(float kmh)
    {
        body->SetVelocity({0.0f, 0.0f, kmh / 3.6f});
        game.RunFrames(2);
    }

    GameHarness game;
    controlHub* hub = nullptr;
    GameObject* bike = nullptr;
    Rigidbody* body = nullptr;
    pro_bike5* controller = nullptr;
    Animator* animator = nullptr;
    biker_logic_mecanim* rider = nullptr;
};

} // namespace

TEST_F(Rider, FeetGoDownAsALevelBikeSlows)
{
    RideAt(40.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(biker_logic_mecanim::kLegsDownLayer), 0.0f);
    RideAt(7.5f);
    EXPECT_NEAR(animator->GetLayerWeight(biker_logic_mecanim::kLegsDownLayer), 0.5f, 0.01f);
    RideAt(0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(biker_logic_mecanim::kLegsDownLayer), 1.0f);
}

TEST_F(Rider, TiltedBikeKeepsTheFeetWhereTheyWere)
{
    // Riding fast first brings the feet-down weight to 0. At a standstill a level bike would reach
    // 1, so the 0 at the end comes from the 25 degree roll.
    RideAt(40.0f);
    bike->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 25.0f));
    RideAt(0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(biker_logic_mecanim::kLegsDownLayer), 0.0f);
}

TEST_F(Rider, ReversingPlaysTheReversePoseAtAThirdOfTheSpeed)
{
    // The flag stays on throughout. 1.5 km/h gives 0.5; 6 km/h gives 2, which "reverseSpeed" keeps
    // while the animator's speed stops at 1. At 30 km/h the pose is dropped despite the flag.
    controller->isReverseOn = true;
    RideAt(1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(biker_logic_mecanim::kReverseLayer), 1.0f);
    EXPECT_NEAR(animator->speed(), 0.5f, 1e-3f);
    RideAt(6.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f) << "at most 1";
    EXPECT_NEAR(animator->GetFloat("reverseSpeed"), 2.0f, 1e-3f);
    RideAt(30.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(biker_logic_mecanim::kReverseLayer), 0.0f);
}

TEST_F(Rider, LeansWithTheSteeringAndBackToNeutral)
{
    // Half steering already gives the full "lean" value of 1, while the lean angle itself stops at
    // 0.5. The way back must end exactly at 0, without swinging past it.
    hub->Horizontal = 0.5f;
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(rider->bikerLeanAngle, 0.5f) << "not beyond the steering";
    EXPECT_FLOAT_EQ(animator->GetFloat("lean"), 1.0f);
    hub->Horizontal = 0.0f;
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(rider->bikerLeanAngle, 0.0f);
}
