// Posing a jointed figure: two-bone reaching, blend trees over parameters, controller layers
// with their masks and weights, state changes by an integer parameter, and the goals and look-at
// applied after the pose.

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/BlendTree.h"
#include "platform/anim/LimbIK.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using B = HumanBodyBones;

// A pose whose spine is turned by `degrees` about x, everything else at rest.
AnimationPose SpinePose(float degrees, Vector3 hips = Vector3::zero())
{
    AnimationPose p;
    p[B::Spine] = Quaternion::Euler(degrees, 0.0f, 0.0f);
    p.hipsPosition = hips;
    return p;
}

// The angle from rest has no sign, so a turn of -10 degrees would read as 10; the poses here use
// turns of zero or more.
float SpineDegrees(const AnimationPose& p)
{
    return Quaternion::Angle(Quaternion::identity(), p[B::Spine]);
}

class Posing : public ::testing::Test {
protected:
    Posing()
    {
        // The system has to be registered for RunFrames to pose the figure. Tests that call LimbIK
        // directly need only the bones built below.
        harness.engine().AddSubsystem(std::make_unique<AnimationSystem>(harness.engine().time()));
        figure = GameObject::Create("Figure");
        animator = figure->AddComponent<Animator>();
        // Hips, a spine with a head, and a right arm hanging from the shoulder: 0.3 m + 0.3 m.
        Transform* hips = Child("Hips", figure->transform(), {0.0f, 1.0f, 0.0f}, B::Hips);
        Transform* spine = Child("Spine", hips, {0.0f, 0.1f, 0.0f}, B::Spine);
        Child("Head", spine, {0.0f, 0.5f, 0.0f}, B::Head);
        Transform* upper = Child("RightUpperArm", spine, {0.2f, 0.45f, 0.0f}, B::RightUpperArm);
        Transform* lower = Child("RightLowerArm", upper, {0.0f, -0.3f, 0.0f}, B::RightLowerArm);
        Child("RightHand", lower, {0.0f, -0.3f, 0.0f}, B::RightHand);
    }

    // Offsets are relative to the parent, so parents are created first. Binding is what lets the
    // animator turn the bone and lets Bone find it again.
    Transform* Child(const char* name, Transform* parent, Vector3 offset, B bone)
    {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(offset);
        animator->BindBone(bone, go->transform());
        return go->transform();
    }
    Transform* Bone(B bone) const { return animator->GetBoneTransform(bone); }

    EngineHarness harness;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(Posing, LimbReachesTargetsInRangeAndStretchesTowardsOthers)
{
    struct Case {
        Vector3 target;  // world
        bool reachable;
    };
    // The shoulder is at (0.2, 1.55, 0); the arm is 0.6 m long.
    const Case cases[] = {{{0.2f, 1.1f, 0.3f}, true}, {{0.5f, 1.4f, 0.2f}, true}, {{0.2f, 1.55f, 0.55f}, true},
                          {{0.2f, 1.55f, 1.2f}, false}};
    for (const Case& c : cases) {
        // Solving turns the two upper bones, so each case first puts them back to the same
        // slightly bent arm; otherwise a case would start from the result of the one before it.
        Bone(B::RightUpperArm)->SetLocalRotation(Quaternion::Euler(-20.0f, 0.0f, 0.0f));
        Bone(B::RightLowerArm)->SetLocalRotation(Quaternion::Euler(-30.0f, 0.0f, 0.0f));
        const Vector3 hint{0.2f, 1.2f, -0.5f};
        EXPECT_EQ(LimbIK::Solve(*Bone(B::RightUpperArm), *Bone(B::RightLowerArm), *Bone(B::RightHand), c.target, &hint),
                  c.reachable);
        const Vector3 hand = Bone(B::RightHand)->position();
        const Vector3 shoulder = Bone(B::RightUpperArm)->position();
        if (c.reachable) {
            EXPECT_LT(Vector3::Distance(hand, c.target), 1e-3f) << c.target.z;
            EXPECT_LT(Bone(B::RightLowerArm)->position().z, shoulder.z + 0.3f) << "the elbow bends towards the hint";
        } else {
            // For a target out of reach the hand must end a full arm's length from the shoulder
            // and on the line to the target: a dot product above 0.999 allows less than 3 degrees
            // of error.
            EXPECT_NEAR(Vector3::Distance(hand, shoulder), 0.6f, 0.01f) << "stretched";
            EXPECT_GT(Vector3::Dot((hand - shoulder).normalized(), (c.target - shoulder).normalized()), 0.999f);
        }
        // Solving may only turn the bones, never move them, so the upper arm still measures 0.3 m
        // whether or not the target was reached.
        EXPECT_NEAR(Vector3::Distance(Bone(B::RightLowerArm)->position(), shoulder), 0.3f, 1e-4f) << "bones keep their length";
    }
}

TEST(BlendTree, BlendsTheFourClipsAroundTheParameters)
{
    BlendTree tree;
    tree.parameterX = "lean";
    tree.parameterY = "moveAlong";
    // Three columns by two rows need six clips. They are added row by row, so the x parameter
    // picks the column and the y parameter the row.
    tree.thresholdsX = {-2.0f, 0.0f, 2.0f};
    tree.thresholdsY = {0.0f, 1.0f};
    // Spine angle = 10 × column + 40 × row.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            tree.clips.emplace_back(SpinePose(10.0f * static_cast<float>(column) + 40.0f * static_cast<float>(row)));
    ASSERT_TRUE(tree.IsValid());
    struct Case {
        float x, y, degrees;
    };
    // At (1, 0) the sample lies halfway between columns 1 and 2, so 10 and 20 give 15. At (-1,
    // 0.5) row 0 gives 5 and row 1 gives 45, halfway between which is 25. Values outside the
    // thresholds are held at the edge: (9, 3) gives the last clip, 20 + 40 = 60.
    const Case cases[] = {{-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 15.0f}, {2.0f, 1.0f, 60.0f},
                          {-1.0f, 0.5f, 25.0f}, {-9.0f, -3.0f, 0.0f}, {9.0f, 3.0f, 60.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(SpineDegrees(tree.Sample(c.x, c.y, 0.0f)), c.degrees, 0.05f) << c.x << ", " << c.y;
}

TEST(AnimationClip, InterpolatesItsKeysAndLoops)
{
    AnimationClip clip;
    clip.keys = {{0.0f, SpinePose(0.0f)}, {1.0f, SpinePose(40.0f)}};
    // A quarter of the way from 0 to 40 degrees is 10.
    EXPECT_NEAR(SpineDegrees(clip.Sample(0.25f)), 10.0f, 0.05f);
    EXPECT_NEAR(SpineDegrees(clip.Sample(3.0f)), 40.0f, 0.05f) << "holds the last key";
    clip.loop = true;
    // The clip lasts 1 s, so 2.5 s is 0.5 s into the third round, halfway to 40 degrees.
    EXPECT_NEAR(SpineDegrees(clip.Sample(2.5f)), 20.0f, 0.05f) << "starts again";
}

TEST_F(Posing, LayersBlendOverTheirBonesByTheirWeights)
{
    auto controller = std::make_shared<AnimatorController>();
    HumanBones::Mask spineOnly;
    spineOnly.set(static_cast<std::size_t>(HumanBones::Index(B::Spine)));
    // This pose also turns the head and lowers the hips to 0.5, which the mask must keep out: the
    // layer may change the spine alone.
    AnimationPose bent = SpinePose(60.0f, {0.0f, 0.5f, 0.0f});
    bent[B::Head] = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    controller->layers = {{"Base", {{"Idle", BlendTree(AnimationClip(SpinePose(0.0f, {0.0f, 1.0f, 0.0f})))}}, HumanBones::All(), "", 0.25f},
                          {"Bend", {{"Bent", BlendTree(AnimationClip(bent))}}, spineOnly, "", 0.25f}};
    animator->runtimeAnimatorController = controller;
    struct Case {
        float weight, spineDegrees;
    };
    // The upper layer blends from the base's 0 degrees towards its own 60, so a weight of 0.5
    // gives 30.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 30.0f}, Case{1.0f, 60.0f}}) {
        animator->SetLayerWeight(1, c.weight);
        harness.RunFrames(1);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Bone(B::Spine)->localRotation()), c.spineDegrees, 0.1f);
        EXPECT_EQ(Bone(B::Head)->localRotation(), Quaternion::identity()) << "outside the layer's mask";
        EXPECT_NEAR(Bone(B::Hips)->localPosition().y, 1.0f, 1e-5f) << "the hips are not in the mask";
    }
}

TEST_F(Posing, IntegerParameterCrossFadesBetweenStates)
{
    auto controller = std::make_shared<AnimatorController>();
    // The value of legOn is the index of the state to play, so 0 means Grid and 1 means Ride, with
    // a fade of 0.5 s between them.
    controller->layers = {{"Base",
                           {{"Grid", BlendTree(AnimationClip(SpinePose(0.0f)))}, {"Ride", BlendTree(AnimationClip(SpinePose(40.0f)))}},
                           HumanBones::All(),
                           "legOn",
                           0.5f}};
    animator->runtimeAnimatorController = controller;
    // The parameter has not been set yet and reads as 0, so the figure starts in Grid without a
    // fade to wait for.
    harness.RunFrames(2);
    EXPECT_EQ(Bone(B::Spine)->localRotation(), Quaternion::identity());
    animator->SetInteger("legOn", 1);
    harness.RunFrames(15);  // a quarter second: half way
    // The new state is reported as the current one while the fade is still running, not only at
    // its end.
    EXPECT_EQ(animator->currentStateName(), "Ride");
    // Half of the 0.5 s fade gives half of 40 degrees. One frame of the fade is worth about 1.3
    // degrees, so the tolerance of 1.5 allows for being one frame off.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Bone(B::Spine)->localRotation()), 20.0f, 1.5f);
    // With these frames 0.75 s have passed since the change, so the fade is over and Ride stands
    // alone.
    harness.RunFrames(30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Bone(B::Spine)->localRotation()), 40.0f, 0.1f);
}

TEST_F(Posing, GoalsAndLookAtActOnThePose)
{
    auto controller = std::make_shared<AnimatorController>();
    AnimationPose rest;
    rest.hipsPosition = {0.0f, 1.0f, 0.0f};
    rest[B::RightLowerArm] = Quaternion::Euler(-40.0f, 0.0f, 0.0f);
    controller->layers = {{"Base", {{"Rest", BlendTree(AnimationClip(rest))}}, HumanBones::All(), "", 0.25f}};
    animator->runtimeAnimatorController = controller;
    // The grip is about 0.46 m from the shoulder at (0.2, 1.55, 0), so the 0.6 m arm can reach it
    // and the hand should land on it exactly.
    const Vector3 grip{0.35f, 1.3f, 0.35f};
    animator->SetIKPosition(AvatarIKGoal::RightHand, grip);
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    // The head is at a height of 1.0 + 0.1 + 0.5 = 1.6 m, so the target is level with it and asks
    // for a half turn of 180 degrees. With the last weight below at 0.5, the turn stops at 90.
    animator->SetLookAtPosition({0.0f, 1.6f, -5.0f});  // straight behind
    animator->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.5f);
    harness.RunFrames(1);
    EXPECT_LT(Vector3::Distance(Bone(B::RightHand)->position(), grip), 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Bone(B::Head)->forward(), Vector3::forward()), 90.0f, 0.5f) << "turned, but at most 90 degrees";

    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    animator->SetLookAtWeight(0.0f);
    // The pose is written again in each frame, so the bend of the arm and the turn of the head are
    // gone one frame after their weights drop to zero.
    harness.RunFrames(1);
    EXPECT_GT(Vector3::Distance(Bone(B::RightHand)->position(), grip), 0.2f) << "without weight the pose alone";
    EXPECT_EQ(Bone(B::Head)->localRotation(), Quaternion::identity());
}

TEST_F(Posing, UnseenRigsKeepTheirBonesAndShowThePoseAgainAtOnce)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->layers = {{"Base",
                           {{"Grid", BlendTree(AnimationClip(SpinePose(0.0f, {0.0f, 1.0f, 0.0f})))},
                            {"Ride", BlendTree(AnimationClip(SpinePose(40.0f, {0.0f, 1.0f, 0.0f})))}},
                           HumanBones::All(),
                           "legOn",
                           0.5f}};
    animator->runtimeAnimatorController = controller;
    const Vector3 grip{0.35f, 1.3f, 0.35f};
    animator->SetIKPosition(AvatarIKGoal::RightHand, grip);
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    // One visible frame puts the arm on its goal, and the pose captured next is what the bones
    // must keep while unseen.
    harness.RunFrames(1);
    const AnimationPose seen = animator->CapturePose();

    AnimationSystem* animation = harness.engine().GetSubsystem<AnimationSystem>();
    ASSERT_NE(animation, nullptr);
    // The poses are hidden before the parameter changes, so the whole fade to Ride takes place
    // unseen.
    animation->SetPosesShown(false);
    animator->SetInteger("legOn", 1);
    harness.RunFrames(45);  // past the half-second fade
    EXPECT_EQ(animator->currentStateName(), "Ride") << "the states go on unseen";
    // The first of the 45 frames changes to Ride and the other 44 advance it: 44/60 = 0.73 s.
    EXPECT_NEAR(animator->stateTime(), 44.0f / 60.0f, 1e-3f);
    const AnimationPose unseen = animator->CapturePose();
    // The rotations are compared exactly, because hidden bones must not be written at all, neither
    // by the states nor by the hand goal.
    for (std::size_t i = 0; i < unseen.rotations.size(); ++i)
        EXPECT_EQ(unseen.rotations[i], seen.rotations[i]) << "bone " << i << " moved unseen";

    animation->SetPosesShown(true);
    // A single frame must show Ride at its full 40 degrees; had the fade been paused while hidden,
    // the spine would still be near 0 here.
    harness.RunFrames(1);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Bone(B::Spine)->localRotation()), 40.0f, 0.1f);
    EXPECT_LT(Vector3::Distance(Bone(B::RightHand)->position(), grip), 1e-3f) << "the goal is reached again";
}
