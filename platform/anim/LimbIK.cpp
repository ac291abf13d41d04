#include "platform/anim/LimbIK.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns `bone` (world rotation) so that the direction from its origin to `from` points at `to`.
void Aim(Transform& bone, Vector3 from, Vector3 to)
{
    const Vector3 origin = bone.position();
    const Vector3 a = from - origin;
    const Vector3 b = to - origin;
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f)
        return;
    bone.SetRotation(Quaternion::FromToRotation(a, b) * bone.rotation());
}

} // namespace

bool LimbIK::Solve(Transform& upper, Transform& lower, Transform& end, Vector3 target, const Vector3* bendHint)
{
    const Vector3 root = upper.position();
    const Vector3 middle = lower.position();
    const Vector3 tip = end.position();
    const float upperLength = Vector3::Distance(root, middle);
    const float lowerLength = Vector3::Distance(middle, tip);
    if (upperLength < 1e-5f || lowerLength < 1e-5f)
        return false;

    Vector3 toTarget = target - root;
    float distance = toTarget.magnitude();
    if (distance < 1e-5f)
        return false;
    const Vector3 direction = toTarget / distance;
    const float longest = kMaxReach * (upperLength + lowerLength);
    const float shortest = std::fabs(upperLength - lowerLength) + 1e-4f;
    const bool reachable = distance <= longest && distance >= shortest;
    distance = std::clamp(distance, shortest, longest);

    // The bend direction: from the root-to-target line towards the hint (or the present middle joint).
    Vector3 bend = (bendHint ? *bendHint : middle) - root;
    bend -= direction * Vector3::Dot(bend, direction);
    if (bend.sqrMagnitude() < 1e-10f) {
        bend = Vector3::Cross(direction, Vector3::right());
        if (bend.sqrMagnitude() < 1e-10f)
            bend = Vector3::Cross(direction, Vector3::forward());
    }
    bend = bend.normalized();

    // The middle joint where both bones reach: along the line by x, off it by h.
    const float along = (upperLength * upperLength - lowerLength * lowerLength + distance * distance) / (2.0f * distance);
    const float off = Mathf::Sqrt(std::max(0.0f, upperLength * upperLength - along * along));
    const Vector3 wantedMiddle = root + direction * along + bend * off;
    Aim(upper, middle, wantedMiddle);
    Aim(lower, end.position(), root + direction * distance);
    return reachable;
}
