/*
 * Gates the rider's driver on the race start and sets its speed factor each frame, as the product
 * of a catch-up pace and a slow sine swing.
 */
#include "race/riders/AiRider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/vehiclekit/WaypointDriver.h"
#include "race/control/controlHub.h"
#include "race/progress/TrackPointmy.h"

void AiRider::Start()
{
    if (!driver)
        driver = GetComponent<WaypointDriver>();
    outsideControls = controlHub::Find();
    m_own = GetComponent<TrackPointmy>();
    if (!driver)
        return;
    // The gate holds a Handle, so with no hub to be found it answers false and the driver is held.
    const Handle<controlHub> hub(outsideControls);
    driver->startGate = [hub] {
        const controlHub* h = hub.Get();
        return h && h->startRace;
    };
}

float AiRider::PaceFor(float gapMetres) const
{
    // With the default values a rider 75 m behind gets 1 + 0.1 * 0.5 = 1.05; past 150 m the factor
    // stays at 1.1 or 0.9.
    return 1.0f + catchUp * Mathf::Clamp(gapMetres / fullGapMetres, -1.0f, 1.0f);
}

float AiRider::SwingAt(float seconds) const
{
    if (swingSeconds <= 0.0f)
        return 1.0f;
    return 1.0f + paceSwing * Mathf::Sin(2.0f * Mathf::PI * seconds / swingSeconds + swingPhase);
}

void AiRider::Update()
{
    if (!driver || !m_own || !player)
        return;
    if (outsideControls && outsideControls->startRace)
        m_raceSeconds += Time::deltaTime();
    const int gap = player->activeWaypointIndex - m_own->activeWaypointIndex;
    driver->speedFactor = PaceFor(static_cast<float>(gap) * metresPerWaypoint) * SwingAt(m_raceSeconds);
}
