#pragma once
// What a ray cast hit. The pointers stay valid until the hit object is disabled or destroyed.

#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;            // world space, metres
    Vector3 normal;           // world space, unit length, facing the ray
    float distance = 0.0f;    // from the ray's origin, metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's rigid body, null for a static collider
    Transform* transform = nullptr;  // the rigid body's transform, else the collider's
};
