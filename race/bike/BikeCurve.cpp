/*
 * Blends smoothly between neighbouring keys and holds the end values outside them. The constructor
 * sorts the keys, and the binary search in Evaluate depends on that order.
 */
#include "race/bike/BikeCurve.h"

#include <algorithm>

BikeCurve::BikeCurve(std::vector<BikeCurveKey> keys) : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const BikeCurveKey& a, const BikeCurveKey& b) { return a.time < b.time; });
}

float BikeCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.0f;
    // Written as a negation so that a NaN time also gets the first value.
    if (!(time > m_keys.front().time))
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const BikeCurveKey& k) { return t < k.time; });
    // The two end tests above ensure that next is neither the first key nor past the last.
    const BikeCurveKey& b = *next;
    const BikeCurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    // Hermite with both tangents 0: the blend is 3s² - 2s³.
    const float s = (time - a.time) / span;
    // A quarter of the way, s = 0.25 gives 0.0625 * 2.5 = 0.15625.
    const float blend = s * s * (3.0f - 2.0f * s);
    return a.value + (b.value - a.value) * blend;
}
