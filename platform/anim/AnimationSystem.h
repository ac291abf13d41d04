#pragma once
// The animation pass of the frame: after Update and the routines (in AfterRoutines), every enabled
// Animator advances by the frame's scaled time and calls its object's IAnimatorIKReceivers.
// Animators register themselves while enabled; without this subsystem they keep their values but
// no animation pass runs.

#include "platform/core/EngineSubsystem.h"
#include "platform/core/Handle.h"

#include <vector>

class Animator;
struct TimeState;

class AnimationSystem final : public EngineSubsystem {
public:
    explicit AnimationSystem(const TimeState& time) : m_time(time) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int animatorCount() const;

    // engine hooks
    void AfterRoutines() override;

private:
    const TimeState& m_time;
    std::vector<Handle<Animator>> m_animators;
};
