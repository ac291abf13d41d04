/*
 * These tests cover the animator as a store of parameters, layer weights and goals, and then the
 * animation pass that runs it each frame. The fixture registers an AnimationSystem with the
 * engine, so running frames advances the animator's state and calls the receivers on the same
 * object. HandReacher stands in for game code that sets goals from inside that pass. The last test
 * switches the showing of poses off, which leaves the clock running but skips the receivers.
 */
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/IAnimatorIKReceiver.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets the right hand goal in the animation pass and records the layers it was called for.
class HandReacher : public Component, public IAnimatorIKReceiver {
public:
    // The goal is set from within the pass, so it can be read back from the animator only if the
    // pass really made this call.
    void OnAnimatorIK(int layerIndex) override
    {
        layers.push_back(layerIndex);
        Animator* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::RightHand, {0.3f, 1.1f, 0.4f});
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    }
    // One entry is added per call, so the size counts the passes and the values name the layers.
    std::vector<int> layers;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
    {
        // The system shares the engine's time, which is why the state times below can be worked
        // out from the number of frames run.
        harness.engine().AddSubsystem(std::make_unique<AnimationSystem>(harness.engine().time()));
        rider = GameObject::Create("Rider");
        animator = rider->AddComponent<Animator>();
    }

    EngineHarness harness;
    GameObject* rider = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersLayersAndGoalsRoundTrip)
{
    animator->SetFloat("lean", -1.5f);
    animator->SetInteger("legOn", 1);
    animator->SetBool("grounded", true);
    animator->SetTrigger("jump");
    EXPECT_FLOAT_EQ(animator->GetFloat("lean"), -1.5f);
    EXPECT_EQ(animator->GetInteger("legOn"), 1);
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_TRUE(animator->ConsumeTrigger("jump"));
    // A trigger is used up by the first read, so the second one finds nothing.
    EXPECT_FALSE(animator->ConsumeTrigger("jump"));
    EXPECT_FLOAT_EQ(animator->GetFloat("missing"), 0.0f);

    animator->SetInteger("lean", 3);  // wrong type: warned, unchanged
    EXPECT_FLOAT_EQ(animator->GetFloat("lean"), -1.5f);
    EXPECT_EQ(LogCapture::Count(LogLevel::Warning, "Animator on Rider: parameter 'lean' has another type."), 1);

    // Layer 0 has full weight without being set. The other weights are held to 0 to 1, so 7 reads
    // back as 1; layer 1, skipped while 2 and 3 were set, reads 0, and a negative index is ignored
    // on writing and reads 0.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    animator->SetLayerWeight(3, 0.25f);
    animator->SetLayerWeight(2, 7.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(-1, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(-1), 0.0f);

    animator->SetIKRotation(AvatarIKGoal::LeftHand, Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.5f);
    EXPECT_NEAR(animator->GetIKRotation(AvatarIKGoal::LeftHand).eulerAngles().y, 90.0f, 1e-3f);
    animator->SetLookAtPosition({0.0f, 2.0f, 5.0f});
    animator->SetLookAtWeight(0.5f);
    EXPECT_EQ(animator->lookAt().position, Vector3(0.0f, 2.0f, 5.0f));
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 0.5f);
    // Only the overall weight was passed above, so the head's share keeps its default of 1.
    EXPECT_FLOAT_EQ(animator->lookAt().headWeight, 1.0f);
}

TEST_F(AnimatorTest, AnimationPassAdvancesTheStateAndCallsReceiversOncePerFrame)
{
    auto* hands = rider->AddComponent<HandReacher>();
    animator->Play("Ride");
    animator->SetSpeed(0.5f);
    harness.RunFrames(5);  // the first frame measures no time
    EXPECT_EQ(hands->layers, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(animator->currentStateName(), "Ride");
    // Five frames give four measured steps of 1/60 s, and half speed halves them: 4/60 × 0.5 =
    // 0.033 s.
    EXPECT_NEAR(animator->stateTime(), 4.0f / 60.0f * 0.5f, 1e-6f);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3(0.3f, 1.1f, 0.4f));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);

    // A disabled animator is left out of the pass, so the count of calls stays at 5.
    animator->SetEnabled(false);
    harness.RunFrames(3);
    EXPECT_EQ(hands->layers.size(), 5u);
}

TEST_F(AnimatorTest, UnseenPassAdvancesTheStateWithoutCallingReceivers)
{
    auto* hands = rider->AddComponent<HandReacher>();
    AnimationSystem* animation = harness.engine().GetSubsystem<AnimationSystem>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->posesShown());
    animation->SetPosesShown(false);
    animator->Play("Ride");
    harness.RunFrames(5);
    EXPECT_TRUE(hands->layers.empty());
    EXPECT_NEAR(animator->stateTime(), 4.0f / 60.0f, 1e-6f);
    // The receiver sets this weight to 1 whenever it is called, so 0 confirms that it was not.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);

    animation->SetPosesShown(true);
    harness.RunFrames(1);
    EXPECT_EQ(hands->layers, (std::vector<int>{0}));
    // The clock went on unseen, so one more frame makes it 5/60 s; showing poses again neither
    // resets the state nor plays the missed frames a second time.
    EXPECT_NEAR(animator->stateTime(), 5.0f / 60.0f, 1e-6f);
}

} // namespace
