#pragma once
// Where and how a wheel touches the ground, as WheelCollider::GetGroundHit reports it.

#include "platform/math/Vector3.h"

class Collider;

struct WheelHit {
    Vector3 point;        // contact point, world space
    Vector3 normal;       // ground normal, world space
    Vector3 forwardDir;   // rolling direction of the tyre on the ground, world space
    Vector3 sidewaysDir;  // the tyre's right on the ground, world space
    float force = 0.0f;   // suspension force, N: the load the tyre carries
    // Slip in the rolling direction: negative while the wheel drives (spins faster than the
    // ground), positive while it brakes, as a ratio of the ground speed.
    float forwardSlip = 0.0f;
    // Sideways slip: lateral speed over rolling speed, positive when the tyre slides to its right.
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};
