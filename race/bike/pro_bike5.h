#pragma once
// The player's bike: every physics step it turns the control record into wheel torques, a steer
// angle and a centre-of-mass position, moves the visible wheels, fork, swing-arm and handlebar to
// match the wheel colliders, works out the speed, engine RPM and gear, and it handles the fall on
// a wall and the respawn. On the object "YOU" with its Rigidbody; the wheel colliders are children.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "race/bike/BikeCurve.h"

#include <string_view>
#include <vector>

class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
class controlHub;

class pro_bike5 : public Component {
public:
    // Engine torque by bike number, before the factor kTorqueFactor; other numbers keep the
    // scene's EngineTorque.
    static constexpr float kBaseTorque[10] = {43, 45, 50, 52, 53, 54, 55, 56, 57, 58};
    static constexpr float kTorqueFactor = 20.0f;
    static constexpr float kBrakeFactor = 30.0f;
    // Steering: the limit from the curve is kept within these degrees, the steer angle within kMaxSteer.
    static constexpr float kMinSteerLimit = 2.0f;
    static constexpr float kMaxSteerLimit = 20.0f;
    static constexpr float kMaxSteer = 5.0f;

    // scene data
    WheelCollider* coll_frontWheel = nullptr;  // "coll_front_wheel"; its first child is the visible wheel
    WheelCollider* coll_rearWheel = nullptr;
    Transform* meshFrontWheel = nullptr;
    Transform* meshRearWheel = nullptr;
    Transform* CoM = nullptr;          // its local position is the centre of mass
    float normalCoM = -0.25f;          // m: CoM's normal local height
    Transform* rearPendulumn = nullptr;       // swing-arm
    Transform* steeringWheel = nullptr;       // handlebar
    Transform* suspensionFront_down = nullptr;  // lower fork
    BikeCurve wheelbarRestrictCurve{{{0.0f, 20.0f}, {100.0f, 1.0f}}};  // km/h -> steering limit, degrees
    float frontBrakePower = 60.0f;  // N·m, multiplied by kBrakeFactor at start
    float EngineTorque = 43.0f;     // N·m, multiplied by kTorqueFactor at start
    float airRes = 1.0f;
    float MaxEngineRPM = 9000.0f;
    float EngineRedline = 8500.0f;
    float MinEngineRPM = 3000.0f;
    std::vector<float> GearRatio = {24.0f, 16.0f, 12.0f, 9.5f, 8.0f, 7.0f};
    float rearBrakeAddon = 0.0f;    // m taken off the braking centre-of-mass height once the rear brake was used
    GameObject* objRidAnim = nullptr;   // the riding rider
    GameObject* objfallAnim = nullptr;  // the falling rider
    Transform* position_restDed = nullptr;  // where the falling rider is parked
    Transform* setPrnt_obj = nullptr;       // its parent while parked

    // state
    bool isFrontWheelInAir = true;
    float tmpMassShift = 0.0f;
    float tempMaxWheelAngle = 0.0f;
    Vector3 wheelCCenter;
    float bikeSpeed = 0.0f;  // km/h, one decimal
    bool isReverseOn = false;
    float EngineRPM = 0.0f;
    int CurrentGear = 0;
    int AppropriateGear = 0;
    bool ESP = false;
    bool onetimeRespawn = false;  // a fall is in progress
    GameObject* ctrlHub = nullptr;
    controlHub* outsideControls = nullptr;

    // Grip lost to the rear brake, 0..0.9; the tyres' sideways stiffness is 1 minus it.
    float gripLoss() const { return m_gripLoss; }

    // operations
    void AfterFallRespon();
    // The respawn the message "AfterFallRespon" asks for. Asked inside a physics step it happens at
    // once; asked between steps (the revive video's reward, a delayed check, a replay) it happens
    // at the start of the bike's next physics step, so it falls on the same step whatever part of
    // the frame asked, and the bodies never start a step from a pose set between two steps.
    void RequestRespawn();
    bool respawnRequested() const { return m_respawnRequested; }
    void WallCollidToRest();
    void ResetBike();
    void ShiftGears();
    void ApplyLocalPositionToVisuals(WheelCollider& collider);

    // engine hooks
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collider& other) override;
    void OnMessage(std::string_view name, std::string_view argument) override;

private:
    // the steps of FixedUpdate, in order
    void UpdateEngine();
    void MoveSuspensionParts();
    void ApplyAirResistance();
    void MeasureSpeed();
    void ApplyThrottleAndBrakes();
    void ToggleReverse();
    void Steer();
    void ShiftWeight();
    void Coast();
    void CentreWeight();
    void Restart(bool full);

    void HitWall(Collider& other);
    // While fallen the control record's inputs read as released, from every device.
    void IgnoreInputs();
    // Moves CoM and hands its local position to the body as its centre of mass.
    void SetCenterOfMass(Vector3 local);
    void ApplyCenterOfMass();
    void ZeroTorques();
    void ApplySidewaysStiffness();

    Rigidbody* m_body = nullptr;
    float m_gripLoss = 0.0f;
    bool m_respawnRequested = false;  // a respawn waits for the next physics step
};
