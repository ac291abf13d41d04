/*
 * Checks every frame whether "GO!" is visible or the control record reports the start, and hides
 * the "GET READY" line on whichever comes first.
 */
#include "scenes/raceui/RaceUiStartCount.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "race/control/controlHub.h"

void RaceUiStartCount::Start()
{
    m_hub = controlHub::Find();
}

void RaceUiStartCount::Update()
{
    if (!getReady || !getReady->activeSelf())
        return;
    const bool goShown = go && go->activeInHierarchy() && !Canvas::IsZeroScale(*go->transform());
    if (goShown || (m_hub && m_hub->startRace))
        getReady->SetActive(false);
}
