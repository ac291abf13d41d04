/*
 * Blends two poses with one clamped fraction, starting from a copy of the first.
 */
#include "platform/anim/AnimationPose.h"

AnimationPose AnimationPose::Blend(const AnimationPose& a, const AnimationPose& b, float t, const HumanBones::Mask& mask)
{
    t = Mathf::Clamp01(t);
    AnimationPose out = a;
    for (std::size_t i = 0; i < out.rotations.size(); ++i)
        if (mask.test(i))
            out.rotations[i] = Quaternion::Slerp(a.rotations[i], b.rotations[i], t);
    // The hips' position lies outside the rotation array, so it needs its own mask test.
    if (mask.test(static_cast<std::size_t>(HumanBones::Index(HumanBodyBones::Hips))))
        out.hipsPosition = Vector3::Lerp(a.hipsPosition, b.hipsPosition, t);
    return out;
}
