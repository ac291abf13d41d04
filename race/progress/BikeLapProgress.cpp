/*
 * Projects the bike onto the current segment each physics step, moves the segment index forward or
 * back to match, and derives the distance from it. The index persists between steps, so the search
 * starts at the last known segment and does not jump to another part of the track that lies close
 * by.
 */
#include "race/progress/BikeLapProgress.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace {

// Where along the segment a point projects: 0 at its start, 1 at its end.
float Along(Vector3 start, Vector3 end, Vector3 point)
{
    const Vector3 d = end - start;
    const float sq = d.sqrMagnitude();
    // A segment of no length counts as passed, which also avoids dividing by zero.
    return sq > 0.0f ? Vector3::Dot(point - start, d) / sq : 1.0f;
}

} // namespace

void BikeLapProgress::FixedUpdate()
{
    Track();
}

void BikeLapProgress::Track()
{
    const int segments = static_cast<int>(points.size()) - 1;
    if (segments < 1)
        return;
    // The running sums are rebuilt only when the number of points changes.
    if (m_startDistance.size() != points.size()) {
        m_startDistance.assign(points.size(), 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i)
            m_startDistance[i] = m_startDistance[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    const Vector3 here = transform()->position();
    float t = Along(points[static_cast<std::size_t>(m_segment)], points[static_cast<std::size_t>(m_segment) + 1], here);
    while (!m_finished && t >= 1.0f) {
        if (m_segment + 1 >= segments) {
            // The index stays on the last segment, and waypointsPassed adds the one for the
            // finish.
            m_finished = true;
            break;
        }
        ++m_segment;
        t = Along(points[static_cast<std::size_t>(m_segment)], points[static_cast<std::size_t>(m_segment) + 1], here);
    }
    while (!m_finished && t < 0.0f && m_segment > 0) {
        --m_segment;
        t = Along(points[static_cast<std::size_t>(m_segment)], points[static_cast<std::size_t>(m_segment) + 1], here);
    }
    const Vector3 start = points[static_cast<std::size_t>(m_segment)];
    const Vector3 end = points[static_cast<std::size_t>(m_segment) + 1];
    // Clamping keeps the distance within the segment when the bike is beside or beyond it.
    m_distance = m_startDistance[static_cast<std::size_t>(m_segment)] + Mathf::Clamp01(t) * Vector3::Distance(start, end);

    // Opened once; whoever meets the finish line may close it again.
    const int lastHalf = (laps - 1) * pointsPerLap + pointsPerLap / 2;
    // With 2 laps of 10 points the line opens at segment 1 * 10 + 5 = 15.
    if (!m_finishOpened && m_segment >= lastHalf && m_segment > 0) {
        m_finishOpened = true;
        if (GameObject* finish = finishLine.Get())
            finish->SetActive(true);
    }
}
