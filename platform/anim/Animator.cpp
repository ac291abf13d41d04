#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/IAnimatorIKReceiver.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace

// ---- parameters ------------------------------------------------------------------------------

Animator::Parameter* Animator::Writable(std::string_view parameter, ParameterType type)
{
    auto it = m_parameters.find(std::string(parameter));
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
    m_stateName = std::string(stateName);
    m_stateSeconds = 0.0f;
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

void Animator::RunAnimationPass(float deltaSeconds)
{
    m_stateSeconds += deltaSeconds * m_speed;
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
    if (AnimationSystem* system = Engine::Current().GetSubsystem<AnimationSystem>()) {
        system->Add(*this);
        return;
    }
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
        Debug::LogWarning("No AnimationSystem is running: animators keep their values but run no animation pass.");
}

void Animator::OnDisable()
{
    if (AnimationSystem* system = Engine::Current().GetSubsystem<AnimationSystem>())
        system->Remove(*this);
}
