#pragma once
// The animation controller of a rigged object. Gameplay writes its parameters, layer weights,
// playback speed, hand and foot goals and look-at target; the renderer reads them to pose the
// rig. Parameters come into being on their first Set with that value's type. Each frame the
// AnimationSystem advances the current state's time and calls the object's IAnimatorIKReceivers.

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class Animator : public Component {
public:
    // Layer indexes from 0 to kMaxLayers - 1; larger ones are refused as a programming error.
    static constexpr int kMaxLayers = 32;

    // One inverse-kinematics goal: where a hand or foot should be, and how much (0..1).
    struct IKGoal {
        Vector3 position;  // world space, metres
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    // How strongly the rig turns towards the look-at position, each 0..1.
    struct LookAt {
        Vector3 position;  // world space, metres
        float weight = 0.0f;
        float bodyWeight = 0.0f;
        float headWeight = 1.0f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;  // 0 unrestricted, 1 no turning at all
    };

    // parameters; a Set of another type than the parameter has logs a warning and changes nothing
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;  // 0 for an unknown parameter
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // A trigger stays set until the renderer consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    bool ConsumeTrigger(std::string_view parameter);
    bool HasParameter(std::string_view parameter) const;

    // layers: the base layer (0) weighs 1, others 0 until set
    void SetLayerWeight(int layerIndex, float weight);  // clamped to 0..1
    float GetLayerWeight(int layerIndex) const;
    int layerCount() const { return static_cast<int>(m_layerWeights.size()); }

    // playback
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }  // 1 normal, 0 frozen
    void Play(std::string_view stateName);            // enters the state from its start
    const std::string& currentStateName() const { return m_stateName; }
    float stateTime() const { return m_stateSeconds; }  // seconds of playback in the current state

    // hand and foot goals, look-at
    void SetIKPosition(AvatarIKGoal goal, Vector3 worldPosition);
    void SetIKRotation(AvatarIKGoal goal, Quaternion worldRotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // clamped to 0..1
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    void SetLookAtPosition(Vector3 worldPosition) { m_lookAt.position = worldPosition; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    const LookAt& lookAt() const { return m_lookAt; }

    // The animation pass of one frame, run by the AnimationSystem: advances the state time by
    // deltaSeconds × speed, then calls OnAnimatorIK(0) on the receivers of this object.
    void RunAnimationPass(float deltaSeconds);

    // engine hooks
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        ParameterType type = ParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    // The parameter of this name, created with `type` when new; null when it has another type.
    Parameter* Writable(std::string_view parameter, ParameterType type);
    const Parameter* Find(std::string_view parameter, ParameterType type) const;
    IKGoal& Goal(AvatarIKGoal goal);
    const IKGoal& Goal(AvatarIKGoal goal) const;

    std::unordered_map<std::string, Parameter> m_parameters;
    std::vector<float> m_layerWeights{1.0f};
    float m_speed = 1.0f;
    std::string m_stateName;
    float m_stateSeconds = 0.0f;
    IKGoal m_goals[4];
    LookAt m_lookAt;
};
