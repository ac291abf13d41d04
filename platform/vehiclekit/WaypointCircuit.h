#pragma once
// A closed route of waypoints for computer-driven vehicles: the children of this object (or the
// list the scene sets) in order, joined by straight lines back to the first. Distances along the
// route are in metres from the first point and wrap around the loop.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <vector>

class WaypointCircuit : public Component {
public:
    // scene data: the route's points in driving order; empty takes the children at Awake
    std::vector<Transform*> waypoints;

    // The route's length in metres; 0 with fewer than two points.
    float length() const { return m_length; }
    int count() const { return static_cast<int>(m_points.size()); }

    // The point of the route at a distance along it, and the unit direction there.
    Vector3 GetRoutePosition(float distance) const;
    Vector3 GetRouteDirection(float distance) const;
    // The distance along the route of the point nearest to `position`, searched within
    // `window` metres either side of `hint` (the whole loop when window is negative).
    float NearestDistance(Vector3 position, float hint, float window = -1.0f) const;
    // How sharply the route turns over the next `span` metres from a distance: the turn in
    // degrees divided by the span, degrees per metre.
    float TurnRate(float distance, float span) const;

    // Takes the points' current positions (called at Awake; call again after moving them).
    void CachePositions();

    void Awake() override;

private:
    int SegmentAt(float distance, float& along) const;
    float Wrap(float distance) const;

    std::vector<Vector3> m_points;
    std::vector<float> m_distances;  // of each point from the first, metres
    float m_length = 0.0f;
};
