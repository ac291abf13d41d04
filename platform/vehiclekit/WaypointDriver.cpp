/*
 * Steers a vehicle round a circuit by turning its place on the route into one Move call per
 * physics step. Start finds that place over the whole loop and TrackProgress then follows it
 * within a window. CornerSpeed and AvoidObstacles lower the wanted speed, and AvoidObstacles also
 * sets the sideways shift that SteerTowardsRoute reads, so it has to run first. CheckStuck comes
 * last and may put the vehicle back at the tracked place.
 */
#include "platform/vehiclekit/WaypointDriver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehiclekit/DrivenVehicle.h"
#include "platform/vehiclekit/WaypointCircuit.h"

void WaypointDriver::Awake()
{
    if (!vehicle)
        vehicle = GetComponent<DrivenVehicle>();
}

void WaypointDriver::Start()
{
    // Done here rather than in Awake because the circuit takes its points in its own Awake.
    if (circuit)
        m_progress = circuit->NearestDistance(transform()->position(), 0.0f);
}

void WaypointDriver::FixedUpdate()
{
    if (!vehicle || !circuit || circuit->length() <= 0.0f)
        return;
    // Clearing the stuck time keeps a long wait at the gate from ending in a reset.
    if (!vehicle->isControllable || (startGate && !startGate())) {
        vehicle->Move(0.0f, 0.0f, 1.0f);
        m_stuckSeconds = 0.0f;
        return;
    }
    TrackProgress();
    const float speed = vehicle->forwardSpeed();
    float wanted = Mathf::Min(cruiseSpeed * speedFactor, CornerSpeed());
    wanted = AvoidObstacles(speed, wanted);
    m_wantedSpeed = wanted;

    const float error = wanted - speed;
    // Starts at 0.2 and is full from 1.6 m/s below the wanted speed with the default gain. Up to 1
    // m/s too fast it coasts, which stops it flicking between throttle and brake; 2 m/s over
    // brakes at 0.5.
    const float throttle = error > 0.0f ? Mathf::Clamp01(0.2f + error * tuning.throttleGain) : 0.0f;
    const float brake = error < -1.0f ? Mathf::Clamp01(-error * tuning.brakeGain) : 0.0f;
    vehicle->Move(SteerTowardsRoute() / vehicle->maxSteerAngle, throttle, brake);
    CheckStuck(speed);
}

void WaypointDriver::TrackProgress()
{
    // The window stops progress from jumping to another stretch of the route that happens to pass
    // close by.
    m_progress = circuit->NearestDistance(transform()->position(), m_progress, tuning.searchWindow);
}

float WaypointDriver::CornerSpeed() const
{
    // The tightest turn within the braking distance ahead gives the speed the grip allows there.
    const float span = Mathf::Max(10.0f, Mathf::Abs(vehicle->forwardSpeed()) * tuning.brakingSeconds);
    const float degreesPerMetre = circuit->TurnRate(m_progress, span);
    // A straight has no radius to divide by; infinity leaves the cruise speed to win the Min.
    if (degreesPerMetre <= 1e-4f)
        return Mathf::Infinity;
    // At 2 degrees per metre the radius is 28.6 m, and a grip of 7 allows about 14.2 m/s.
    const float radius = Mathf::Rad2Deg / degreesPerMetre;  // metres
    return Mathf::Sqrt(tuning.cornerGrip * radius);
}

float WaypointDriver::AvoidObstacles(float speed, float wanted)
{
    const float dt = Time::fixedDeltaTime();
    const float length = tuning.obstacleRayLength + Mathf::Max(speed, 0.0f);
    m_sinceRays += dt;
    // m_sinceRays starts at infinity, so the first step casts at once. Steps in between reuse the
    // last distances and speeds.
    if (m_sinceRays >= tuning.obstacleRaySeconds) {
        m_sinceRays = 0.0f;
        CastObstacleRays(length);
    }
    const float ahead = Mathf::Min(m_nearest[1], Mathf::Min(m_nearest[0], m_nearest[2]));
    float target = 0.0f;
    // Left nearer than right shifts to the right; a tie, such as only the middle ray hitting,
    // shifts to the left. Easing off: at 10 m/s with 8 m free of a 16 m ray, wanted is at most 8.
    // Closing in: 10 m behind one doing 8 m/s allows 11, and 2 m behind it allows 7.
    if (ahead < Mathf::Infinity) {
        // Go round on the freer side, and ease off the closer it is.
        target = m_nearest[0] < m_nearest[2] ? tuning.avoidOffset : -tuning.avoidOffset;
        wanted = Mathf::Min(wanted, Mathf::Max(speed * (0.6f + 0.4f * ahead / length), 3.0f));
        // Never faster than the one in front once close: it closes in slowly, down to the gap.
        for (int i = 0; i < 3; ++i)
            if (m_nearest[i] < Mathf::Infinity)
                wanted = Mathf::Min(wanted, Mathf::Max(m_nearestSpeed[i] + tuning.closingRate * (m_nearest[i] - tuning.followGap), 0.0f));
    }
    m_avoid = Mathf::MoveTowards(m_avoid, target, tuning.avoidRate * dt);
    return wanted;
}

void WaypointDriver::CastObstacleRays(float length)
{
    // Cleared before the physics check, so without a world nothing is in the way. The speeds may
    // stay old, as they are read only beside a finite distance.
    for (float& d : m_nearest)
        d = Mathf::Infinity;
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics)
        return;
    const Rigidbody* own = GetComponent<Rigidbody>();
    const Vector3 origin = transform()->position() + Vector3::up() * tuning.obstacleRayHeight;
    const Vector3 forward = transform()->forward();
    const Vector3 right = transform()->right();
    const auto cast = [&](int slot, Vector3 from, Vector3 direction, float reach) {
        // Only other vehicles count: walls and the road are the route's business. With no other
        // vehicle near the ray the cast could only find those, so it is left out.
        if (!physics->AnyBodyAlong(from, direction, reach, own))
            return;
        RaycastHit hit;
        if (physics->Raycast(from, direction, reach, Physics::DefaultRaycastLayers,
                             Physics::QueryTriggerInteraction::Ignore, &hit, own) &&
            hit.rigidbody && hit.distance < m_nearest[slot]) {
            m_nearest[slot] = hit.distance;
            m_nearestSpeed[slot] = Vector3::Dot(hit.rigidbody->velocity(), forward);
        }
    };
    // Ahead: three parallel rays across its own width, so a narrow bike just off its line is seen.
    for (float offset : {-tuning.aheadRaySpread, 0.0f, tuning.aheadRaySpread})
        cast(1, origin + right * offset, forward, length);
    cast(0, origin, Quaternion::AngleAxis(-tuning.obstacleRayAngle, Vector3::up()) * forward, length * tuning.sideRayShare);
    cast(2, origin, Quaternion::AngleAxis(tuning.obstacleRayAngle, Vector3::up()) * forward, length * tuning.sideRayShare);
}

float WaypointDriver::SteerTowardsRoute() const
{
    const float speed = Mathf::Abs(vehicle->forwardSpeed());
    const float ahead = m_progress + tuning.lookAheadMetres + tuning.lookAheadSeconds * speed;
    const Vector3 direction = circuit->GetRouteDirection(ahead);
    const Vector3 right = Vector3::Cross(Vector3::up(), direction).normalized();
    // A lane of 4 plus a shift of 1.6 is held to 5 by the default limit.
    const float lateral = Mathf::Clamp(laneOffset + m_avoid, -maxLateralOffset, maxLateralOffset);
    const Vector3 target = circuit->GetRoutePosition(ahead) + right * lateral;
    // Pure pursuit: the arc through the target point, as a front-wheel angle.
    const Vector3 local = transform()->InverseTransformPoint(target);
    const float distanceSq = local.x * local.x + local.z * local.z;
    // A target on top of the vehicle gives no direction and would divide by zero.
    if (distanceSq < 1e-4f)
        return 0.0f;
    // A target 1 m right and 10 m ahead gives 0.0198 per metre, about 1.6 degrees with a 1.4 m
    // wheelbase.
    const float curvature = 2.0f * local.x / distanceSq;
    return Mathf::Atan2(vehicle->wheelBase * curvature, 1.0f) * Mathf::Rad2Deg;
}

void WaypointDriver::CheckStuck(float speed)
{
    // Rolling backwards counts as stuck too, and 0.5 is a lean of 60 degrees. A single good step
    // starts the count again.
    const bool stuck = speed < tuning.stuckSpeed || vehicle->uprightness() < 0.5f;
    m_stuckSeconds = stuck ? m_stuckSeconds + Time::fixedDeltaTime() : 0.0f;
    if (m_stuckSeconds >= tuning.stuckSeconds)
        ResetOntoRoute();
}

void WaypointDriver::ResetOntoRoute()
{
    if (!vehicle || !circuit)
        return;
    const Vector3 direction = circuit->GetRouteDirection(m_progress);
    const Vector3 right = Vector3::Cross(Vector3::up(), direction).normalized();
    const Vector3 position =
        circuit->GetRoutePosition(m_progress) + right * laneOffset + Vector3::up() * tuning.resetHeight;
    vehicle->ResetTo(position, Quaternion::LookRotation(direction));
    m_stuckSeconds = 0.0f;
    // Without this it would set off steering for the old sideways shift instead of its lane.
    m_avoid = 0.0f;
    ++m_resets;
}
