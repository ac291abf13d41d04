/*
 * Maps steer, throttle and brake onto two wheel colliders and adds the forces that keep a
 * two-wheeler up. Inputs are clamped and stay on the wheels until the next call, while balance
 * torque and slide damping are worked out anew each physics step. Without a rigid body the speed
 * reads 0, the balance step does nothing and a reset moves the transform instead.
 */
#include "platform/vehiclekit/WheelVehicle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

void WheelVehicle::Awake()
{
    m_body = GetComponent<Rigidbody>();
}

void WheelVehicle::Move(float steer, float throttle, float brake)
{
    if (frontWheel) {
        frontWheel->steerAngle = Mathf::Clamp(steer, -1.0f, 1.0f) * maxSteerAngle;
        frontWheel->brakeTorque = Mathf::Clamp01(brake) * maxBrakeTorque;
    }
    if (rearWheel) {
        rearWheel->motorTorque = Mathf::Clamp01(throttle) * maxMotorTorque;
        rearWheel->brakeTorque = Mathf::Clamp01(brake) * maxBrakeTorque;
    }
}

float WheelVehicle::forwardSpeed() const
{
    return m_body ? Vector3::Dot(m_body->velocity(), transform()->forward()) : 0.0f;
}

void WheelVehicle::FixedUpdate()
{
    if (!m_body || m_body->isKinematic())
        return;
    // Roll back towards upright about the forward axis.
    const Vector3 forward = m_body->rotation() * Vector3::forward();
    const Vector3 up = m_body->rotation() * Vector3::up();
    const Vector3 upright = Vector3::ProjectOnPlane(Vector3::up(), forward).normalized();
    // Measured about the forward axis, so pitch is left alone. A lean of 10 degrees is 0.175 rad
    // and, at the default stiffness, gives about 1050 N·m back before damping.
    const float roll = Vector3::SignedAngle(upright, up, forward) * Mathf::Deg2Rad;
    const float rollRate = Vector3::Dot(m_body->angularVelocity(), forward);
    m_body->AddTorque(forward * (-uprightStiffness * roll - uprightDamping * rollRate));

    const bool grounded = (frontWheel && frontWheel->isGrounded()) || (rearWheel && rearWheel->isGrounded());
    if (slideDamping > 0.0f && grounded) {
        const Vector3 right = m_body->rotation() * Vector3::right();
        const float sideways = Vector3::Dot(m_body->velocity(), right);
        // The mass factor makes the slowdown independent of the vehicle's weight.
        m_body->AddForce(right * (-sideways * slideDamping * m_body->mass()));
    }
}

void WheelVehicle::ResetTo(Vector3 worldPosition, Quaternion worldRotation)
{
    // Clears the last inputs, so old torque does not drive the vehicle off from its new place.
    Move(0.0f, 0.0f, 0.0f);
    if (!m_body) {
        transform()->SetPositionAndRotation(worldPosition, worldRotation);
        return;
    }
    m_body->SetPosition(worldPosition);
    m_body->SetRotation(worldRotation);
    m_body->SetVelocity(Vector3::zero());
    m_body->SetAngularVelocity(Vector3::zero());
}
