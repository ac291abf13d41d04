#pragma once
// The player's rider pose: leans with the steering and the weight shift, moves fore and aft with
// throttle, brake and weight, puts the feet down when the bike slows below 15 km/h, takes the
// reverse pose when backing up, and keeps the hands on the bars and the eyes on the road.

#include "platform/anim/IAnimatorIKReceiver.h"
#include "platform/core/Component.h"

class Animator;
class GameObject;
class controlHub;
class pro_bike5;

class biker_logic_mecanim : public Component, public IAnimatorIKReceiver {
public:
    static constexpr int kReverseLayer = 2;
    static constexpr int kLegsDownLayer = 3;
    static constexpr float kFeetDownSpeed = 15.0f;  // km/h
    static constexpr float kLevelDegrees = 10.0f;    // roll and pitch within this count as level

    // scene data
    int IK_rightWeight = 1;
    int IK_leftWeight = 1;
    Transform* lookPoint = nullptr;
    Transform* camPoint = nullptr;
    Transform* IK_rightHandTarget = nullptr;
    Transform* IK_leftHandTarget = nullptr;
    Transform* fakeCharPhysJoint = nullptr;  // the rider's physics joint; the pose follows it
    GameObject* bikeRideOn = nullptr;
    float legOffValue = 0.0f;  // legs-down layer weight while riding

    // state
    Animator* myAnimator = nullptr;
    float bikerLeanAngle = 0.0f;
    float bikerMoveAlong = 0.0f;
    float reverseSpeed = 0.0f;
    float myval = 0.0f;
    pro_bike5* bikeStatusCrashed = nullptr;
    bool ragdollLaunched = false;
    controlHub* outsideControls = nullptr;

    // engine hooks
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    void LeanWithSteering(float dt);
    void MoveWithThrottle(float dt);
    void LeanWithWeight(float dt);
    void MoveWithWeight(float dt);
    void GetUpAfterRestart();
    void ReturnToNeutral(float dt);
    void FeetAndReverse();
    float BikeSpeedKmh() const;
};
