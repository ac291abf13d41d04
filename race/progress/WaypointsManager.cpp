/*
 * Flattens the active part of a transform tree into the waypoint list, once on waking and again
 * each frame. An inactive child drops out together with everything below it.
 */
#include "race/progress/WaypointsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void WaypointsManager::Awake()
{
    instance = this;
    Rebuild();
}

void WaypointsManager::Update()
{
    Rebuild();
}

void WaypointsManager::OnDestroy()
{
    // A newer manager may hold the slot by now, and its entry must survive.
    if (instance == this)
        instance = nullptr;
}

void WaypointsManager::Rebuild()
{
    const std::size_t before = waypoints.size();
    waypoints.clear();
    waypoints.reserve(before);
    Collect(*transform());
}

void WaypointsManager::Collect(const Transform& parent)
{
    for (Transform* child : parent.children()) {
        if (!child->gameObject()->activeInHierarchy())
            continue;
        waypoints.push_back(child);
        if (child->childCount() > 0)
            Collect(*child);
    }
}
