#include "platform/physics/WheelCollider.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Constants.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {

// Smallest spin inertia, kg·m², and sprung mass, kg, so a wheel without mass stays finite.
constexpr float kMinSpinInertia = 1e-4f;
constexpr float kMinSprungMass = 1e-3f;

// A wheel's spin, rad/s, after its brake and damping torques, N·m and N·m per rad/s, act for `dt`
// seconds on its spin inertia, kg·m². Both only slow the wheel down; they stop it but never turn
// it the other way.
float Slowed(float angularVelocity, float brakeTorque, float dampingRate, float inertia, float dt)
{
    const float torque = std::max(brakeTorque, 0.0f) + std::max(dampingRate, 0.0f) * Mathf::Abs(angularVelocity);
    const float slowdown = torque / inertia * dt;
    if (Mathf::Abs(angularVelocity) <= slowdown)
        return 0.0f;
    return angularVelocity - Mathf::Sign(angularVelocity) * slowdown;
}

// Velocity of a world point on the ground under the wheel, m/s.
Vector3 GroundVelocity(const WheelHit& hit)
{
    Rigidbody* ground = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return ground ? ground->GetPointVelocity(hit.point) : Vector3::zero();
}

// Pushes the ground back when it is a dynamic body.
void PushGround(const WheelHit& hit, const Rigidbody& wheelBody, Vector3 force)
{
    Rigidbody* ground = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (ground && ground != &wheelBody && !ground->isKinematic())
        ground->AddForceAtPosition(-force, hit.point);
}

} // namespace

float WheelCollider::rpm() const
{
    return m_angularVelocity * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    if (!m_grounded)
        return false;
    hit = m_hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    const Frame f = ComputeFrame();
    position = f.origin - f.up * m_extension;
    rotation = transform()->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(m_spinAngle, Vector3::right());
}

Rigidbody* WheelCollider::attachedRigidbody() const
{
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void WheelCollider::ConfigureVehicleSubsteps(float /*speedThreshold*/, int /*stepsBelowThreshold*/,
                                             int /*stepsAboveThreshold*/)
{
}

void WheelCollider::OnEnable()
{
    m_extension = suspensionDistance;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        static bool logged = false;
        if (!logged)
            Debug::LogError("WheelCollider on '" + name() +
                            "' has no physics world to join; add a PhysicsWorld to the engine.");
        logged = true;
        return;
    }
    world->Register(*this);
}

void WheelCollider::OnDisable()
{
    if (m_world)
        m_world->Unregister(*this);
    m_grounded = false;
}

// ---- the physics step ----------------------------------------------------------------------

void WheelCollider::BeginStep(PhysicsWorld& world, const Rigidbody& body, float sprungMass, float dt, Step& step)
{
    step.sprungMass = std::max(sprungMass, kMinSprungMass);
    step.dt = dt;
    step.frame = ComputeFrame();
    CastSuspension(world, body, step.frame);
    if (m_grounded) {
        step.load = SuspensionForce(world, body, step.frame, step.sprungMass);
        BeginTyre(body, step);
    }
}

void WheelCollider::EndStep(Rigidbody& body, Step& step)
{
    if (m_grounded) {
        const Vector3 push = step.frame.up * step.load;
        body.AddForceAtPosition(push, m_hit.point);
        PushGround(m_hit, body, push);
        m_hit.force = step.load;
        EndTyre(body, step);
    } else {
        SpinFreely(step.dt);
    }
    m_spinAngle = Mathf::Repeat(m_spinAngle + m_angularVelocity * step.dt * Mathf::Rad2Deg, 360.0f);
}

WheelCollider::Frame WheelCollider::ComputeFrame() const
{
    const Transform* t = transform();
    const Quaternion steered = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up());
    return {t->TransformPoint(center), t->up(), steered * Vector3::forward(), steered * Vector3::right()};
}

void WheelCollider::CastSuspension(PhysicsWorld& world, const Rigidbody& body, const Frame& frame)
{
    RaycastHit hit;
    const float reach = std::max(suspensionDistance, 0.0f) + std::max(radius, 0.0f);
    m_grounded = world.Raycast(frame.origin, -frame.up, reach, Physics::DefaultRaycastLayers,
                               Physics::QueryTriggerInteraction::Ignore, &hit, &body);
    if (!m_grounded) {
        m_extension = std::max(suspensionDistance, 0.0f);
        m_hit = WheelHit{};
        return;
    }
    m_extension = Mathf::Clamp(hit.distance - radius, 0.0f, std::max(suspensionDistance, 0.0f));
    m_hit = WheelHit{};
    m_hit.point = hit.point;
    m_hit.normal = hit.normal;
    m_hit.collider = hit.collider;
}

float WheelCollider::SuspensionForce(PhysicsWorld& world, const Rigidbody& body, const Frame& frame, float sprungMass) const
{
    // Compression is measured from full extension; the spring is relaxed at the target position
    // once it carries its share of the body's weight.
    const float travel = std::max(suspensionDistance, 0.0f);
    const float compression = travel - m_extension;
    const float rest = travel * Mathf::Clamp01(suspensionSpring.targetPosition);
    const Vector3 relative = body.GetPointVelocity(m_hit.point) - GroundVelocity(m_hit);
    const float compressionSpeed = -Vector3::Dot(relative, frame.up);
    const float weight = sprungMass * world.gravity().magnitude();
    return std::max(0.0f, weight + suspensionSpring.spring * (compression - rest) + suspensionSpring.damper * compressionSpeed);
}

void WheelCollider::BeginTyre(const Rigidbody& body, Step& step) const
{
    const Vector3 n = m_hit.normal;
    Vector3 forwardDir = Vector3::ProjectOnPlane(step.frame.forward, n).normalized();
    if (forwardDir.sqrMagnitude() == 0.0f)
        forwardDir = step.frame.forward;
    const Vector3 sidewaysDir = Vector3::Cross(n, forwardDir).normalized();
    const Vector3 v = body.GetPointVelocity(m_hit.point) - GroundVelocity(m_hit);
    const float forwardSpeed = Vector3::Dot(v, forwardDir);
    step.forwardDir = forwardDir;
    step.sidewaysDir = sidewaysDir;
    step.sidewaysSpeed = Vector3::Dot(v, sidewaysDir);
    step.inertia = spinInertia();
    step.r = std::max(radius, 0.0f);
    step.slipBase = std::max(Mathf::Abs(forwardSpeed), PhysicsConstants::kMinSlipSpeed);

    // Spin and grip run in substeps: a motor or brake impulse of a whole step would throw the
    // slip far past the curve's extremum at low speed. The ground point's speed follows the tyre
    // force through the wheel's share of the body's mass; the body gets the mean force.
    step.h = step.dt / static_cast<float>(kSpinSubsteps);
    step.noSlipPerNewton = step.h * (step.r * step.r / step.inertia + 1.0f / step.sprungMass);
    step.spinUp = motorTorque / step.inertia * step.h;  // the motor's part of a substep, the same in each
    step.spin = m_angularVelocity;
    step.groundSpeed = forwardSpeed;
    step.forwardSlip = 0.0f;
    step.forceSum = 0.0f;
}

void WheelCollider::Substep(Step& step) const
{
    step.spin += step.spinUp;
    const float slipSpeed = step.spin * step.r - step.groundSpeed;
    step.forwardSlip = slipSpeed / step.slipBase;
    // The grip never does more than bring tyre and ground to the same speed.
    float f = Mathf::Sign(slipSpeed) * forwardFriction.Evaluate(step.forwardSlip) * step.load;
    const float noSlipForce = slipSpeed / step.noSlipPerNewton;
    if (Mathf::Abs(f) > Mathf::Abs(noSlipForce))
        f = noSlipForce;
    step.spin -= f * step.r / step.inertia * step.h;
    step.groundSpeed += f / step.sprungMass * step.h;
    step.spin = Slowed(step.spin, brakeTorque, wheelDampingRate, step.inertia, step.h);
    step.forceSum += f;
}

void WheelCollider::EndTyre(Rigidbody& body, Step& step)
{
    m_angularVelocity = step.spin;
    const float forwardForce = step.forceSum / static_cast<float>(kSpinSubsteps);

    const float sidewaysSlip = step.sidewaysSpeed / step.slipBase;
    float sidewaysForce = -Mathf::Sign(step.sidewaysSpeed) * sidewaysFriction.Evaluate(sidewaysSlip) * step.load;
    // At most half the force that would stop the contact point's sideways slide in one step:
    // both wheels of a body push at once, each also turning the body, so a whole-step stop
    // overshoots and a standing bike creeps round on the spot.
    const float stopForce = 0.5f * Mathf::Abs(step.sidewaysSpeed) * step.sprungMass / step.dt;
    sidewaysForce = Mathf::Clamp(sidewaysForce, -stopForce, stopForce);

    const Vector3 force = step.forwardDir * forwardForce + step.sidewaysDir * sidewaysForce;
    body.AddForceAtPosition(force, m_hit.point);
    PushGround(m_hit, body, force);

    m_hit.forwardDir = step.forwardDir;
    m_hit.sidewaysDir = step.sidewaysDir;
    m_hit.forwardSlip = -step.forwardSlip;
    m_hit.sidewaysSlip = sidewaysSlip;
}

void WheelCollider::SpinFreely(float dt)
{
    m_angularVelocity += motorTorque / spinInertia() * dt;
    ApplyBrakeAndDamping(dt);
}

void WheelCollider::ApplyBrakeAndDamping(float dt)
{
    m_angularVelocity = Slowed(m_angularVelocity, brakeTorque, wheelDampingRate, spinInertia(), dt);
}

float WheelCollider::spinInertia() const
{
    return std::max(0.5f * mass * radius * radius, kMinSpinInertia);
}
