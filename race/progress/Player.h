#pragma once
// One racer's progress as its tracker reports it to the ranking every frame: the segment of the
// centre line it is on and how far its track point still is from that segment's end.

#include <string>

struct Player {
    std::string name;              // the racer's object name; the player's bike is "YOU"
    int activeWaypointIndex = 0;   // the racer is on the segment from this waypoint to the next
    float distanceToWaypoint = 0;  // metres from the racer's track point to the segment's end

    // "index__name", as the standings log writes a record.
    std::string ToString() const { return std::to_string(activeWaypointIndex) + "__" + name; }
};
