/*
 * Builds a jointed rider out of simple shapes and gives it the animation for its role. A table of
 * bones becomes a tree of objects bound to an Animator, with the visible parts hung on them. The
 * same live skeleton then serves as a drawing board: for each pose wanted, a goal (hips, lean,
 * hands, feet) is worked out from the bike's shape, the bones are bent to it by inverse
 * kinematics, and the result is captured into clips and blend trees. So the bones have to exist
 * and be bound before a controller is made, and a starting pose is applied once the posing is
 * over.
 */
#include "scenes/race/RiderRig.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/LimbIK.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "scenes/race/MeshAssembly.h"

#include <array>

namespace {

using B = HumanBodyBones;

// ---- the body, metres -----------------------------------------------------------------------

constexpr float kHipsAboveSeat = 0.09f;
constexpr float kSpineLength = 0.5f;     // from the spine's base to the neck
constexpr float kShoulderHeight = 0.43f; // above the spine's base
constexpr float kShoulderHalfWidth = 0.19f;
// The limb lengths set the bone offsets and the sizes of the meshes, and the arm's also set the
// reach test in Poser::Place, so a change here carries through to all of them.
constexpr float kUpperArm = 0.32f;
constexpr float kLowerArm = 0.31f;
constexpr float kHipHalfWidth = 0.1f;
constexpr float kUpperLeg = 0.45f;
constexpr float kLowerLeg = 0.44f;
constexpr float kAnkleHeight = 0.09f;    // the ankle above the boot's sole
constexpr float kReachMargin = 0.96f;    // authored poses keep the arms this far from straight
constexpr Color kGlove{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Color kVisor{0.1f, 0.12f, 0.16f, 1.0f};

struct Bone {
    B bone;
    B parent;        // Hips for the hips themselves (their parent is "root")
    const char* name;
    Vector3 offset;  // from the parent bone, at rest
};

// A parent stands before its children, because Build looks up the parent's object while walking
// the table once. At rest no bone is turned: limbs hang straight down, x is to the rider's right
// and z is ahead.
constexpr std::array<Bone, HumanBones::kCount> kBones{{
    {B::Hips, B::Hips, "Hips", {0.0f, 0.0f, 0.0f}},
    {B::Spine, B::Hips, "Spine", {0.0f, 0.06f, 0.0f}},
    {B::Head, B::Spine, "Head", {0.0f, kSpineLength, 0.0f}},
    {B::LeftUpperArm, B::Spine, "LeftUpperArm", {-kShoulderHalfWidth, kShoulderHeight, 0.0f}},
    {B::LeftLowerArm, B::LeftUpperArm, "LeftLowerArm", {0.0f, -kUpperArm, 0.0f}},
    {B::LeftHand, B::LeftLowerArm, "LeftHand", {0.0f, -kLowerArm, 0.0f}},
    {B::RightUpperArm, B::Spine, "RightUpperArm", {kShoulderHalfWidth, kShoulderHeight, 0.0f}},
    {B::RightLowerArm, B::RightUpperArm, "RightLowerArm", {0.0f, -kUpperArm, 0.0f}},
    {B::RightHand, B::RightLowerArm, "RightHand", {0.0f, -kLowerArm, 0.0f}},
    {B::LeftUpperLeg, B::Hips, "LeftUpperLeg", {-kHipHalfWidth, -0.03f, 0.0f}},
    {B::LeftLowerLeg, B::LeftUpperLeg, "LeftLowerLeg", {0.0f, -kUpperLeg, 0.0f}},
    {B::LeftFoot, B::LeftLowerLeg, "LeftFoot", {0.0f, -kLowerLeg, 0.0f}},
    {B::RightUpperLeg, B::Hips, "RightUpperLeg", {kHipHalfWidth, -0.03f, 0.0f}},
    {B::RightLowerLeg, B::RightUpperLeg, "RightLowerLeg", {0.0f, -kUpperLeg, 0.0f}},
    {B::RightFoot, B::RightLowerLeg, "RightFoot", {0.0f, -kLowerLeg, 0.0f}},
}};

// The limb meshes of one bone, in the bone's space.
void BoneMesh(B bone, const RiderRig::Colours& c, MeshAssembly& a)
{
    // Hands and feet fall through to the default and get no mesh: gloves and boots are part of the
    // lower arm and lower leg, so turning a hand or foot bone shows nothing.
    const auto& sh = MeshAssembly::shapes();
    switch (bone) {
    case B::Hips:
        a.Add(sh.box, {0.0f, 0.0f, -0.02f}, {0.32f, 0.18f, 0.26f}, c.suit);
        a.Add(sh.box, {0.0f, 0.07f, -0.02f}, {0.33f, 0.04f, 0.27f}, c.trim);
        break;
    case B::Spine:
        a.Add(sh.box, {0.0f, 0.2f, 0.0f}, {0.32f, 0.34f, 0.24f}, c.suit);
        a.Add(sh.box, {0.0f, 0.37f, 0.0f}, {0.42f, 0.16f, 0.25f}, c.suit);
        a.Add(sh.box, {0.0f, 0.3f, -0.12f}, {0.2f, 0.3f, 0.06f}, c.trim);
        a.Add(sh.box, {0.0f, 0.25f, 0.12f}, {0.08f, 0.3f, 0.02f}, c.trim);
        a.Add(sh.cylinderY, {0.0f, 0.47f, 0.0f}, {0.11f, 0.08f, 0.11f}, kGlove);
        break;
    case B::Head:
        a.Add(sh.sphere, {0.0f, 0.14f, 0.01f}, {0.28f, 0.29f, 0.31f}, c.helmet);
        a.Add(sh.box, {0.0f, 0.15f, 0.13f}, {0.21f, 0.08f, 0.06f}, kVisor);
        a.Add(sh.box, {0.0f, 0.22f, 0.0f}, {0.05f, 0.06f, 0.3f}, c.trim);
        break;
    case B::LeftUpperArm:
    case B::RightUpperArm:
        a.AddRod(Vector3::zero(), {0.0f, -kUpperArm, 0.0f}, 0.11f, c.suit);
        a.Add(sh.lumpySphere, Vector3::zero(), {0.13f, 0.13f, 0.13f}, c.trim);
        break;
    case B::LeftLowerArm:
    case B::RightLowerArm:
        // The sleeve stops 0.03 m short of the wrist, where the glove's two boxes take over.
        a.AddRod(Vector3::zero(), {0.0f, -kLowerArm + 0.03f, 0.0f}, 0.09f, c.suit);
        a.Add(sh.box, {0.0f, -kLowerArm - 0.02f, 0.0f}, {0.08f, 0.11f, 0.1f}, kGlove);
        a.Add(sh.box, {0.0f, -kLowerArm + 0.07f, 0.0f}, {0.1f, 0.08f, 0.1f}, kGlove);
        break;
    case B::LeftUpperLeg:
    case B::RightUpperLeg:
        a.AddRod(Vector3::zero(), {0.0f, -kUpperLeg, 0.0f}, 0.15f, c.suit);
        a.Add(sh.lumpySphere, {0.0f, -kUpperLeg, 0.03f}, {0.13f, 0.13f, 0.13f}, c.trim);
        break;
    case B::LeftLowerLeg:
    case B::RightLowerLeg:
        a.AddRod(Vector3::zero(), {0.0f, -kLowerLeg + 0.1f, 0.0f}, 0.11f, c.suit);
        // The boot, its sole kAnkleHeight below the ankle.
        a.Add(sh.box, {0.0f, -kLowerLeg + 0.04f, 0.0f}, {0.12f, 0.2f, 0.13f}, kGlove);
        // The middle of this box is 0.05 m below the ankle and it is 0.08 m high, so its underside
        // comes to 0.09 m below, which is kAnkleHeight.
        a.Add(sh.box, {0.0f, -kLowerLeg - kAnkleHeight + 0.04f, 0.06f}, {0.11f, 0.08f, 0.27f}, kGlove);
        break;
    default:
        break;
    }
}

// ---- posing ---------------------------------------------------------------------------------

// One pose to reach, in the rider object's space.
struct PoseGoal {
    Vector3 hips;              // the hips' position
    float spineDegrees = 0.0f; // forward lean of the back
    float rollDegrees = 0.0f;  // sideways lean of the back, positive to the right
    Vector3 hands[2];          // left, right
    Vector3 elbowHints[2];     // points the elbows bend towards
    Vector3 feet[2];           // the ankles
    Vector3 kneeHints[2];
    bool tiltToReach = true;   // lean further forward until the hands reach
};

// Bends the animator's real bones to a goal and reads the pose back. Each call leaves the skeleton
// in the last pose tried.
class Poser {
public:
    explicit Poser(Animator& animator) : m_animator(animator), m_space(*animator.transform()) {}

    // The goal is taken by value, so the extra lean added here stays out of the caller's copy.
    AnimationPose Reach(PoseGoal goal)
    {
        // The first try uses the lean as given and each later one adds 3 degrees, so the sixteenth
        // is at 45 degrees more. If the hands are still too far away then, that last placed pose
        // is the one captured.
        for (int attempt = 0; attempt < 16; ++attempt) {
            if (Place(goal) || !goal.tiltToReach)
                break;
            goal.spineDegrees += 3.0f;
        }
        return m_animator.CapturePose();
    }

private:
    Transform& Bone(B bone) { return *m_animator.GetBoneTransform(bone); }
    // Goals are in the rider object's space while LimbIK and position() work in world space, so
    // every target and hint passes through here.
    Vector3 World(Vector3 local) const { return m_space.TransformPoint(local); }

    bool Place(const PoseGoal& goal)
    {
        // Starting from rest makes the pose depend on the goal alone and not on whichever pose was
        // placed before.
        for (const auto& b : kBones)
            Bone(b.bone).SetLocalRotation(Quaternion::identity());
        // The hips' parent is "root", which Build gives no offset, so a goal in the rider's space
        // serves as a local position. Hips and back have to be set before the limbs, as they carry
        // the hip joints and shoulders.
        Bone(B::Hips).SetLocalPosition(goal.hips);
        Bone(B::Spine).SetLocalRotation(Quaternion::Euler(goal.spineDegrees, 0.0f, -goal.rollDegrees));
        // The head stays level enough to look ahead.
        Bone(B::Head).SetLocalRotation(Quaternion::Euler(-0.75f * goal.spineDegrees, 0.0f, 0.6f * goal.rollDegrees));
        // Only the arms are tested for reach; leaning the back would not bring the feet any
        // closer.
        bool reached = true;
        const HumanBones::Limb arms[2] = {HumanBones::kLeftArm, HumanBones::kRightArm};
        const HumanBones::Limb legs[2] = {HumanBones::kLeftLeg, HumanBones::kRightLeg};
        for (int side = 0; side < 2; ++side) {
            const Vector3 knee = World(goal.kneeHints[side]);
            LimbIK::Solve(Bone(legs[side].upper), Bone(legs[side].lower), Bone(legs[side].end), World(goal.feet[side]), &knee);
            const Vector3 elbow = World(goal.elbowHints[side]);
            const Vector3 hand = World(goal.hands[side]);
            const Vector3 shoulder = Bone(arms[side].upper).position();
            // The limit is 0.96 * (0.32 + 0.31), about 0.605 m. It is measured in world space
            // against unscaled lengths, so the rider must stand at scale 1 while it is posed. The
            // arm is solved even when the test fails, so there is a pose to capture either way.
            reached &= Vector3::Distance(shoulder, hand) <= kReachMargin * (kUpperArm + kLowerArm);
            LimbIK::Solve(Bone(arms[side].upper), Bone(arms[side].lower), Bone(arms[side].end), hand, &elbow);
        }
        return reached;
    }

    Animator& m_animator;
    const Transform& m_space;
};

// Reflects a point across the rider's middle plane, so the bike's shape needs to give bar and pegs
// for the right side only.
Vector3 Mirror(Vector3 v)
{
    return {-v.x, v.y, v.z};
}

// The riding pose for a lean (-2..2) and a fore-aft posture (-1..1) on a bike.
PoseGoal RidingGoal(const BikeLooks::Shape& s, float lean, float moveAlong)
{
    PoseGoal g;
    const float side = lean / 2.0f;  // -1..1
    // Tucked in behind the screen on the throttle, sitting up (less far: the arms hold the bar) on the brakes.
    g.hips = s.seat + Vector3{0.05f * side, kHipsAboveSeat, 0.02f + 0.03f * Mathf::Max(moveAlong, 0.0f)};
    // Full throttle adds 12 degrees of lean and full braking takes away 8, before Reach adds what
    // the hands need.
    g.spineDegrees = s.spineDegrees + (moveAlong > 0.0f ? 12.0f : 8.0f) * moveAlong;
    g.rollDegrees = RiderRig::kLeanDegrees * side;
    const Vector3 grip = s.handlebar + Vector3{s.gripHalfWidth, s.gripOffset.y, s.gripOffset.z};
    g.hands[0] = Mirror(grip);
    g.hands[1] = grip;
    // The goal is the ankle, 0.06 m above the peg's point, which puts the sole of an upright boot
    // 0.03 m below that point.
    const Vector3 peg = s.peg + Vector3{0.0f, kAnkleHeight - 0.03f, 0.0f};
    g.feet[0] = Mirror(peg);
    g.feet[1] = peg;
    for (int k = 0; k < 2; ++k) {
        const float out = k == 0 ? -1.0f : 1.0f;
        g.elbowHints[k] = g.hands[k] + Vector3{0.35f * out, -0.15f, -0.35f};
        // The knee on the inside of the turn opens out.
        const float open = 0.18f + (side * out > 0.0f ? 0.2f * side * out : 0.0f);
        // Leaning fully to the right (side 1) puts the right knee's hint 0.18 + 0.2 = 0.38 m out
        // and leaves the left at 0.18 m; upright, both are at 0.18 m.
        g.kneeHints[k] = g.hips + Vector3{open * out, 0.0f, 0.6f};
    }
    return g;
}

// A foot on the road beside the bike, for the rider's side (-1 left, 1 right), `forward` metres ahead of the hips.
Vector3 FootOnRoad(const BikeLooks::Shape& s, const PoseGoal& g, float side, float forward)
{
    // The ankle is held kAnkleHeight above the ground so that the sole rests on it. Only the hips'
    // z is used, so moving them sideways or down does not move the foot.
    return {0.3f * side, s.groundY + kAnkleHeight, g.hips.z + forward};
}

// Nine riding poses fill the base layer, and the layers for reversing and standing still carry
// only legs and hips, leaving back and arms out of their masks.
std::shared_ptr<AnimatorController> RidingController(Poser& poser, const BikeLooks::Shape& s)
{
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController::Layer base{"Base", {}, HumanBones::All(), "", 0.25f};
    BlendTree ride;
    ride.parameterX = "lean";
    ride.parameterY = "moveAlong";
    ride.thresholdsX = {-2.0f, 0.0f, 2.0f};
    ride.thresholdsY = {-1.0f, 0.0f, 1.0f};
    // Lean runs fastest, so the clip for row m and column l has index 3 * m + l: full right lean
    // at neutral throttle is 3 * 1 + 2 = 5. The order of these loops has to match the way the
    // blend tree reads its clips.
    for (float m : ride.thresholdsY)
        for (float l : ride.thresholdsX)
            ride.clips.emplace_back(poser.Reach(RidingGoal(s, l, m)));
    base.states.push_back({"Ride", std::move(ride)});

    HumanBones::Mask legs = HumanBones::MaskOf(HumanBones::kLeftLeg) | HumanBones::MaskOf(HumanBones::kRightLeg);
    // The hips belong in the mask because the leg angles were solved for hips at this height; with
    // the hips of another pose the feet would miss the road.
    legs.set(static_cast<std::size_t>(HumanBones::Index(B::Hips)));

    // Reversing: both feet walk the bike backwards, a step each per second.
    AnimationClip paddle;
    paddle.loop = true;
    const PoseGoal neutral = RidingGoal(s, 0.0f, -1.0f);
    // Keys at 0, 0.5 and 1 second. The left foot starts 0.22 m ahead of the hips and the right
    // 0.22 m behind, they swap at the middle key, and the last key repeats the first so that the
    // loop closes without a jump.
    for (int k = 0; k <= 2; ++k) {
        PoseGoal g = neutral;
        g.hips.y -= 0.03f;
        const float phase = k == 1 ? -1.0f : 1.0f;
        g.feet[0] = FootOnRoad(s, g, -1.0f, 0.22f * phase);
        g.feet[1] = FootOnRoad(s, g, 1.0f, -0.22f * phase);
        paddle.keys.push_back({0.5f * static_cast<float>(k), poser.Reach(g)});
    }
    AnimatorController::Layer reverse{"Reverse", {{"Reverse", BlendTree(std::move(paddle))}}, legs, "", 0.25f};

    // Stopped: the left foot on the road, the hips sliding a little towards it.
    PoseGoal down = RidingGoal(s, 0.0f, 0.0f);
    // The hips move before FootOnRoad is asked, but the knee hints keep the place RidingGoal gave
    // them.
    down.hips += Vector3{-0.04f, -0.03f, 0.0f};
    down.feet[0] = FootOnRoad(s, down, -1.0f, 0.12f);
    HumanBones::Mask leftLeg = HumanBones::MaskOf(HumanBones::kLeftLeg);
    leftLeg.set(static_cast<std::size_t>(HumanBones::Index(B::Hips)));
    AnimatorController::Layer legsDown{"LegsDown", {{"LegDown", BlendTree(AnimationClip(poser.Reach(down)))}}, leftLeg, "", 0.25f};

    // "Upper" has no states and an empty mask, yet it takes index 1 and so puts "Reverse" at 2 and
    // "LegsDown" at 3. Anything that addresses layers by index depends on this order.
    controller->layers = {std::move(base), AnimatorController::Layer{"Upper", {}, {}, "", 0.25f}, std::move(reverse),
                          std::move(legsDown)};
    return controller;
}

// Two fixed poses, with no blending over lean: waiting with both feet on the road, and riding half
// tucked in, which is 6 degrees more lean than the bike's own.
std::shared_ptr<AnimatorController> ComputerController(Poser& poser, const BikeLooks::Shape& s)
{
    PoseGoal grid = RidingGoal(s, 0.0f, -1.0f);
    grid.hips.y -= 0.03f;
    grid.feet[0] = FootOnRoad(s, grid, -1.0f, 0.1f);
    grid.feet[1] = FootOnRoad(s, grid, 1.0f, 0.1f);
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base",
                                  {{"Grid", BlendTree(AnimationClip(poser.Reach(grid)))},
                                   {"Ride", BlendTree(AnimationClip(poser.Reach(RidingGoal(s, 0.0f, 0.5f))))}},
                                  HumanBones::All(),
                                  "legOn",
                                  0.4f});
    return controller;
}

std::shared_ptr<AnimatorController> CelebratingController(Poser& poser, const BikeLooks::Shape& s)
{
    // Standing on the pegs, fists in the air, pumping twice a second.
    AnimationClip cheer;
    cheer.loop = true;
    // Arms high, low, high at 0, 0.25 and 0.5 seconds; equal first and last keys keep the loop
    // smooth.
    for (int k = 0; k <= 2; ++k) {
        PoseGoal g = RidingGoal(s, 0.0f, 0.0f);
        // Replaces the seated hips but keeps RidingGoal's feet on the pegs. The hip joints end up
        // 0.71 m above the ankles, less than the 0.89 m of a straight leg.
        g.hips = Vector3{0.0f, s.peg.y + 0.8f, s.peg.z + 0.05f};
        g.spineDegrees = 4.0f;
        g.tiltToReach = false;
        const float up = k == 1 ? 0.22f : 0.55f;
        // The shoulder of an upright back, leaving out the small lean. The 0.06 is the spine's
        // offset from the hips in kBones and has to follow it. The raised fist is then about 0.59
        // m away, inside the arm's 0.63 m.
        const Vector3 shoulder = g.hips + Vector3{kShoulderHalfWidth, 0.06f + kShoulderHeight, 0.0f};
        g.hands[1] = shoulder + Vector3{0.2f, up, 0.08f};
        g.hands[0] = Mirror(g.hands[1]);
        for (int side = 0; side < 2; ++side) {
            const float out = side == 0 ? -1.0f : 1.0f;
            g.elbowHints[side] = g.hands[side] + Vector3{0.4f * out, -0.3f, 0.0f};
            g.kneeHints[side] = g.hips + Vector3{0.2f * out, -0.3f, 0.6f};
        }
        cheer.keys.push_back({0.25f * static_cast<float>(k), poser.Reach(g)});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base", {{"Celebrate", BlendTree(std::move(cheer))}}, HumanBones::All(), "", 0.25f});
    return controller;
}

// Needs no bike shape, as the goals are measured from the hips at the rider's origin. They are
// written as for an upright body, with y from feet to head; lying down comes from how the rider
// object itself is turned.
std::shared_ptr<AnimatorController> FallenController(Poser& poser)
{
    // Lying on the back, in the rider's own space: from curled up to sprawled in half a second.
    AnimationClip fall;
    for (int k = 0; k < 2; ++k) {
        // 0 is curled up and 1 is sprawled: the hands go from 0.3 to 0.6 m out, the feet from 0.35
        // to 0.05 m in front of the body, and the back straightens from 10 degrees to 0.
        const float open = static_cast<float>(k);
        PoseGoal g;
        g.hips = {0.0f, 0.0f, 0.0f};
        g.spineDegrees = 10.0f - 10.0f * open;
        g.tiltToReach = false;
        for (int side = 0; side < 2; ++side) {
            const float out = side == 0 ? -1.0f : 1.0f;
            g.hands[side] = {out * (0.3f + 0.3f * open), 0.45f + 0.15f * open, 0.2f - 0.15f * open};
            g.elbowHints[side] = g.hands[side] + Vector3{0.2f * out, -0.2f, -0.2f};
            g.feet[side] = {out * (0.15f + 0.15f * open), -0.7f - 0.1f * open, 0.35f - 0.3f * open};
            g.kneeHints[side] = g.hips + Vector3{0.15f * out, -0.3f, 0.6f};
        }
        fall.keys.push_back({0.5f * open, poser.Reach(g)});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base", {{"Fall", BlendTree(std::move(fall))}}, HumanBones::All(), "", 0.25f});
    return controller;
}

} // namespace

// Adds the Animator and the skeleton to `rider` and returns that component, which stays on the
// object. The shape is not used for a fallen rider.
Animator* RiderRig::Build(GameObject* rider, const BikeLooks::Shape& shape, const Colours& colours, Role role)
{
    Animator* animator = rider->AddComponent<Animator>();
    GameObject* root = GameObject::Create("root", rider->transform());
    std::array<Transform*, HumanBones::kCount> bones{};
    for (const Bone& b : kBones) {
        // The hips name themselves as parent in the table, so they are caught here and hung under
        // "root".
        Transform* parent = b.bone == B::Hips ? root->transform() : bones[static_cast<std::size_t>(HumanBones::Index(b.parent))];
        GameObject* go = GameObject::Create(b.name, parent);
        go->transform()->SetLocalPosition(b.offset);
        bones[static_cast<std::size_t>(HumanBones::Index(b.bone))] = go->transform();
        animator->BindBone(b.bone, go->transform());
        MeshAssembly parts;
        BoneMesh(b.bone, colours, parts);
        // Skips the hands and feet, whose assemblies stay empty.
        if (!parts.empty())
            parts.CreateObject("mesh", go->transform());
    }
    // Made only after the loop, since it dereferences the bound bones without a check.
    Poser poser(*animator);
    switch (role) {
    case Role::Riding:
        animator->runtimeAnimatorController = RidingController(poser, shape);
        break;
    case Role::Computer:
        animator->runtimeAnimatorController = ComputerController(poser, shape);
        break;
    case Role::Fallen:
        animator->runtimeAnimatorController = FallenController(poser);
        break;
    case Role::Celebrating:
        animator->runtimeAnimatorController = CelebratingController(poser, shape);
        break;
    }
    // Start in the controller's first pose, so the rider looks right before its first frame.
    animator->ApplyPose(animator->EvaluatePose());
    return animator;
}
