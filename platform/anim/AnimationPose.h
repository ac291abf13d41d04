#pragma once
// One pose of a jointed figure: the local rotation of every human bone and the hips' local
// position (metres, in the rig's space). Poses blend bone by bone; a mask limits a blend to some
// bones, as an animator layer does.

#include "platform/anim/HumanBodyBones.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>

struct AnimationPose {
    std::array<Quaternion, HumanBones::kCount> rotations{};  // local to each bone's parent
    Vector3 hipsPosition;                                    // local to the rig's root, metres

    Quaternion& operator[](HumanBodyBones bone) { return rotations[static_cast<std::size_t>(HumanBones::Index(bone))]; }
    Quaternion operator[](HumanBodyBones bone) const
    {
        return rotations[static_cast<std::size_t>(HumanBones::Index(bone))];
    }

    // From `a` towards `b` by t (0..1) on the masked bones; the others keep `a`. The hips'
    // position follows when the hips are in the mask.
    static AnimationPose Blend(const AnimationPose& a, const AnimationPose& b, float t,
                               const HumanBones::Mask& mask = HumanBones::All());
};
