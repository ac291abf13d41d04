/*
 * Applies two spring-and-damper torques to the bike's body in each physics step. The roll torque
 * pulls it towards a lean worked out from its forward speed and turn rate, and the pitch torque
 * pulls it parallel to the line between the wheels' contact points. The heading kept from the last
 * step gives the turn rate.
 */
#include "race/bike/BikeUpright.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"

void BikeUpright::Start()
{
    m_body = GetComponent<Rigidbody>();
}

void BikeUpright::FixedUpdate()
{
    if (!m_body)
        return;
    HoldRoll(Time::fixedDeltaTime());
    HoldPitch();
}

void BikeUpright::HoldRoll(float dt)
{
    const Quaternion rotation = m_body->rotation();
    const Vector3 forward = rotation * Vector3::forward();
    const Vector3 up = rotation * Vector3::up();

    // Yaw rate from the heading's change; positive turning right.
    const float heading = Mathf::Atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    // The first step has no earlier heading, so it counts as no turn. DeltaAngle takes the short
    // way round, so 179 to -179 degrees reads as 2.
    const float yawRate = m_hasHeading && dt > 0.0f ? Mathf::DeltaAngle(m_lastHeading, heading) / dt : 0.0f;
    m_lastHeading = heading;
    m_hasHeading = true;

    const float speed = Vector3::Dot(m_body->velocity(), forward);
    const float gravity = Physics::gravity().magnitude();
    // Example: 20 m/s turning at 28 degrees a second is about 9.8 m/s² sideways, a balanced lean
    // near 45 degrees. A share of 0.5 then aims at 22.5.
    const float balanced = gravity > 0.0f ? Mathf::Atan2(speed * yawRate * Mathf::Deg2Rad, gravity) * Mathf::Rad2Deg : 0.0f;
    m_targetLean = Mathf::Clamp(balanced * leanShare, -maxLeanDegrees, maxLeanDegrees);

    // Roll about the forward axis: leaning right reads negative.
    const Vector3 upright = Vector3::ProjectOnPlane(Vector3::up(), forward).normalized();
    const float roll = Vector3::SignedAngle(upright, up, forward) * Mathf::Deg2Rad;
    const float targetRoll = -m_targetLean * Mathf::Deg2Rad;
    const float rollRate = Vector3::Dot(m_body->angularVelocity(), forward);
    m_body->AddTorque(forward * (-stiffness * (roll - targetRoll) - damping * rollRate));
}

void BikeUpright::HoldPitch()
{
    WheelHit front;
    WheelHit rear;
    // With a wheel off the ground there is no road line to follow, so the pitch is left free.
    if (!frontWheel || !rearWheel || !frontWheel->GetGroundHit(front) || !rearWheel->GetGroundHit(rear))
        return;
    const Quaternion rotation = m_body->rotation();
    const Vector3 right = rotation * Vector3::right();
    const Vector3 forward = rotation * Vector3::forward();
    // The road's slope under the bike, and the frame's pitch against it (nose down positive).
    const Vector3 road = Vector3::ProjectOnPlane(front.point - rear.point, right).normalized();
    // Contact points that coincide give no direction to measure the pitch against.
    if (road.sqrMagnitude() == 0.0f)
        return;
    const float pitch = Vector3::SignedAngle(road, Vector3::ProjectOnPlane(forward, right), right) * Mathf::Deg2Rad;
    const float pitchRate = Vector3::Dot(m_body->angularVelocity(), right);
    m_body->AddTorque(right * (-pitchStiffness * pitch - pitchDamping * pitchRate));
}
