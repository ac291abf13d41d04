#pragma once
// A vehicle that a driver steers with three inputs each physics step. Implementations turn them
// into wheel torques and a steer angle (WheelVehicle) or into motion of their own.

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class DrivenVehicle : public Component {
public:
    // scene data
    bool isControllable = true;  // false: drivers leave it alone
    float maxSteerAngle = 20.0f; // degrees of the front wheel at full steer
    float wheelBase = 1.4f;      // metres between the axles, for the driver's steering geometry

    // steer: -1 full left .. 1 full right; throttle and brake: 0..1.
    virtual void Move(float steer, float throttle, float brake) = 0;
    // Speed along the vehicle's forward axis, m/s (negative backwards).
    virtual float forwardSpeed() const = 0;
    // The vehicle's up axis against the world's: 1 upright, 0 on its side, -1 upside down.
    virtual float uprightness() const;
    // Puts the vehicle at rest at this pose.
    virtual void ResetTo(Vector3 worldPosition, Quaternion worldRotation) = 0;
};
