/*
 * Holds named parameters and, once a frame, turns them into a pose for the bound bones. The
 * setters only store values; AdvanceStates reads them later to choose each layer's state, and
 * EvaluatePose blends states and layers into one pose. RunAnimationPass fixes the order: states,
 * pose, receivers, then limbs and head, since the receivers set the goals that bend the pose just
 * applied. Goals and weights persist between passes, so a goal stays in force until its weight is
 * set again.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimatorIKReceiver.h"
#include "platform/anim/LimbIK.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// std::clamp would pass NaN through, since both its comparisons are false, so NaN becomes 0 first
// and does not reach a stored weight.
float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace

// ---- parameters ------------------------------------------------------------------------------

Animator::Parameter* Animator::Writable(std::string_view parameter, ParameterType type)
{
    auto it = m_parameters.find(std::string(parameter));
    // The first write to a name creates the parameter and fixes its type; a later write of another
    // type logs a warning and changes nothing.
    if (it == m_parameters.end()) {
        Parameter p;
        p.type = type;
        return &m_parameters.emplace(std::string(parameter), p).first->second;
    }
    if (it->second.type != type) {
        Debug::LogWarning("Animator on " + name() + ": parameter '" + std::string(parameter) + "' has another type.");
        return nullptr;
    }
    return &it->second;
}

const Animator::Parameter* Animator::Find(std::string_view parameter, ParameterType type) const
{
    const auto it = m_parameters.find(std::string(parameter));
    return it != m_parameters.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::SetFloat(std::string_view parameter, float value)
{
    if (Parameter* p = Writable(parameter, ParameterType::Float))
        p->floatValue = value;
}

float Animator::GetFloat(std::string_view parameter) const
{
    const Parameter* p = Find(parameter, ParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view parameter, int value)
{
    if (Parameter* p = Writable(parameter, ParameterType::Int))
        p->intValue = value;
}

int Animator::GetInteger(std::string_view parameter) const
{
    const Parameter* p = Find(parameter, ParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetBool(std::string_view parameter, bool value)
{
    if (Parameter* p = Writable(parameter, ParameterType::Bool))
        p->boolValue = value;
}

bool Animator::GetBool(std::string_view parameter) const
{
    const Parameter* p = Find(parameter, ParameterType::Bool);
    // A trigger can be read as a bool without using it up; ConsumeTrigger is the reading call that
    // clears it.
    if (!p)
        p = Find(parameter, ParameterType::Trigger);
    return p && p->boolValue;
}

void Animator::SetTrigger(std::string_view parameter)
{
    if (Parameter* p = Writable(parameter, ParameterType::Trigger))
        p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view parameter)
{
    if (Parameter* p = Writable(parameter, ParameterType::Trigger))
        p->boolValue = false;
}

bool Animator::ConsumeTrigger(std::string_view parameter)
{
    const auto it = m_parameters.find(std::string(parameter));
    if (it == m_parameters.end() || it->second.type != ParameterType::Trigger || !it->second.boolValue)
        return false;
    it->second.boolValue = false;
    return true;
}

bool Animator::HasParameter(std::string_view parameter) const
{
    return m_parameters.contains(std::string(parameter));
}

// ---- layers and playback ---------------------------------------------------------------------

void Animator::SetLayerWeight(int layerIndex, float weight)
{
    if (layerIndex < 0 || layerIndex >= kMaxLayers) {
        Debug::LogError("Animator on " + name() + ": layer index " + std::to_string(layerIndex) + " is out of range.");
        return;
    }
    const auto index = static_cast<std::size_t>(layerIndex);
    // Layers skipped over start at weight 0: setting layer 3 on a list with one entry adds layers
    // 1 and 2 at 0.
    if (index >= m_layerWeights.size())
        m_layerWeights.resize(index + 1, 0.0f);
    m_layerWeights[index] = Clamp01(weight);
}

float Animator::GetLayerWeight(int layerIndex) const
{
    if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= m_layerWeights.size())
        return 0.0f;
    return m_layerWeights[static_cast<std::size_t>(layerIndex)];
}

void Animator::Play(std::string_view stateName)
{
    // Name and time are recorded even without a controller or when its layer 0 has no such state;
    // the playback below changes only when the state is found.
    m_stateName = std::string(stateName);
    m_stateSeconds = 0.0f;
    if (!runtimeAnimatorController)
        return;
    const int state = runtimeAnimatorController->FindState(0, stateName);
    if (state < 0)
        return;
    if (m_playback.empty())
        m_playback.resize(1);
    // The -1 means there is no state to fade from, so the new state shows in full at once. If
    // layer 0 has a state parameter, the next pass still moves on to the state that parameter asks
    // for.
    m_playback[0] = LayerPlayback{state, -1, 1.0f, 0.0f, 0.0f};
}

// ---- bones and poses -------------------------------------------------------------------------

void Animator::BindBone(HumanBodyBones bone, Transform* boneTransform)
{
    const int i = HumanBones::Index(bone);
    if (i < 0 || i >= HumanBones::kCount)
        return;
    m_bones[static_cast<std::size_t>(i)] = Handle<Transform>(boneTransform);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const
{
    const int i = HumanBones::Index(bone);
    if (i < 0 || i >= HumanBones::kCount)
        return nullptr;
    return m_bones[static_cast<std::size_t>(i)].Get();
}

AnimationPose Animator::CapturePose() const
{
    AnimationPose pose;
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (const Transform* t = m_bones[i].Get())
            pose.rotations[i] = t->localRotation();
    if (const Transform* hips = GetBoneTransform(HumanBodyBones::Hips))
        pose.hipsPosition = hips->localPosition();
    return pose;
}

void Animator::ApplyPose(const AnimationPose& pose)
{
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (Transform* t = m_bones[i].Get(); t && !(t->localRotation() == pose.rotations[i]))
            t->SetLocalRotation(pose.rotations[i]);
    if (Transform* hips = GetBoneTransform(HumanBodyBones::Hips))
        hips->SetLocalPosition(pose.hipsPosition);
}

AnimationPose Animator::EvaluatePose() const
{
    const AnimatorController* controller = runtimeAnimatorController.get();
    // Without layers there is nothing to sample, so the answer is the bones' present pose, and
    // applying it changes nothing.
    if (!controller || controller->layers.empty())
        return CapturePose();
    AnimationPose pose;
    for (std::size_t l = 0; l < controller->layers.size(); ++l) {
        const AnimatorController::Layer& layer = controller->layers[l];
        // Layer 0 is the base and has full weight, whatever SetLayerWeight stored for it; a higher
        // layer counts only with a weight above 0.
        const float weight = l == 0 ? 1.0f : GetLayerWeight(static_cast<int>(l));
        if (weight <= 0.0f || layer.states.empty())
            continue;
        const LayerPlayback playback = l < m_playback.size() ? m_playback[l] : LayerPlayback{};
        const auto sample = [&](int stateIndex, float seconds) {
            // The index is clamped, so one kept from a controller with more states still picks an
            // existing state.
            const std::size_t s = static_cast<std::size_t>(std::clamp(stateIndex, 0, static_cast<int>(layer.states.size()) - 1));
            const BlendTree& tree = layer.states[s].motion;
            return tree.Sample(tree.parameterX.empty() ? 0.0f : GetFloat(tree.parameterX),
                               tree.parameterY.empty() ? 0.0f : GetFloat(tree.parameterY), seconds);
        };
        AnimationPose layerPose = sample(playback.state, playback.seconds);
        // During a fade the old and the new state both play on and are mixed: at fade 0.25 the
        // layer shows three quarters of the old pose and one quarter of the new.
        if (playback.previous >= 0 && playback.fade < 1.0f)
            layerPose = AnimationPose::Blend(sample(playback.previous, playback.previousSeconds), layerPose, playback.fade);
        // Later layers cover earlier ones: at weight 1 a layer replaces the pose on the bones in
        // its mask and leaves the others as they are.
        pose = l == 0 ? layerPose : AnimationPose::Blend(pose, layerPose, weight, layer.mask);
    }
    return pose;
}

// ---- goals -----------------------------------------------------------------------------------

Animator::IKGoal& Animator::Goal(AvatarIKGoal goal)
{
    return m_goals[std::clamp(static_cast<int>(goal), 0, 3)];
}

const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const
{
    return m_goals[std::clamp(static_cast<int>(goal), 0, 3)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 worldPosition) { Goal(goal).position = worldPosition; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion worldRotation) { Goal(goal).rotation = worldRotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Clamp01(weight); }

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    m_lookAt.weight = Clamp01(weight);
    m_lookAt.bodyWeight = Clamp01(bodyWeight);
    m_lookAt.headWeight = Clamp01(headWeight);
    m_lookAt.eyesWeight = Clamp01(eyesWeight);
    m_lookAt.clampWeight = Clamp01(clampWeight);
}

// ---- the animation pass ----------------------------------------------------------------------

void Animator::RunAnimationPass(float deltaSeconds, bool poseBones)
{
    // m_speed scales this time and the layers' time alike: at speed 2 a frame of 0.02 s advances
    // both by 0.04 s.
    m_stateSeconds += deltaSeconds * m_speed;
    if (runtimeAnimatorController) {
        AdvanceStates(deltaSeconds * m_speed);
        // The pose goes on before the receivers run, so a receiver that reads a bone sees this
        // frame's animation and not the limb corrections of the last frame.
        if (poseBones)
            ApplyPose(EvaluatePose());
    }
    if (!poseBones)
        return;
    CallIKReceivers();
    // Without a controller no pose resets the bones between passes, so a partly weighted head turn
    // would start from its own last result and creep on towards the target.
    if (runtimeAnimatorController) {
        ReachGoals();
        TurnHead();
    }
}

void Animator::AdvanceStates(float deltaSeconds)
{
    const AnimatorController& controller = *runtimeAnimatorController;
    // One playback record per layer; resizing keeps the record Play may already have set for layer
    // 0.
    m_playback.resize(controller.layers.size());
    for (std::size_t l = 0; l < controller.layers.size(); ++l) {
        const AnimatorController::Layer& layer = controller.layers[l];
        LayerPlayback& p = m_playback[l];
        p.seconds += deltaSeconds;
        p.previousSeconds += deltaSeconds;
        if (p.previous >= 0) {
            // The fade grows in even steps: with crossFadeSeconds 0.2 and passes of 0.05 s it
            // gains 0.25 each time, so about four passes finish it. A time of 0 ends it at once,
            // which also avoids a division by zero.
            p.fade = layer.crossFadeSeconds > 0.0f ? p.fade + deltaSeconds / layer.crossFadeSeconds : 1.0f;
            if (p.fade >= 1.0f) {
                p.fade = 1.0f;
                p.previous = -1;
            }
        }
        if (layer.stateParameter.empty() || layer.states.empty())
            continue;
        // The parameter's value is the index of the wanted state, clamped to the layer: with three
        // states, 7 asks for state 2.
        const int wanted = std::clamp(GetInteger(layer.stateParameter), 0, static_cast<int>(layer.states.size()) - 1);
        if (wanted == p.state)
            continue;
        // The old state keeps its time and plays on from where it was while it fades out; the new
        // one starts at 0. A change during a fade drops the state that was fading out, as only one
        // previous state is kept.
        p.previous = p.state;
        p.previousSeconds = p.seconds;
        p.state = wanted;
        p.seconds = 0.0f;
        p.fade = layer.crossFadeSeconds > 0.0f ? 0.0f : 1.0f;
        // The animator's own state name and time follow layer 0 alone.
        if (l == 0) {
            m_stateName = layer.states[static_cast<std::size_t>(wanted)].name;
            m_stateSeconds = 0.0f;
        }
    }
}

void Animator::ReachGoals()
{
    struct GoalLimb {
        AvatarIKGoal goal;
        HumanBones::Limb limb;
    };
    static constexpr GoalLimb kLimbs[] = {{AvatarIKGoal::LeftFoot, HumanBones::kLeftLeg},
                                          {AvatarIKGoal::RightFoot, HumanBones::kRightLeg},
                                          {AvatarIKGoal::LeftHand, HumanBones::kLeftArm},
                                          {AvatarIKGoal::RightHand, HumanBones::kRightArm}};
    for (const GoalLimb& g : kLimbs) {
        const IKGoal& goal = Goal(g.goal);
        Transform* upper = GetBoneTransform(g.limb.upper);
        Transform* lower = GetBoneTransform(g.limb.lower);
        Transform* end = GetBoneTransform(g.limb.end);
        if (!upper || !lower || !end)
            continue;
        // The weight moves the target, not the joints: at 0.5 the limb reaches for the point
        // halfway between where the animation put its end and the goal.
        if (goal.positionWeight > 0.0f)
            LimbIK::Solve(*upper, *lower, *end, Vector3::Lerp(end->position(), goal.position, goal.positionWeight));
        // The end's rotation is set after the solve, because turning the bones above it turns the
        // end too.
        if (goal.rotationWeight > 0.0f)
            end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

void Animator::TurnHead()
{
    const float weight = m_lookAt.weight * m_lookAt.headWeight;
    Transform* head = GetBoneTransform(HumanBodyBones::Head);
    if (!head || weight <= 0.0f)
        return;
    const Vector3 toTarget = m_lookAt.position - head->position();
    // Closer than about a thousandth of a metre the direction means nothing, so the head keeps its
    // pose.
    if (toTarget.sqrMagnitude() < 1e-6f)
        return;
    // The clamp weight limits the turn: 0 turns freely, 0.5 up to 90 degrees, 1 not at all.
    const float maxDegrees = (1.0f - m_lookAt.clampWeight) * 180.0f;
    const Quaternion full = Quaternion::FromToRotation(head->forward(), toTarget);
    const Quaternion limited = Quaternion::RotateTowards(Quaternion::identity(), full, maxDegrees);
    // The turn is built in world space and put in front of the head's rotation, so it adds to the
    // animated pose. A target 120 degrees off with clamp weight 0.5 is limited to 90 degrees, and
    // a weight of 0.4 then turns the head by 36.
    head->SetRotation(Quaternion::Slerp(Quaternion::identity(), limited, weight) * head->rotation());
}

void Animator::CallIKReceivers()
{
    // A receiver may add or remove components: collect first, check each is still live.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<IAnimatorIKReceiver*>(c.get()))
            receivers.emplace_back(c.get());
    for (const Handle<Component>& h : receivers)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            dynamic_cast<IAnimatorIKReceiver*>(c)->OnAnimatorIK(0);
}

void Animator::OnEnable()
{
    // An animator switched on starts its controller again from the first states.
    m_playback.clear();
    if (runtimeAnimatorController)
        m_stateSeconds = 0.0f;
    if (AnimationSystem* system = Engine::Current().GetSubsystem<AnimationSystem>()) {
        system->Add(*this);
        return;
    }
    static std::atomic<bool> warned{false};
    // The flag is shared by all animators, so the warning is logged once a run and not for each of
    // them.
    if (!warned.exchange(true))
        Debug::LogWarning("No AnimationSystem is running: animators keep their values but run no animation pass.");
}

void Animator::OnDisable()
{
    if (AnimationSystem* system = Engine::Current().GetSubsystem<AnimationSystem>())
        system->Remove(*this);
}
