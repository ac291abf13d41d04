#pragma once
// Two-bone inverse kinematics for the limbs of a jointed figure: turns the upper and lower bones
// of an arm or a leg so that its end (hand or foot) reaches a target, the middle joint bending in
// the plane of a hint. A target beyond reach gets the limb stretched towards it, just short of
// straight.

#include "platform/math/Vector3.h"

class Transform;

namespace LimbIK {

// Leaves the limb straight by at most this share of its full length, so the bend plane stays defined.
constexpr float kMaxReach = 0.999f;

// Moves `end` to `target` (world, metres) by turning `upper` and `lower`. The middle joint bends
// towards `bendHint` (a world point, for example in front of the knee); without a hint it keeps
// its present bend plane. Returns false (and stretches) when the target is out of reach.
bool Solve(Transform& upper, Transform& lower, Transform& end, Vector3 target, const Vector3* bendHint = nullptr);

} // namespace LimbIK
