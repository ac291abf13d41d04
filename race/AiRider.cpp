/*
 * Start wires the driver's start gate once, then Update turns the waypoint gap to the player into
 * its speed factor.
 */
#include "race/AiRider.h"

#include "platform/core/GameObject.h"
#include "platform/vehiclekit/WaypointDriver.h"
#include "race/TrackPointmy.h"
#include "race/controlHub.h"

void AiRider::Start()
{
    if (!driver)
        driver = GetComponent<WaypointDriver>();
    outsideControls = controlHub::Find();
    m_own = GetComponent<TrackPointmy>();
    if (!driver)
        return;
    // The closure holds a Handle rather than this, and a hub that is gone reads as not started.
    const Handle<controlHub> hub(outsideControls);
    driver->startGate = [hub] {
        const controlHub* h = hub.Get();
        return h && h->startRace;
    };
}

float AiRider::PaceFor(float gapMetres) const
{
    // With the defaults, 75 m behind gives 1.05; beyond 150 m it stays 1.1.
    return 1.0f + catchUp * Mathf::Clamp(gapMetres / fullGapMetres, -1.0f, 1.0f);
}

void AiRider::Update()
{
    if (!driver || !m_own || !player)
        return;
    const int gap = player->activeWaypointIndex - m_own->activeWaypointIndex;
    driver->speedFactor = PaceFor(static_cast<float>(gap) * metresPerWaypoint);
}
