#include "race/control/Autopilot.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "race/bike/pro_bike5.h"
#include "race/control/BikeControls_v.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"

#include <algorithm>

namespace {

// Points either side of a point used to measure the line's curvature.
constexpr int kCurvatureReach = 4;
// How far around the last nearest point the next one is looked for.
constexpr int kSearchReach = 30;
// Extra distance beyond the braking distance that is checked for corners, metres.
constexpr float kPlanMargin = 20.0f;
// Speed band, m/s: above target + this it brakes, below target it drives.
constexpr float kBrakeBand = 1.0f;
// The steering limit of the controller, degrees.
constexpr float kMaxSteerDegrees = 5.0f;
// Riders this far ahead, metres, and this close to its line are avoided.
constexpr float kAvoidAhead = 35.0f;
constexpr float kAvoidBehind = 2.0f;
constexpr float kLineOverlap = 2.5f;
// Directly ahead and this close, metres, it follows at the rider's speed plus kFollowMargin m/s.
constexpr float kFollowDistance = 15.0f;
constexpr float kFollowOverlap = 1.5f;
constexpr float kFollowMargin = 1.0f;
// How fast it moves its line sideways, m/s.
constexpr float kOffsetRate = 1.5f;

// Unsigned curvature (1/m) of the circle through three points.
float Curvature(Vector3 a, Vector3 b, Vector3 c)
{
    a.y = b.y = c.y = 0.0f;
    const float ab = Vector3::Distance(a, b);
    const float bc = Vector3::Distance(b, c);
    const float ca = Vector3::Distance(c, a);
    const float area2 = Vector3::Cross(b - a, c - a).magnitude();
    const float denominator = ab * bc * ca;
    return denominator > 0.0f ? 2.0f * area2 / denominator : 0.0f;
}

} // namespace

void Autopilot::Start()
{
    m_hub = controlHub::Find();
    if (bike)
        m_body = bike->GetComponent<Rigidbody>();
    for (Rigidbody* other : Engine::Current().world().FindObjectsOfType<Rigidbody>())
        if (other != m_body && !other->isKinematic())
            m_riders.emplace_back(other);
    Prepare();
}

void Autopilot::Prepare()
{
    const int n = static_cast<int>(centreLine.size());
    m_cornerSpeed.assign(centreLine.size(), maxSpeed);
    for (int i = 0; i < n; ++i) {
        const Vector3 a = centreLine[static_cast<std::size_t>((i - kCurvatureReach + n) % n)];
        const Vector3 c = centreLine[static_cast<std::size_t>((i + kCurvatureReach) % n)];
        const float k = Curvature(a, centreLine[static_cast<std::size_t>(i)], c);
        if (k > 0.0f)
            m_cornerSpeed[static_cast<std::size_t>(i)] = Mathf::Min(maxSpeed, Mathf::Sqrt(cornerAcceleration / k));
    }
}

void Autopilot::FixedUpdate()
{
    if (!m_hub || !m_body || !bike || centreLine.size() < 3)
        return;
    // A fallen rider has no controls until the respawn.
    if (!m_hub->ismobilecontrolsEnable) {
        Press(Pedal::None);
        SetTilt(0.0f);
        return;
    }
    const Vector3 position = m_body->position();
    const Vector3 forward = m_body->rotation() * Vector3::forward();
    const float speed = Vector3::Dot(m_body->velocity(), forward);
    m_nearest = NearestPoint(position);

    // Over the line it rides on round the track as a player would, so no one behind passes it
    // before the result is taken.
    const float traffic = AvoidRiders(position, forward, speed);
    m_targetSpeed = Mathf::Min(PlanSpeed(speed), traffic);
    SetTilt(Steer(position, forward, speed));
    if (speed > m_targetSpeed + kBrakeBand)
        Press(Pedal::Back);
    else if (speed < m_targetSpeed)
        Press(Pedal::Forward);
    else
        Press(Pedal::None);
}

int Autopilot::NearestPoint(Vector3 position)
{
    const int n = static_cast<int>(centreLine.size());
    const auto sqDistance = [&](int i) {
        Vector3 d = centreLine[static_cast<std::size_t>(i)] - position;
        d.y = 0.0f;
        return d.sqrMagnitude();
    };
    int best = 0;
    if (m_nearest < 0) {
        for (int i = 1; i < n; ++i)
            if (sqDistance(i) < sqDistance(best))
                best = i;
        return best;
    }
    best = m_nearest;
    for (int k = -kSearchReach; k <= kSearchReach; ++k) {
        const int i = ((m_nearest + k) % n + n) % n;
        if (sqDistance(i) < sqDistance(best))
            best = i;
    }
    return best;
}

float Autopilot::Steer(Vector3 position, Vector3 forward, float speed)
{
    const int n = static_cast<int>(centreLine.size());
    const float lookAhead = lookAheadBase + lookAheadPerSpeed * Mathf::Max(speed, 0.0f);
    const int ahead = Mathf::Max(1, Mathf::RoundToInt(lookAhead / pointSpacing));
    const Vector3 onLine = centreLine[static_cast<std::size_t>((m_nearest + ahead) % n)];
    Vector3 along = centreLine[static_cast<std::size_t>((m_nearest + ahead + 1) % n)] - onLine;
    along.y = 0.0f;
    along = along.normalized();
    const Vector3 target = onLine + Vector3{along.z, 0.0f, -along.x} * m_offset;

    // Pure pursuit: the arc through the bike and the target, in the bike's ground frame.
    Vector3 flatForward{forward.x, 0.0f, forward.z};
    flatForward = flatForward.normalized();
    const Vector3 right{flatForward.z, 0.0f, -flatForward.x};
    Vector3 toTarget = target - position;
    toTarget.y = 0.0f;
    const float x = Vector3::Dot(toTarget, right);
    const float distanceSq = toTarget.sqrMagnitude();
    if (distanceSq <= 0.0f)
        return 0.0f;
    const float curvature = 2.0f * x / distanceSq;
    const float wheelBase = bike->coll_frontWheel && bike->coll_rearWheel
                                ? Vector3::Distance(bike->coll_frontWheel->transform()->position(),
                                                    bike->coll_rearWheel->transform()->position())
                                : 1.4f;
    const float steerDegrees =
        Mathf::Clamp(Mathf::Atan2(curvature * wheelBase, 1.0f) * Mathf::Rad2Deg, -kMaxSteerDegrees, kMaxSteerDegrees);

    // The controller steers limit × Horizontal with Horizontal = tilt × 3.
    const float limit = Mathf::Clamp(bike->wheelbarRestrictCurve.Evaluate(bike->bikeSpeed), 2.0f, 20.0f);
    return Mathf::Clamp(steerDegrees / (limit * keyboardControls::kTiltSteering), -1.0f, 1.0f);
}

float Autopilot::AvoidRiders(Vector3 position, Vector3 forward, float speed)
{
    Vector3 flatForward{forward.x, 0.0f, forward.z};
    flatForward = flatForward.normalized();
    const Vector3 right{flatForward.z, 0.0f, -flatForward.x};
    // Where it stands against the centre line, so the offsets compare.
    const Vector3 nearest = centreLine[static_cast<std::size_t>(m_nearest)];
    const float ownSide = Vector3::Dot(position - nearest, right);
    const float room = Mathf::Max(0.5f * roadWidth - wallMargin, 0.0f);
    float wanted = 0.0f;
    float cap = maxSpeed;
    float closest = kAvoidAhead;
    for (const Handle<Rigidbody>& handle : m_riders) {
        const Rigidbody* other = handle.Get();
        if (!other || !other->isActiveAndEnabled())
            continue;
        const Vector3 relative = other->position() - position;
        const float ahead = Vector3::Dot(relative, flatForward);
        if (ahead < -kAvoidBehind || ahead > closest)
            continue;
        const float side = ownSide + Vector3::Dot(relative, right);  // the rider's offset from the centre
        if (Mathf::Abs(side - m_offset) > kLineOverlap + passingGap)
            continue;
        closest = Mathf::Max(ahead, 0.0f);
        // Pass on the side with more room.
        const float left = side - passingGap;
        const float rightSide = side + passingGap;
        const bool leftFits = left >= -room;
        const bool rightFits = rightSide <= room;
        if (leftFits && (!rightFits || Mathf::Abs(left) <= Mathf::Abs(rightSide)))
            wanted = left;
        else if (rightFits)
            wanted = rightSide;
        else
            wanted = Mathf::Clamp(side > 0.0f ? left : rightSide, -room, room);
        if (ahead < kFollowDistance && Mathf::Abs(side - m_offset) < kFollowOverlap) {
            const float theirs = Vector3::Dot(other->velocity(), flatForward);
            if (theirs < speed)
                cap = Mathf::Max(theirs + kFollowMargin, 0.0f);
        }
    }
    m_offset = Mathf::MoveTowards(m_offset, Mathf::Clamp(wanted, -room, room), kOffsetRate * Time::fixedDeltaTime());
    return cap;
}

float Autopilot::PlanSpeed(float speed) const
{
    const int n = static_cast<int>(centreLine.size());
    const float horizon = Mathf::Max(speed, 0.0f) * Mathf::Max(speed, 0.0f) / (2.0f * brakeDeceleration) + kPlanMargin;
    const int steps = Mathf::Min(n, Mathf::CeilToInt(horizon / pointSpacing));
    float target = maxSpeed;
    for (int k = 0; k <= steps; ++k) {
        const float corner = m_cornerSpeed[static_cast<std::size_t>((m_nearest + k) % n)];
        const float distance = static_cast<float>(k) * pointSpacing;
        target = Mathf::Min(target, Mathf::Sqrt(corner * corner + 2.0f * brakeDeceleration * distance));
    }
    return target;
}

void Autopilot::Press(Pedal pedal)
{
    if (pedal == m_pedal || !buttons)
        return;
    // From the forward button to the back one or back: both released for a whole frame first,
    // as a finger moves between them, so the inputs never see both and the touch throttle
    // starts again from 0.
    if (m_pedal != Pedal::None && pedal != Pedal::None) {
        pedal = Pedal::None;
        m_releasedFrame = Time::frameCount();
    } else if (m_pedal == Pedal::None && pedal != Pedal::None && Time::frameCount() <= m_releasedFrame + 1) {
        return;
    }
    if (m_pedal == Pedal::Forward)
        buttons->ForwardRelese();
    if (m_pedal == Pedal::Back)
        buttons->BackWRelease();
    if (pedal == Pedal::Forward)
        buttons->ForwardPress();
    if (pedal == Pedal::Back)
        buttons->BackWPress();
    m_pedal = pedal;
}

void Autopilot::SetTilt(float x)
{
    m_tilt = x;
    if (InputSystem* input = InputSystem::current())
        input->state().acceleration.x = x;
}
