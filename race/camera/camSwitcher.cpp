/*
 * Chases a target with a camera rig whose yaw can lean towards the road ahead and whose position
 * can be pulled in front of walls. In each LateUpdate the camera is chosen, its field of view
 * follows the throttle, and Follow then works out yaw, height, walls and roll before writing the
 * pose once. WantedYaw gets its direction from RoadAhead, which starts at the index
 * NearestRoadPoint found. That index, the current roll and the rig's own transform carry over
 * between frames.
 */
#include "race/camera/camSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/control/controlHub.h"

namespace {

// target - current wrapped into -180..180 degrees, as 0..360 less 360 above 180.
float WrappedDifference(float current, float target)
{
    float d = Mathf::Repeat(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

// The yaw, degrees, of a direction in the ground plane.
float YawOf(Vector3 direction)
{
    return Mathf::Atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

// How far the camera looks for its road point around last frame's before searching the lap.
constexpr int kRoadSearchWindow = 6;
// A road point farther than this from the bike means it left the road's neighbourhood (a
// respawn, a shortcut): the whole lap is searched again.
constexpr float kRoadLostMetres = 40.0f;

} // namespace

void camSwitcher::Start()
{
    outsideControls = controlHub::Find();
    UseBackCamera();
    if (Rigidbody* rig = GetComponent<Rigidbody>())
        rig->SetConstraints(rig->constraints() | Rigidbody::Constraints::FreezeRotation);
    if (cameraTarget)
        currentTargetAngle = cameraTarget->eulerAngles().z;
}

void camSwitcher::LateUpdate()
{
    UseBackCamera();
    WidenWithThrottle();
    Follow();
}

void camSwitcher::UseBackCamera()
{
    if (backCamera) {
        backCamera->SetEnabled(true);
        backCamera->gameObject()->SetActive(true);
    }
    if (aroundCamera) {
        aroundCamera->SetEnabled(false);
        aroundCamera->gameObject()->SetActive(false);
    }
    currentCamera = backCamera;
}

void camSwitcher::WidenWithThrottle()
{
    if (!currentCamera)
        return;
    const float dt = Time::deltaTime();
    const float throttle = outsideControls ? outsideControls->Vertical : 0.0f;
    float f = Mathf::Clamp(currentCamera->fieldOfView + throttle * kWidenRate * dt, kMinFieldOfView, kMaxFieldOfView);
    // With no throttle and f less than one drift step below 60, both tests fire and cancel out, so
    // it rests there instead of creeping.
    if (f < kRestFieldOfView)
        f += kDriftRate * dt;
    if (f > kRestFieldOfView)
        f -= kDriftRate * dt;
    currentCamera->fieldOfView = f;
}

void camSwitcher::Follow()
{
    if (!cameraTarget)
        return;
    const float dt = Time::deltaTime();
    Transform* rig = transform();
    const Vector3 target = cameraTarget->position();
    const float current = rig->eulerAngles().y;
    const float wanted = WantedYaw(target, cameraTarget->eulerAngles().y);
    const float yaw = current + WrappedDifference(current, wanted) * Mathf::Clamp01(kTurnRate * dt);

    // The height starts from the rig's last y, including any pull-in by ClearOfWalls, so after a
    // wall the camera eases back to its height.
    const float y = rig->position().y + (target.y + height - rig->position().y) * Mathf::Clamp01(kRiseRate * dt);
    Vector3 position = target - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * (2.0f * dist);
    position.y = y;
    if (keepClearOfWalls)
        position = ClearOfWalls(target, position);

    currentTargetAngle = RollFor(cameraTarget->eulerAngles().z);
    const float pitch = pitchDegrees ? *pitchDegrees : height * 10.0f;
    rig->SetPositionAndRotation(position, Quaternion::Euler(pitch, yaw, currentTargetAngle));
}

float camSwitcher::RollFor(float z) const
{
    float wanted = currentTargetAngle;
    if (z > 0.0f && z < 180.0f)
        wanted = z / 10.0f;
    else if (z > 180.0f)
        wanted = (360.0f - z) / -10.0f;
    if (rollRate <= 0.0f)
        return wanted;
    // With rollRate 5 and a 0.02 s frame a tenth of the gap closes, so from 0 towards -2 the roll
    // becomes -0.2.
    return currentTargetAngle + (wanted - currentTargetAngle) * Mathf::Clamp01(rollRate * Time::deltaTime());
}

float camSwitcher::WantedYaw(Vector3 bikePosition, float heading)
{
    if (road.size() < 2 || lookAheadMetres <= 0.0f)
        return heading;
    Vector3 ahead = RoadAhead(bikePosition) - bikePosition;
    ahead.y = 0.0f;
    // Also catches RoadAhead returning the bike's own position when it finds no road point; a zero
    // vector has no yaw.
    if (ahead.sqrMagnitude() < 1e-4f)
        return heading;
    const float turn = WrappedDifference(heading, YawOf(ahead));
    if (Mathf::Abs(turn) > kMaxLookAheadTurn)
        return heading;
    // Heading 10 with the road at 50 is a turn of 40, so a share of 0.5 gives 30.
    return heading + turn * Mathf::Clamp01(lookAheadShare);
}

int camSwitcher::NearestRoadPoint(Vector3 from)
{
    const int n = static_cast<int>(road.size());
    const auto distanceTo = [&](int i) {
        // Wraps negative indices too: with 100 points, -3 becomes 97, so the window can span the
        // lap's start. Null points count as infinitely far and are never chosen.
        const Transform* point = road[static_cast<std::size_t>(((i % n) + n) % n)];
        return point ? Vector3::Distance(point->position(), from) : Mathf::Infinity;
    };
    int best = -1;
    float bestDistance = Mathf::Infinity;
    const auto consider = [&](int i) {
        const float d = distanceTo(i);
        if (d < bestDistance) {
            bestDistance = d;
            best = ((i % n) + n) % n;
        }
    };
    if (m_roadIndex >= 0)
        for (int k = -kRoadSearchWindow; k <= kRoadSearchWindow; ++k)
            consider(m_roadIndex + k);
    // Also runs on the first call, when m_roadIndex is -1 and the window was skipped.
    if (best < 0 || bestDistance > kRoadLostMetres)
        for (int i = 0; i < n; ++i)
            consider(i);
    m_roadIndex = best;
    return best;
}

Vector3 camSwitcher::RoadAhead(Vector3 from)
{
    const int n = static_cast<int>(road.size());
    int i = NearestRoadPoint(from);
    if (i < 0)
        return from;
    // Walk the centre line from the point after the nearest one until the distance is used up.
    Vector3 at = from;
    float left = lookAheadMetres;
    for (int step = 0; step < n; ++step) {
        i = (i + 1) % n;
        const Transform* point = road[static_cast<std::size_t>(i)];
        if (!point)
            break;
        const Vector3 next = point->position();
        const float length = Vector3::Distance(at, next);
        // Looking 12 m ahead, with the next points 5 m and then 10 m on, 7 m are left for the
        // second leg, so the result lies 0.7 along it.
        if (length >= left)
            return Vector3::LerpUnclamped(at, next, length > 0.0f ? left / length : 0.0f);
        left -= length;
        at = next;
    }
    return at;
}

Vector3 camSwitcher::ClearOfWalls(Vector3 bikePosition, Vector3 wanted) const
{
    const Vector3 focus = bikePosition + Vector3::up() * kClearanceFocusHeight;
    const Vector3 toCamera = wanted - focus;
    const float length = toCamera.magnitude();
    if (length < 1e-3f)
        return wanted;
    RaycastHit hit;
    if (!Physics::Raycast(focus, toCamera / length, hit, length, Physics::DefaultRaycastLayers,
                          Physics::QueryTriggerInteraction::Ignore))
        return wanted;
    // Only the first thing hit counts: if it isn't a wall the camera keeps the wanted place, even
    // with a wall behind it.
    if (!hit.collider || !hit.collider->CompareTag("wall"))
        return wanted;
    // A wall 4 m out puts the camera at 3.7 m; one nearer than the margin puts it at the focus,
    // not behind it.
    return focus + toCamera / length * Mathf::Max(hit.distance - kWallMargin, 0.0f);
}
