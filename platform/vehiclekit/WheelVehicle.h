#pragma once
// A two-wheeled vehicle on the engine's wheel colliders: the rear wheel drives, both wheels
// brake, the front wheel steers. A roll spring holds it upright, as a rider balancing would, so
// it only falls when something knocks it over harder than the spring can hold.

#include "platform/vehiclekit/DrivenVehicle.h"

class Rigidbody;
class WheelCollider;

class WheelVehicle : public DrivenVehicle {
public:
    // scene data
    WheelCollider* frontWheel = nullptr;
    WheelCollider* rearWheel = nullptr;
    float maxMotorTorque = 400.0f;     // N·m at the rear wheel at full throttle
    float maxBrakeTorque = 1500.0f;    // N·m on each wheel at full brake
    float uprightStiffness = 6000.0f;  // N·m per radian of roll
    float uprightDamping = 600.0f;     // N·m·s per radian of roll
    // A rider's balance against sliding: a force that takes this share per second of the sideways
    // speed out of the vehicle while its wheels are on the ground, 1/s. 0 leaves it to the tyres.
    float slideDamping = 0.0f;

    void Move(float steer, float throttle, float brake) override;
    float forwardSpeed() const override;
    void ResetTo(Vector3 worldPosition, Quaternion worldRotation) override;

    // engine hooks
    void Awake() override;
    void FixedUpdate() override;

private:
    Rigidbody* m_body = nullptr;
};
