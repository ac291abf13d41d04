/*
 * Turns a closed ring of control points into centre-line samples at equal distances, then answers
 * later questions by interpolating between them. The constructor does the heavy work once: a dense
 * curve, its running length, the resampling, then the directions. At is the shared lookup:
 * EvenlySpaced and CurvatureAt go through it, and MinimumRadius goes through CurvatureAt. With
 * fewer than three control points the samples stay empty and the length 0.
 */
#include "scenes/race/TrackGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, so
// neighbouring segments join smoothly.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 HorizontalRight(Vector3 forward)
{
    // A vertical or zero forward makes this cross product vanish, hence the fallback to a fixed
    // axis.
    const Vector3 r = Vector3::Cross(Vector3::up(), forward);
    return r.sqrMagnitude() > 1e-12f ? r.normalized() : Vector3::right();
}

} // namespace

TrackGeometry::TrackGeometry(const std::vector<Vector3>& controlPoints, float roadWidth, float sampleSpacing)
    : m_roadWidth(roadWidth)
{
    const std::size_t n = controlPoints.size();
    if (n < 3)
        return;
    // A dense polyline of the curve first, then resampled at equal distances.
    constexpr int kStepsPerSegment = 64;
    std::vector<Vector3> dense;
    dense.reserve(n * kStepsPerSegment);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p0 = controlPoints[(i + n - 1) % n];
        const Vector3 p1 = controlPoints[i];
        const Vector3 p2 = controlPoints[(i + 1) % n];
        const Vector3 p3 = controlPoints[(i + 2) % n];
        for (int s = 0; s < kStepsPerSegment; ++s)
            dense.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kStepsPerSegment));
    }
    // One entry more than the dense points: the last closes the loop back to the first point and
    // so holds the lap length.
    std::vector<float> cumulative(dense.size() + 1, 0.0f);
    for (std::size_t i = 0; i < dense.size(); ++i)
        cumulative[i + 1] = cumulative[i] + Vector3::Distance(dense[i], dense[(i + 1) % dense.size()]);
    m_length = cumulative.back();

    // Rounding the count and then deriving the step makes the samples fit the lap exactly: 101 m
    // at 2 m spacing gives 51 samples about 1.98 m apart.
    const int count = std::max(3, static_cast<int>(std::lround(m_length / sampleSpacing)));
    const float step = m_length / static_cast<float>(count);
    std::size_t segment = 0;
    for (int k = 0; k < count; ++k) {
        const float d = step * static_cast<float>(k);
        // The distance only grows from sample to sample, so the search resumes where it stopped.
        while (segment + 1 < dense.size() && cumulative[segment + 1] < d)
            ++segment;
        const float segLength = cumulative[segment + 1] - cumulative[segment];
        const float t = segLength > 0.0f ? (d - cumulative[segment]) / segLength : 0.0f;
        const Vector3 a = dense[segment];
        const Vector3 b = dense[(segment + 1) % dense.size()];
        m_samples.push_back({Vector3::LerpUnclamped(a, b, t), Vector3::forward(), Vector3::right(), d});
    }
    // Directions need a second pass, since each is taken from the neighbours on both sides,
    // wrapping at the ends.
    for (std::size_t k = 0; k < m_samples.size(); ++k) {
        const Vector3 prev = m_samples[(k + m_samples.size() - 1) % m_samples.size()].position;
        const Vector3 next = m_samples[(k + 1) % m_samples.size()].position;
        const Vector3 forward = (next - prev).normalized();
        m_samples[k].forward = forward;
        m_samples[k].right = HorizontalRight(forward);
    }
}

TrackGeometry::Sample TrackGeometry::At(float distance) const
{
    if (m_samples.empty())
        return {};
    // fmod keeps the sign, so -5 on a 100 m lap stays -5 and becomes 95 below.
    float d = std::fmod(distance, m_length);
    if (d < 0.0f)
        d += m_length;
    const float step = m_length / static_cast<float>(m_samples.size());
    const auto i = static_cast<std::size_t>(d / step) % m_samples.size();
    const Sample& a = m_samples[i];
    const Sample& b = m_samples[(i + 1) % m_samples.size()];
    const float t = (d - a.distance) / step;
    const Vector3 forward = Vector3::LerpUnclamped(a.forward, b.forward, t).normalized();
    return {Vector3::LerpUnclamped(a.position, b.position, t), forward, HorizontalRight(forward), d};
}

std::vector<TrackGeometry::Sample> TrackGeometry::EvenlySpaced(float spacing, float startDistance) const
{
    std::vector<Sample> out;
    if (m_samples.empty() || spacing <= 0.0f)
        return out;
    const int count = std::max(3, static_cast<int>(std::lround(m_length / spacing)));
    const float step = m_length / static_cast<float>(count);
    for (int k = 0; k < count; ++k)
        out.push_back(At(startDistance + step * static_cast<float>(k)));
    return out;
}

float TrackGeometry::CurvatureAt(float distance, float window) const
{
    const Sample a = At(distance - window * 0.5f);
    const Sample b = At(distance + window * 0.5f);
    // A heading change of 0.2 radians over a 10 m window gives 0.02, a radius of 50 m.
    const float turn = Vector3::SignedAngle(a.forward, b.forward, Vector3::up()) * Mathf::Deg2Rad;
    return turn / window;
}

float TrackGeometry::MinimumRadius() const
{
    float maxCurvature = 0.0f;
    for (const Sample& s : m_samples)
        maxCurvature = std::max(maxCurvature, std::fabs(CurvatureAt(s.distance)));
    return maxCurvature > 0.0f ? 1.0f / maxCurvature : Mathf::Infinity;
}
