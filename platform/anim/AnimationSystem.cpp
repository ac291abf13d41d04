/*
 * Keeps a list of handles to the registered animators and runs the live, enabled ones once a
 * frame. Add refuses a second entry for the same animator, so none advances twice in a pass.
 * Entries whose animator is gone are dropped when the next pass starts, and the count leaves them
 * out until then.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

#include <algorithm>

void AnimationSystem::Add(Animator& animator)
{
    const Handle<Animator> handle(&animator);
    if (std::find(m_animators.begin(), m_animators.end(), handle) == m_animators.end())
        m_animators.push_back(handle);
}

void AnimationSystem::Remove(Animator& animator)
{
    const Animator* target = &animator;
    std::erase_if(m_animators, [target](const Handle<Animator>& h) { return h.Get() == target; });
}

int AnimationSystem::animatorCount() const
{
    return static_cast<int>(std::count_if(m_animators.begin(), m_animators.end(),
                                          [](const Handle<Animator>& h) { return static_cast<bool>(h); }));
}

void AnimationSystem::AfterRoutines()
{
    std::erase_if(m_animators, [](const Handle<Animator>& h) { return !h; });
    // A receiver may enable or disable animators: walk a copy.
    const std::vector<Handle<Animator>> animators = m_animators;
    // Each handle is read just before use, as an earlier receiver may have destroyed or disabled
    // its animator.
    for (const Handle<Animator>& h : animators)
        if (Animator* animator = h.Get(); animator && animator->isActiveAndEnabled())
            animator->RunAnimationPass(m_time.deltaTime, m_posesShown);
}
