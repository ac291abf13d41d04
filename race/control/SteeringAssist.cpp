/*
 * Computes the extra turn rate that draws the bike towards the centre line. YawRate finds the
 * nearest point, works out the rate of an arc to a point ahead, and returns a limited share of
 * what the player's own rate leaves missing. The nearest index is kept between calls, so
 * centreLine must not shrink once the first search has run.
 */
#include "race/control/SteeringAssist.h"

#include "platform/core/PreferenceStore.h"
#include "platform/math/Mathf.h"

namespace {

// How far around the last nearest point the next one is looked for, points.
constexpr int kSearchReach = 30;

Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}

} // namespace

bool SteeringAssist::Enabled()
{
    return Preferences::GetInt(kSettingKey, 1) != 0;
}

// YawRate tests the enabled member, not this preference, so a change acts only once it is copied
// there.
void SteeringAssist::SetEnabled(bool on)
{
    Preferences::SetInt(kSettingKey, on ? 1 : 0);
}

int SteeringAssist::NearestPoint(Vector3 position)
{
    const int n = static_cast<int>(centreLine.size());
    const auto sqDistance = [&](int i) { return Flat(centreLine[static_cast<std::size_t>(i)] - position).sqrMagnitude(); };
    int best = m_nearest < 0 ? 0 : m_nearest;
    // The first call scans the whole loop. Later ones look only near the last index, which is
    // cheaper and keeps the result off a distant stretch that happens to pass close by.
    const int from = m_nearest < 0 ? 0 : -kSearchReach;
    const int to = m_nearest < 0 ? n - 1 : kSearchReach;
    for (int k = from; k <= to; ++k) {
        // The remainder can be negative in C++, hence the second wrap: index 5 with k = -30 and n
        // = 200 gives -25, then 175.
        const int i = m_nearest < 0 ? k : ((m_nearest + k) % n + n) % n;
        if (sqDistance(i) < sqDistance(best))
            best = i;
    }
    return best;
}

float SteeringAssist::YawRate(const Ride& ride)
{
    const int n = static_cast<int>(centreLine.size());
    // Returning here leaves m_nearest and m_offset at their last values.
    if (!enabled || n < 3 || ride.speed < tuning.minSpeed)
        return 0.0f;
    m_nearest = NearestPoint(ride.position);
    const Vector3 here = centreLine[static_cast<std::size_t>(m_nearest)];
    const Vector3 along = Flat(centreLine[static_cast<std::size_t>((m_nearest + 1) % n)] - here).normalized();
    m_offset = Vector3::Dot(Flat(ride.position - here), Vector3{along.z, 0.0f, -along.x});

    // Pure pursuit of a point on the line ahead: the arc through the bike and that point.
    const float spacing = Mathf::Max(Vector3::Distance(here, centreLine[static_cast<std::size_t>((m_nearest + 1) % n)]), 0.1f);
    const float lookAhead = tuning.lookAheadBase + tuning.lookAheadPerSpeed * ride.speed;
    const int ahead = Mathf::Max(1, Mathf::RoundToInt(lookAhead / spacing));
    const Vector3 forward = Flat(ride.forward).normalized();
    const Vector3 right{forward.z, 0.0f, -forward.x};
    const Vector3 toTarget = Flat(centreLine[static_cast<std::size_t>((m_nearest + ahead) % n)] - ride.position);
    const float distanceSq = toTarget.sqrMagnitude();
    if (distanceSq <= 0.0f)
        return 0.0f;
    // Speed times curvature 2x / d²: at 20 m/s, a target 11 m away and 1 m to the right gives 0.33
    // rad/s, about 19 degrees a second.
    const float lineYawRate = ride.speed * 2.0f * Vector3::Dot(toTarget, right) / distanceSq * Mathf::Rad2Deg;

    // A larger share towards the wall.
    const float room = 0.5f * roadWidth - Mathf::Abs(m_offset);
    // On a 12 m road, 4 m off centre leaves 2 m of room, so nearWall is 0.5 and the share 0.9.
    const float nearWall = tuning.wallMargin > 0.0f ? Mathf::Clamp01(1.0f - room / tuning.wallMargin) : 0.0f;
    const float share = Mathf::Lerp(tuning.lineShare, tuning.wallShare, nearWall);
    float rate = share * (lineYawRate - ride.playerYawRate);

    // Against a held key only a little.
    if (ride.keyHeld && rate * ride.playerYawRate < 0.0f)
        rate = Mathf::Sign(rate) * Mathf::Min(Mathf::Abs(rate), tuning.againstShare * Mathf::Abs(ride.playerYawRate));
    const float most = Mathf::Max(ride.fullYawRate, 0.0f) * tuning.gripShare;
    return Mathf::Clamp(rate, -most, most);
}
