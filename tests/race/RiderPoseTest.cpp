// The player's jointed rider in a real race: the pose follows the rider's animator parameters,
// the hands stay on the grips and the torso leans with the bike through a ride, a foot goes down
// while the bike stands, and the computer riders hold their bars too.

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "race/MyGamemanagermy.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/biker_logic_mecanim.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"
#include "race/riders/AiAnimationControler.h"
#include "scenes/SceneCatalog.h"
#include "scenes/race/BikeLooks.h"
#include "scenes/race/RaceSceneBuilder.h"
#include "scenes/race/RiderRig.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Bounds the player's hands and the computer riders' right hands; the fit test at the end holds
// the rig itself to a tighter 0.005.
constexpr float kGripTolerance = 0.02f;   // metres
// Upper bound only. In the steering test it pairs with a lower bound of 8.4, so a full lean has to
// end between 8.4 and 15 degrees.
constexpr float kLeanTolerance = 15.0f;   // degrees between the torso's and the bike's lean

// Each test calls Open first: the pointers below stay null until it has found the bike, its rider
// and the rider's components in the opened scene.
class RiderPose : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave a function with a bare return.
    void Open(bool autopilot)
    {
        // Set before the scene opens, so the race already starts with the right kind of rider.
        Autopilot::requested = autopilot;
        game.Open(SceneCatalog::kFirstCareerScene);
        game.RunFrames(2);
        hub = controlHub::Find();
        bike = GameObject::Find("YOU");
        ASSERT_TRUE(hub && bike);
        rider = bike->transform()->Find("rider_riding")->gameObject();
        animator = rider->GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->runtimeAnimatorController);
        logic = rider->GetComponent<biker_logic_mecanim>();
        ASSERT_TRUE(logic && logic->IK_leftHandTarget && logic->IK_rightHandTarget);
    }
    // The request is static and outlives the fixture, so it is cleared here or the next test would
    // start with the autopilot riding.
    void TearDown() override { Autopilot::requested = false; }

    Transform* Bone(HumanBodyBones b) const { return animator->GetBoneTransform(b); }

    // The torso's lean relative to the bike, degrees, positive to the bike's right.
    float TorsoRoll() const
    {
        // Projects the spine's up onto the bike's right and up axes and takes the signed angle
        // between them. A right part of 0.2 with an up part of 0.98 gives about 11.5 degrees.
        // Measuring on the bike's own axes keeps the bike's lean out of the result.
        const Vector3 up = Bone(HumanBodyBones::Spine)->up();
        const Transform* t = bike->transform();
        return std::atan2(Vector3::Dot(up, t->right()), Vector3::Dot(up, t->up())) * Mathf::Rad2Deg;
    }
    // How far the torso leans forward from the bike's up, degrees.
    float TorsoPitch() const
    {
        // Same projection with the bike's forward axis. A riding posture need not read zero here,
        // so callers compare against a resting value.
        const Vector3 up = Bone(HumanBodyBones::Spine)->up();
        const Transform* t = bike->transform();
        return std::atan2(Vector3::Dot(up, t->forward()), Vector3::Dot(up, t->up())) * Mathf::Rad2Deg;
    }
    float HandError() const
    {
        // The worse of the two hands, in world space, so one slipping hand cannot hide behind a
        // good one.
        return Mathf::Max(Vector3::Distance(Bone(HumanBodyBones::LeftHand)->position(), logic->IK_leftHandTarget->position()),
                          Vector3::Distance(Bone(HumanBodyBones::RightHand)->position(), logic->IK_rightHandTarget->position()));
    }

    GameHarness game;
    controlHub* hub = nullptr;
    GameObject* bike = nullptr;
    GameObject* rider = nullptr;
    Animator* animator = nullptr;
    biker_logic_mecanim* logic = nullptr;
};

} // namespace

TEST_F(RiderPose, FollowsTheSteeringAndTheThrottle)
{
    Open(false);
    // The control record is written by hand here, not by the inputs.
    GameObject::Find("gameScenario")->GetComponent<keyboardControls>()->SetEnabled(false);
    // Lets the pose settle with neutral controls, because the pitch read next is the baseline for
    // every case below.
    game.RunFrames(30);
    const float restPitch = TorsoPitch();
    EXPECT_NEAR(TorsoRoll(), 0.0f, 1.0f);

    struct Case {
        float horizontal;
        float vertical;
        float rollSign;   // the torso leans this way (0: upright)
        float pitchSign;  // forward (1) or back (-1) of the resting posture
    };
    // One axis at a time, in both directions, so a wrong reaction can be traced to a single input.
    const Case cases[] = {{1.0f, 0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        hub->Horizontal = c.horizontal;
        hub->Vertical = c.vertical;
        // The pose is given 40 frames to reach its lean before it is measured.
        game.RunFrames(40);
        const float roll = TorsoRoll();
        const float pitch = TorsoPitch() - restPitch;
        if (c.rollSign != 0.0f) {
            // Multiplying by the sign folds left and right into one check: a roll of -10 with sign
            // -1 becomes 10, which passes the limit of 0.7 * 12 = 8.4 degrees.
            EXPECT_GT(roll * c.rollSign, 0.7f * 12.0f) << c.horizontal;
            EXPECT_LT(std::fabs(roll), kLeanTolerance);
        } else {
            // Throttle and brake must not tip the torso sideways. The pitch of the steering cases
            // is left unchecked, since their pitchSign is 0.
            EXPECT_NEAR(roll, 0.0f, 1.0f) << c.vertical;
        }
        if (c.pitchSign != 0.0f) {
            EXPECT_GT(pitch * c.pitchSign, 2.0f) << c.vertical;
        }
        EXPECT_LT(HandError(), kGripTolerance) << c.horizontal << " " << c.vertical;
        // Returns to neutral and waits again, so the next case starts from rest and not from the
        // previous lean.
        hub->Horizontal = hub->Vertical = 0.0f;
        game.RunFrames(40);
    }
}

TEST_F(RiderPose, StandingBikeHasALeftFootOnTheRoad)
{
    Open(false);
    game.RunFrames(20);
    // At full weight the leg-down layer decides the pose; with a smaller weight the foot would
    // hang somewhere between peg and road.
    ASSERT_FLOAT_EQ(animator->GetLayerWeight(biker_logic_mecanim::kLegsDownLayer), 1.0f);
    const Vector3 foot = Bone(HumanBodyBones::LeftFoot)->position();
    RaycastHit hit;
    // The ray starts half a metre above the foot, so it still begins above the road if the foot
    // has sunk a little, and it reaches 2.5 m below the foot.
    ASSERT_TRUE(Physics::Raycast(foot + Vector3{0.0f, 0.5f, 0.0f}, Vector3::down(), hit, 3.0f));
    // The bone sits above the sole, so the accepted height over the road is 0.05 to 0.13 and not
    // zero.
    EXPECT_NEAR(foot.y - hit.point.y, 0.09f, 0.04f) << "the boot's sole on the road";
    // In the bike's own space, negative x is its left.
    EXPECT_LT(bike->transform()->InverseTransformPoint(foot).x, -0.2f) << "beside the bike, on its left";
    const Vector3 rightFoot = bike->transform()->InverseTransformPoint(Bone(HumanBodyBones::RightFoot)->position());
    // Compares the right foot's height in bike space with the left foot's world height over the
    // bike's origin. The two scales agree while the bike stands upright. With the left foot 0.09
    // above the origin, the right one has to be above 0.29.
    EXPECT_GT(rightFoot.y, foot.y - bike->transform()->position().y + 0.2f) << "the right foot stays on its peg";
}

TEST_F(RiderPose, HandsHoldTheGripsThroughATwentySecondRide)
{
    Open(true);
    float worstHands = 0.0f;
    float worstLean = 0.0f;
    float fastest = 0.0f;
    int ridden = 0;
    // 1200 frames, which is twenty seconds at sixty frames a second. Stepping one frame at a time
    // catches a hand that slips only briefly.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        game.RunFrames(1);
        // While the riding figure is switched off its bones say nothing about the ride, so such
        // frames are left out of both the maxima and the count.
        if (!rider->activeInHierarchy())
            continue;
        ++ridden;
        worstHands = Mathf::Max(worstHands, HandError());
        worstLean = Mathf::Max(worstLean, std::fabs(TorsoRoll()));
        fastest = Mathf::Max(fastest, hub->speedval);
    }
    // 1200 * 9 / 10 is 1080, so at least 1081 frames must have been measured; otherwise the maxima
    // could pass on a handful of samples.
    EXPECT_GT(ridden, 20 * 60 * 9 / 10);
    // Keeps the test from passing with a bike that hardly moves, where holding the grips is easy.
    EXPECT_GT(fastest, 40.0f) << "the ride goes at speed";
    EXPECT_LT(worstHands, kGripTolerance);
    EXPECT_LT(worstLean, kLeanTolerance);

    // The computer riders ride their own bikes with their hands on the bars.
    ASSERT_TRUE(AiAnimationControler::isLegOnAnim);
    // Only the right hand is measured, against the grip on the racer's own handlebar.
    for (GameObject* racer : MyGamemanagermy::_inst->TotalAiplayers) {
        Transform* looks = racer->transform()->Find("BikeBody");
        Animator* theirs = looks->Find("rider")->gameObject()->GetComponent<Animator>();
        EXPECT_EQ(theirs->GetInteger("legOn"), 1);
        const Vector3 hand = theirs->GetBoneTransform(HumanBodyBones::RightHand)->position();
        EXPECT_LT(Vector3::Distance(hand, looks->Find("handlebar/grip_right")->position()), kGripTolerance) << racer->name;
    }
}

TEST(RiderRigFit, EveryBikesRiderReachesItsGripsInEveryPose)
{
    GameHarness game;
    game.Open(SceneCatalog::kBaseScene);
    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    for (const BikeModel& model : catalogue.models()) {
        // No race is running here: each catalogue bike gets a rider built to its own shape, so a
        // new model is covered without touching the test.
        GameObject* bike = RaceSceneBuilder::CreateBikeBody(model, nullptr, "Bike", false);
        GameObject* riderObject = GameObject::Create("Rider", bike->transform());
        Animator* animator = RiderRig::Build(riderObject, BikeLooks::ShapeOf(model), {}, RiderRig::Role::Riding);
        const Transform* grips[2] = {bike->transform()->Find("handlebar/grip_left"), bike->transform()->Find("handlebar/grip_right")};
        ASSERT_TRUE(grips[0] && grips[1]);
        // Five leans by five positions give 25 poses for each bike. The ends are the extreme
        // postures, and the values between them exercise the blends.
        for (const float lean : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
            for (const float moveAlong : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
                animator->SetFloat("lean", lean);
                animator->SetFloat("moveAlong", moveAlong);
                const AvatarIKGoal goals[2] = {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand};
                for (int side = 0; side < 2; ++side) {
                    // The test feeds the hand goals itself, at full weight, before the frame that
                    // works out the pose.
                    animator->SetIKPosition(goals[side], grips[side]->position());
                    animator->SetIKPositionWeight(goals[side], 1.0f);
                }
                game.RunFrames(1);
                const HumanBodyBones hands[2] = {HumanBodyBones::LeftHand, HumanBodyBones::RightHand};
                for (int side = 0; side < 2; ++side)
                    EXPECT_LT(Vector3::Distance(animator->GetBoneTransform(hands[side])->position(), grips[side]->position()),
                              0.005f)
                        << model.name << " lean " << lean << " moveAlong " << moveAlong;
            }
        // Removes the bike before the next model is built, so bikes do not pile up in the scene.
        Component::Destroy(bike);
    }
}

TEST(RiderRigFit, TheFallenRiderLiesFlatAndTheWinnerPunchesTheAir)
{
    GameHarness game;
    game.Open(SceneCatalog::kBaseScene);
    const BikeModel model = BikeCatalogue::LoadInstalled().Get(5);
    GameObject* bike = RaceSceneBuilder::CreateBikeBody(model, nullptr, "Bike", false);
    const BikeLooks::Shape shape = BikeLooks::ShapeOf(model);

    GameObject* winner = GameObject::Create("Winner", bike->transform());
    Animator* cheering = RiderRig::Build(winner, shape, {}, RiderRig::Role::Celebrating);
    // Lying on its back, feet forward, as the race scene lays the fallen rider on the road.
    GameObject* fallen = GameObject::Create("Fallen", bike->transform());
    // Turning by -90 degrees about x sends the figure's up to -z and its forward to straight up,
    // so it faces the sky.
    fallen->transform()->SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    Animator* lying = RiderRig::Build(fallen, shape, {}, RiderRig::Role::Fallen);
    // Both figures get the same 45 frames to settle into their poses before being measured.
    game.RunFrames(45);

    const auto at = [](Animator* a, HumanBodyBones b) { return a->GetBoneTransform(b)->position(); };
    for (const HumanBodyBones hand : {HumanBodyBones::LeftHand, HumanBodyBones::RightHand})
        EXPECT_GT(at(cheering, hand).y, at(cheering, HumanBodyBones::Head).y + 0.1f) << "fists above the helmet";
    // The seat height is in the bike's space and the hips are in world space; they compare
    // directly because the bike stands at the origin.
    EXPECT_GT(at(cheering, HumanBodyBones::Hips).y, shape.seat.y + 0.2f) << "standing on the pegs";

    const Vector3 back = lying->GetBoneTransform(HumanBodyBones::Spine)->up();
    // An up vector with a y below 0.2 means the spine is within about 11.5 degrees of horizontal,
    // whichever way it points.
    EXPECT_LT(std::fabs(back.y), 0.2f) << "the back flat on the road";
    for (const HumanBodyBones b : {HumanBodyBones::Head, HumanBodyBones::LeftFoot, HumanBodyBones::RightHand})
        EXPECT_NEAR(at(lying, b).y, at(lying, HumanBodyBones::Hips).y, 0.35f) << "every limb near the ground";
}
