#pragma once
// How far a bike has come along the race's centre line: the segment it is on (from waypoint k to
// k + 1), the waypoints passed and the laps done. It also opens the finish line once half of the
// last lap is behind the bike, so the finish trigger is only met at the end of the race.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <vector>

class GameObject;

class BikeLapProgress : public Component {
public:
    // scene data
    std::vector<Vector3> points;   // the waypoints of all laps in driving order, then the finish
    int pointsPerLap = 1;
    int laps = 1;
    Handle<GameObject> finishLine;  // inactive until the last half lap

    // state
    int segment() const { return m_segment; }  // active waypoint index
    // Segment ends reached: waypoints passed, the finish counting as the last one.
    int waypointsPassed() const { return m_finished ? m_segment + 1 : m_segment; }
    int lapsDone() const { return pointsPerLap > 0 ? waypointsPassed() / pointsPerLap : 0; }
    bool finished() const { return m_finished; }
    // Distance along the race from the first waypoint, metres.
    float distance() const { return m_distance; }
    // Distance from the first waypoint to the finish, metres.
    float raceLength() const { return m_startDistance.empty() ? 0.0f : m_startDistance.back(); }

    // Follows the bike from where it stands now.
    void Track();

    // engine hooks
    void FixedUpdate() override;

private:
    std::vector<float> m_startDistance;  // metres from the first waypoint to each point
    int m_segment = 0;
    bool m_finished = false;
    bool m_finishOpened = false;
    float m_distance = 0.0f;
};
