#include "race/hud/RaceHold.h"

#include "platform/core/Time.h"

void RaceHold::Hold()
{
    if (m_holding)
        return;
    m_holding = true;
    // Already at 0 (a pause or an ad that let go in the same frame): the race runs again at 1.
    m_resumeTimeScale = Time::timeScale() > 0.0f ? Time::timeScale() : 1.0f;
    Time::SetTimeScale(0.0f);
}

void RaceHold::Release()
{
    if (!m_holding)
        return;
    m_holding = false;
    Time::SetTimeScale(m_resumeTimeScale);
}
