#pragma once
// The animation pass of the frame: after Update and the routines (in AfterRoutines), every enabled
// Animator advances by the frame's scaled time and calls its object's IAnimatorIKReceivers.
// Animators register themselves while enabled; without this subsystem they keep their values but
// no animation pass runs. When nobody sees the rigs (a run without a window), the pass only
// advances the states: it poses no bones and calls no IK receivers (they set the goals the pose
// reaches). The bones only show the rider, and each pass poses them afresh from the states and
// the goals set in it, so showing them again needs nothing else.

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

    // Whether anyone sees the posed bones (true unless told otherwise).
    bool posesShown() const { return m_posesShown; }
    void SetPosesShown(bool shown) { m_posesShown = shown; }

    // engine hooks
    void AfterRoutines() override;

private:
    const TimeState& m_time;
    std::vector<Handle<Animator>> m_animators;
    bool m_posesShown = true;
};
