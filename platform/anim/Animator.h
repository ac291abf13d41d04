#pragma once
// The animation controller of a rigged object. Gameplay writes its parameters, layer weights,
// playback speed, hand and foot goals and look-at target. Parameters come into being on their
// first Set with that value's type. Each frame the AnimationSystem advances the states' time;
// with a controller and bound bones the animator then poses the rig (blend trees and layers),
// calls the object's IAnimatorIKReceivers, reaches the hand and foot goals and turns the head to
// the look-at position. Without a controller it only keeps the values.

#include "platform/anim/AnimationPose.h"
#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class AnimatorController;
class Transform;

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

    // scene data: what it plays (shared between animators) and the rig's bones
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    void BindBone(HumanBodyBones bone, Transform* boneTransform);
    Transform* GetBoneTransform(HumanBodyBones bone) const;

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
    void Play(std::string_view stateName);            // enters the base layer's state from its start
    const std::string& currentStateName() const { return m_stateName; }
    float stateTime() const { return m_stateSeconds; }  // seconds of playback in the current state

    // The bound bones' present local rotations and hips position; unbound bones read identity.
    AnimationPose CapturePose() const;
    // Sets the bound bones to a pose.
    void ApplyPose(const AnimationPose& pose);
    // The pose the controller gives for the present parameters, layer weights and times (before
    // the goals and the look-at); the captured pose without a controller.
    AnimationPose EvaluatePose() const;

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

    // The animation pass of one frame, run by the AnimationSystem: advances the state times by
    // deltaSeconds × speed and picks the layers' states, poses the bones, calls OnAnimatorIK(0)
    // on the receivers of this object, then reaches the goals and turns the head. Without
    // `poseBones` only the states advance: the bones stay as they are and the receivers, which
    // set the goals for the pose, are not called.
    void RunAnimationPass(float deltaSeconds, bool poseBones = true);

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
    // animation pass steps
    void AdvanceStates(float deltaSeconds);
    void CallIKReceivers();
    void ReachGoals();
    void TurnHead();

    // One layer's playback: its state, the state it fades from, and their times.
    struct LayerPlayback {
        int state = 0;
        int previous = -1;          // -1: no fade
        float fade = 1.0f;          // 0..1 of the way into `state`
        float seconds = 0.0f;
        float previousSeconds = 0.0f;
    };

    std::unordered_map<std::string, Parameter> m_parameters;
    std::vector<float> m_layerWeights{1.0f};
    float m_speed = 1.0f;
    std::string m_stateName;
    float m_stateSeconds = 0.0f;
    IKGoal m_goals[4];
    LookAt m_lookAt;
    std::array<Handle<Transform>, HumanBones::kCount> m_bones;
    std::vector<LayerPlayback> m_playback;
};
