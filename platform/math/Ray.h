#pragma once
// A half-line in world space: where it starts and the unit direction it runs in. Cameras make
// them from screen points; ray casts follow them.

#include "platform/math/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // unit length

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    // The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
