/*
 * Treats the waypoints as a closed loop of straight segments, addressed by distance from the first
 * point. CachePositions must run before the queries, as Awake does, because they read the cached
 * points and not the transforms. SegmentAt turns a distance into a segment and an offset, on which
 * the position and direction queries build; NearestDistance goes the other way, from a position to
 * a distance.
 */
#include "platform/vehiclekit/WaypointCircuit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>

void WaypointCircuit::Awake()
{
    if (waypoints.empty())
        waypoints = transform()->children();
    CachePositions();
}

void WaypointCircuit::CachePositions()
{
    // A waypoint moved later has no effect until this runs again. Null entries are skipped, so
    // indices in m_points can differ from those in waypoints.
    m_points.clear();
    m_distances.clear();
    for (const Transform* t : waypoints)
        if (t)
            m_points.push_back(t->position());
    m_length = 0.0f;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // Each entry is the distance at which its point lies, so the list starts at 0 and never
        // decreases; m_length ends up including the segment back to the first point.
        m_distances.push_back(m_length);
        if (m_points.size() > 1)
            m_length += Vector3::Distance(m_points[i], m_points[(i + 1) % m_points.size()]);
    }
}

float WaypointCircuit::Wrap(float distance) const
{
    return m_length > 0.0f ? Mathf::Repeat(distance, m_length) : 0.0f;
}

int WaypointCircuit::SegmentAt(float distance, float& along) const
{
    const float d = Wrap(distance);
    // The first start beyond d ends the segment, so the one before it holds d. On a square with
    // sides of 10 the starts are 0, 10, 20 and 30; distance 65 wraps to 25, giving segment 2 and
    // along 5. There must be at least one point.
    const auto next = std::upper_bound(m_distances.begin(), m_distances.end(), d);
    const int segment = static_cast<int>(next - m_distances.begin()) - 1;
    along = d - m_distances[static_cast<std::size_t>(std::max(segment, 0))];
    return std::max(segment, 0);
}

Vector3 WaypointCircuit::GetRoutePosition(float distance) const
{
    if (m_points.empty())
        return transform()->position();
    if (m_points.size() == 1)
        return m_points[0];
    float along = 0.0f;
    const auto i = static_cast<std::size_t>(SegmentAt(distance, along));
    const Vector3 a = m_points[i];
    const Vector3 b = m_points[(i + 1) % m_points.size()];
    const float segmentLength = Vector3::Distance(a, b);
    // Coinciding points make a segment of no length, which must not be divided by.
    return segmentLength > 0.0f ? Vector3::Lerp(a, b, along / segmentLength) : a;
}

Vector3 WaypointCircuit::GetRouteDirection(float distance) const
{
    if (m_points.size() < 2)
        return Vector3::forward();
    float along = 0.0f;
    const auto i = static_cast<std::size_t>(SegmentAt(distance, along));
    const Vector3 d = m_points[(i + 1) % m_points.size()] - m_points[i];
    return d.sqrMagnitude() > 0.0f ? d.normalized() : Vector3::forward();
}

float WaypointCircuit::NearestDistance(Vector3 position, float hint, float window) const
{
    const int n = static_cast<int>(m_points.size());
    if (n < 2)
        return 0.0f;
    // Segments around the hint's segment: enough of the average length to cover the window.
    float along = 0.0f;
    const int centre = SegmentAt(hint, along);
    // With four segments of 10 and a window of 5 this gives 2, one more than the window needs on
    // average. The cap of n / 2 on either side already reaches the whole loop, and a negative
    // window searches every segment.
    const int reach = Mathf::Min(n / 2, Mathf::CeilToInt(window / (m_length / static_cast<float>(n))) + 1);
    const int from = window < 0.0f ? 0 : -reach;
    const int to = window < 0.0f ? n - 1 : reach;
    float best = hint;
    float bestSq = Mathf::Infinity;
    for (int k = from; k <= to; ++k) {
        // The remainder of a negative number is negative, so n is added: centre 0 and k -1 with n
        // 4 give 3.
        const auto i = static_cast<std::size_t>(((centre + k) % n + n) % n);
        const Vector3 a = m_points[i];
        const Vector3 ab = m_points[(i + 1) % m_points.size()] - a;
        const float lengthSq = ab.sqrMagnitude();
        // Projects the position onto the segment and clamps to its ends, so t is the fraction of
        // the way from a.
        const float t = lengthSq > 0.0f ? Mathf::Clamp01(Vector3::Dot(position - a, ab) / lengthSq) : 0.0f;
        const float sq = (a + ab * t - position).sqrMagnitude();
        if (sq < bestSq) {
            bestSq = sq;
            best = m_distances[i] + t * Mathf::Sqrt(lengthSq);
        }
    }
    // The end of the closing segment equals m_length, which wraps to 0.
    return Wrap(best);
}

float WaypointCircuit::TurnRate(float distance, float span) const
{
    if (m_points.size() < 3 || span <= 0.0f)
        return 0.0f;
    // The largest heading change between the start and any point of the span.
    const Vector3 start = GetRouteDirection(distance);
    float turn = 0.0f;
    // Four samples across the span, but at least 1 apart: a span of 10 is sampled at 2.5, 5, 7.5
    // and 10, and a largest change of 90 returns 9. The small slack in the loop keeps rounding
    // from losing the last sample.
    const float step = Mathf::Max(span / 4.0f, 1.0f);
    for (float s = step; s <= span + 1e-3f; s += step)
        turn = Mathf::Max(turn, Vector3::Angle(start, GetRouteDirection(distance + s)));
    return turn / span;
}
