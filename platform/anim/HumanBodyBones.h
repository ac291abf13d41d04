#pragma once
// The bones of a jointed human figure that an Animator poses, in parent-before-child order:
// hips, spine, head; each arm from the shoulder to the hand; each leg from the hip to the foot.
// A rig binds the ones it has to its Transforms; poses hold a local rotation for every one.

#include <array>
#include <bitset>

enum class HumanBodyBones {
    Hips = 0,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LastBone
};

namespace HumanBones {

constexpr int kCount = static_cast<int>(HumanBodyBones::LastBone);

constexpr int Index(HumanBodyBones bone) { return static_cast<int>(bone); }

// Which bones a layer of an animator controller acts on.
using Mask = std::bitset<kCount>;

inline Mask All() { return Mask{}.set(); }

// The bones of one limb: the upper bone, the lower bone and the end (hand or foot).
struct Limb {
    HumanBodyBones upper;
    HumanBodyBones lower;
    HumanBodyBones end;
};

constexpr Limb kLeftArm{HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand};
constexpr Limb kRightArm{HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand};
constexpr Limb kLeftLeg{HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot};
constexpr Limb kRightLeg{HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot};

inline Mask MaskOf(const Limb& limb)
{
    Mask m;
    m.set(static_cast<std::size_t>(Index(limb.upper)));
    m.set(static_cast<std::size_t>(Index(limb.lower)));
    m.set(static_cast<std::size_t>(Index(limb.end)));
    return m;
}

} // namespace HumanBones
