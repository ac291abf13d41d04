/*
 * Switches between wall time plus an offset and a fed time that advances only when a frame is
 * done.
 */
#include "race/replay/ReplayClock.h"

ReplayClock::ReplayClock(std::unique_ptr<Clock> wall) : m_wall(std::move(wall)) {}

double ReplayClock::NowSeconds() const
{
    m_lastRead = m_feeding ? m_now : m_wall->NowSeconds() + m_offset;
    return m_lastRead;
}

void ReplayClock::FrameDone()
{
    m_wall->FrameDone();
    if (!m_feeding)
        return;
    m_now += m_next;
    m_next = 0.0;
}

void ReplayClock::Feed(double seconds)
{
    if (!m_feeding) {
        m_feeding = true;
        // Feeding goes on from the last time read, so its start causes no jump.
        m_now = m_lastRead;
    }
    m_next = seconds;
}

void ReplayClock::StopFeeding()
{
    if (!m_feeding)
        return;
    m_feeding = false;
    // Fed time 12 against wall time 20 gives -8, so the next reading continues from 12.
    m_offset = m_now - m_wall->NowSeconds();
}
