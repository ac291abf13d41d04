/*
 * Plays a rider's change of pose at the start: the start event raises one flag shared by all
 * instances, and each Update then sets its own animator's parameter.
 */
#include "race/riders/AiAnimationControler.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "race/control/controlHub.h"

void AiAnimationControler::OnEnable()
{
    // Id 0 means not subscribed, so a repeated enable adds no second listener.
    if (m_startListener == 0)
        m_startListener = controlHub::StartRaceEvent.AddListener([] { isLegOnAnim = true; });
}

void AiAnimationControler::OnDisable()
{
    if (m_startListener != 0)
        controlHub::StartRaceEvent.RemoveListener(m_startListener);
    m_startListener = 0;
}

void AiAnimationControler::Start()
{
    // The flag is static and outlasts a scene, so it is lowered here before the next countdown.
    isLegOnAnim = false;
    myanim = GetComponent<Animator>();
    if (!myanim)
        myanim = GetComponentInChildren<Animator>();
}

void AiAnimationControler::Update()
{
    if (isLegOnAnim && myanim)
        myanim->SetInteger(legOn, 1);
}
