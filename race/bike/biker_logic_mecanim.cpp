/*
 * Feeds the rider's animator from the control hub and the bike's speed. Each frame the steering,
 * throttle and weight-shift steps move two shared values, bikerLeanAngle and bikerMoveAlong,
 * towards their inputs; ReturnToNeutral then brings each back to zero when neither of its inputs
 * is in use. FeetAndReverse blends the legs-down and reverse layers last, by speed. The hands and
 * the gaze are set apart from this, in the animator's IK callback.
 */
#include "race/bike/biker_logic_mecanim.h"

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "race/bike/pro_bike5.h"
#include "race/control/controlHub.h"

namespace {

bool NearLevel(float degrees)
{
    // Euler angles are read as 0 to 360, so a tilt of -5 degrees arrives as 355 and has to pass
    // the second test.
    return degrees <= biker_logic_mecanim::kLevelDegrees || degrees >= 360.0f - biker_logic_mecanim::kLevelDegrees;
}

} // namespace

void biker_logic_mecanim::Start()
{
    outsideControls = controlHub::Find();
    myAnimator = GetComponent<Animator>();
    lookPoint = camPoint;
    if (bikeRideOn)
        bikeStatusCrashed = bikeRideOn->GetComponent<pro_bike5>();
    if (myAnimator)
        myAnimator->SetLayerWeight(kReverseLayer, 0.0f);
}

void biker_logic_mecanim::Update()
{
    if (!fakeCharPhysJoint || !outsideControls || !myAnimator)
        return;
    // After the finish no parameter is written any more, so the rider stays with the last values
    // set.
    if (outsideControls->raceFinish) {
        Debug::Log("i am here");
        return;
    }
    const float dt = Time::deltaTime();
    transform()->SetLocalEulerAngles(fakeCharPhysJoint->localEulerAngles());
    LeanWithSteering(dt);
    MoveWithThrottle(dt);
    LeanWithWeight(dt);
    MoveWithWeight(dt);
    if (outsideControls->restartBike)
        GetUpAfterRestart();
    ReturnToNeutral(dt);
    FeetAndReverse();
}

void biker_logic_mecanim::LeanWithSteering(float dt)
{
    const float h = outsideControls->Horizontal;
    // Moves at 8 per second but no further than the input. With h = -0.5 and 0.02 s frames the
    // value goes -0.16, -0.32, -0.48, -0.5, and the animator gets twice that, -1 at the end.
    if (h < 0.0f && bikerLeanAngle > -1.0f) {
        bikerLeanAngle = Mathf::Max(bikerLeanAngle - 8.0f * dt, h);
        myAnimator->SetFloat("lean", 2.0f * bikerLeanAngle);
    }
    if (h > 0.0f && bikerLeanAngle < 1.0f) {
        bikerLeanAngle = Mathf::Min(bikerLeanAngle + 8.0f * dt, h);
        myAnimator->SetFloat("lean", 2.0f * bikerLeanAngle);
    }
}

void biker_logic_mecanim::MoveWithThrottle(float dt)
{
    const float v = outsideControls->Vertical;
    // Slower than the lean: full throttle from neutral takes a third of a second, and a part
    // throttle stops the move at its own value.
    if (v > 0.0f && bikerMoveAlong < 1.0f) {
        bikerMoveAlong = Mathf::Min(bikerMoveAlong + 3.0f * dt, v);
        myAnimator->SetFloat("moveAlong", bikerMoveAlong);
    }
    if (v < 0.0f && bikerMoveAlong > -1.0f) {
        bikerMoveAlong = Mathf::Max(bikerMoveAlong - 3.0f * dt, v);
        myAnimator->SetFloat("moveAlong", bikerMoveAlong);
    }
}

void biker_logic_mecanim::LeanWithWeight(float dt)
{
    const float shift = outsideControls->HorizontalMassShift;
    // Shares bikerLeanAngle with the steering but sends it undoubled, so a full weight shift gives
    // half the animator lean of full steering. It runs after LeanWithSteering, so its value stands
    // when both inputs are held.
    if (shift < 0.0f && bikerLeanAngle > -1.0f) {
        bikerLeanAngle = Mathf::Max(bikerLeanAngle - 6.0f * dt, shift);
        myAnimator->SetFloat("lean", bikerLeanAngle);
    }
    if (shift > 0.0f && bikerLeanAngle < 1.0f) {
        bikerLeanAngle = Mathf::Min(bikerLeanAngle + 6.0f * dt, shift);
        myAnimator->SetFloat("lean", bikerLeanAngle);
    }
}

void biker_logic_mecanim::MoveWithWeight(float dt)
{
    const float shift = outsideControls->VerticalMassShift;
    if (shift > 0.0f && bikerMoveAlong < 1.0f) {
        bikerMoveAlong = Mathf::Min(bikerMoveAlong + 3.0f * dt, shift);
        myAnimator->SetFloat("moveAlong", bikerMoveAlong);
    }
    if (shift < 0.0f && bikerMoveAlong > -1.0f) {
        bikerMoveAlong = Mathf::Max(bikerMoveAlong - 3.0f * dt, shift);
        myAnimator->SetFloat("moveAlong", bikerMoveAlong);
    }
}

void biker_logic_mecanim::GetUpAfterRestart()
{
    // The ragdoll is found by its exact object name, so renaming its prefab would leave it in the
    // scene after a restart.
    if (GameObject* ragdoll = GameObject::Find("char_ragDoll(Clone)"))
        Destroy(ragdoll);
    if (Transform* hips = transform()->Find("root/Hips"))
        hips->gameObject()->SetActive(true);
    ragdollLaunched = false;
}

void biker_logic_mecanim::ReturnToNeutral(float dt)
{
    // Both inputs must be zero, or this would pull against the one still held. A full lean takes a
    // sixth of a second to straighten, a full fore or aft move half a second.
    if (outsideControls->Horizontal == 0.0f && outsideControls->HorizontalMassShift == 0.0f) {
        bikerLeanAngle = Mathf::MoveTowards(bikerLeanAngle, 0.0f, 6.0f * dt);
        myAnimator->SetFloat("lean", bikerLeanAngle);
    }
    if (outsideControls->Vertical == 0.0f && outsideControls->VerticalMassShift == 0.0f) {
        bikerMoveAlong = Mathf::MoveTowards(bikerMoveAlong, 0.0f, 2.0f * dt);
        myAnimator->SetFloat("moveAlong", bikerMoveAlong);
    }
}

void biker_logic_mecanim::FeetAndReverse()
{
    const float s = BikeSpeedKmh();
    const bool reversing = bikeStatusCrashed && bikeStatusCrashed->isReverseOn;
    if (s <= kFeetDownSpeed && !reversing) {
        reverseSpeed = 0.0f;
        myAnimator->SetFloat("reverseSpeed", 0.0f);
        // The feet go down just for a bike that is near level in roll and pitch; otherwise the
        // layer keeps its last weight. At 6 km/h the weight is (15 - 6) / 15 = 0.6, at standstill
        // 1.
        const Vector3 angles = bikeRideOn ? bikeRideOn->transform()->localEulerAngles() : Vector3::zero();
        if (NearLevel(angles.z) && NearLevel(angles.x)) {
            // The feet go down as the bike slows.
            myval = (kFeetDownSpeed - s) / kFeetDownSpeed;
            myAnimator->SetLayerWeight(kLegsDownLayer, myval);
        }
    } else if (s <= kFeetDownSpeed) {
        myAnimator->SetLayerWeight(kLegsDownLayer, legOffValue);
        myAnimator->SetLayerWeight(kReverseLayer, 1.0f);
        // The playback speed follows the bike up to 3 km/h and is capped at 1 there; 1.5 km/h
        // plays at half speed.
        reverseSpeed = Mathf::Min(s / 3.0f, 1.0f);
        myAnimator->SetFloat("reverseSpeed", s / 3.0f);
        myAnimator->SetSpeed(reverseSpeed);
    } else {
        reverseSpeed = 0.0f;
        myAnimator->SetFloat("reverseSpeed", 0.0f);
        myAnimator->SetLayerWeight(kLegsDownLayer, legOffValue);
        myAnimator->SetLayerWeight(kReverseLayer, 0.0f);
        myAnimator->SetSpeed(1.0f);
    }
}

float biker_logic_mecanim::BikeSpeedKmh() const
{
    const Rigidbody* body = bikeRideOn ? bikeRideOn->GetComponent<Rigidbody>() : nullptr;
    // Without a rigid body the controller's own measured speed serves, and without either the bike
    // counts as standing.
    if (!body)
        return bikeStatusCrashed ? bikeStatusCrashed->bikeSpeed : 0.0f;
    // Rounded to a tenth: 3.33 m/s is 11.988 km/h and reads as 12.0.
    return Mathf::Round(body->velocity().magnitude() * 3.6f * 10.0f) * 0.1f;
}

void biker_logic_mecanim::OnAnimatorIK(int /*layerIndex*/)
{
    if (!myAnimator)
        return;
    const auto hand = [&](AvatarIKGoal goal, int weight, const Transform* target) {
        // A hand without a target is skipped, and its weights are left untouched.
        if (!target)
            return;
        myAnimator->SetIKPositionWeight(goal, static_cast<float>(weight));
        myAnimator->SetIKRotationWeight(goal, static_cast<float>(weight));
        myAnimator->SetIKPosition(goal, target->position());
        myAnimator->SetIKRotation(goal, target->rotation());
    };
    hand(AvatarIKGoal::RightHand, IK_rightWeight, IK_rightHandTarget);
    hand(AvatarIKGoal::LeftHand, IK_leftWeight, IK_leftHandTarget);
    if (lookPoint) {
        myAnimator->SetLookAtPosition(lookPoint->position());
        myAnimator->SetLookAtWeight(0.5f);
    }
}
