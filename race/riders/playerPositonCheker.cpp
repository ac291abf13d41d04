/*
 * Counts the player's passage and moves the one enabled trigger box along the route, by an index
 * that all checkpoints share.
 */
#include "race/riders/playerPositonCheker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/vehiclekit/WaypointCircuit.h"
#include "race/MyGamemanagermy.h"

void playerPositonCheker::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject()->CompareTag("myplayer"))
        return;
    ++MyGamemanagermy::playerPositinupdater;
    const WaypointCircuit* route = gameObject()->GetComponentInParent<WaypointCircuit>();
    if (!route || route->waypoints.empty())
        return;
    const int points = static_cast<int>(route->waypoints.size());
    // The wrap comes before the increment: with 10 points, index 9 becomes 0 and then 1, so point
    // 0 is not switched on here.
    if (nextWaypointPosition >= points - 1)
        nextWaypointPosition = 0;
    ++nextWaypointPosition;
    if (BoxCollider* own = GetComponent<BoxCollider>())
        own->SetEnabled(false);
    // A route of one point leaves the index at 1, past its end.
    if (nextWaypointPosition < points)
        if (Transform* next = route->waypoints[static_cast<std::size_t>(nextWaypointPosition)])
            if (BoxCollider* box = next->gameObject()->GetComponent<BoxCollider>())
                box->SetEnabled(true);
}
