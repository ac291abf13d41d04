/*
 * Keeps a body's scene values in fields and mirrors them onto a Bullet rigid body once the physics
 * world has built one. Until then velocities wait in pending fields, and pose reads and writes go
 * to the Transform. Bullet's pose is that of the centre of mass, so every pose going in or out is
 * shifted by the rotated m_centerOfMass. Force calls and kinematic moves have pending objects
 * built first, so they work right after enabling. Kinematic switches and resets to automatic mass
 * values are handed to the world instead of being applied here.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Constants.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

// Covers a body destroyed while still registered, so the world is told before the object goes
// away.
Rigidbody::~Rigidbody()
{
    if (m_world)
        m_world->Unregister(*this);
}

// ---- scene data ----------------------------------------------------------------------------

void Rigidbody::SetMass(float kilograms)
{
    const float mass = std::max(kilograms, PhysicsConstants::kMinMass);
    // An automatic tensor is proportional to mass, so it is scaled by new over old mass: from 1 kg
    // to 4 kg, (1, 1, 1) becomes (4, 4, 4). This must run before m_mass is overwritten. A tensor
    // set by hand stays as it is.
    if (!m_inertiaTensorSet)
        m_inertiaTensor = m_inertiaTensor * (mass / m_mass);
    m_mass = mass;
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag)
{
    // A negative value would make the body gain speed. With drag 0.5 and a 0.02 s step, the
    // velocity loses 1% per step.
    m_drag = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    m_angularDrag = std::max(angularDrag, 0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_useGravity = useGravity;
    ApplyFlags();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Setting the same value again must not notify the world of a change.
    if (m_isKinematic == kinematic)
        return;
    m_isKinematic = kinematic;
    if (m_world)
        m_world->OnBodyChanged(*this);
}

void Rigidbody::SetConstraints(Constraints constraints)
{
    m_constraints = constraints;
    ApplyFlags();
}

// ---- mass distribution ---------------------------------------------------------------------

void Rigidbody::SetCenterOfMass(Vector3 localPoint)
{
    // The early return needs m_centerOfMassSet as well: a point equal to the automatic one must
    // still be marked as set by hand.
    if (m_centerOfMassSet && localPoint.x == m_centerOfMass.x && localPoint.y == m_centerOfMass.y &&
        localPoint.z == m_centerOfMass.z)
        return;
    m_centerOfMassSet = true;
    if (m_world && m_body) {
        // m_centerOfMass still holds the old point during this call, and the body's current Bullet
        // pose is relative to that point. The world receives the new one as an argument, so don't
        // assign the field first.
        m_world->OnCenterOfMassChanged(*this, localPoint);
        return;
    }
    m_centerOfMass = localPoint;
}

void Rigidbody::ResetCenterOfMass()
{
    // The field keeps the old point until the world writes an automatic one.
    m_centerOfMassSet = false;
    if (m_world)
        m_world->OnBodyChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    if (m_body)
        return BulletMath::FromBullet(m_body->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * m_centerOfMass;
}

void Rigidbody::SetInertiaTensor(Vector3 diagonal)
{
    // Clamped per axis because Bullet gives a zero inertia component an inverse of zero, which
    // would stop all turning about that axis.
    m_inertiaTensor = Vector3::Max(diagonal, PhysicsConstants::kMinInertiaTensor);
    m_inertiaTensorSet = true;
    ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor()
{
    m_inertiaTensorSet = false;
    if (m_world)
        m_world->OnBodyChanged(*this);
}

// ---- state ---------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const
{
    // A velocity set before the body exists reads back from the pending field.
    return m_body ? BulletMath::FromBullet(m_body->getLinearVelocity()) : m_pendingVelocity;
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond)
{
    if (m_body)
        m_body->setLinearVelocity(BulletMath::ToBullet(metresPerSecond));
    else
        m_pendingVelocity = metresPerSecond;
}

Vector3 Rigidbody::angularVelocity() const
{
    return m_body ? BulletMath::FromBullet(m_body->getAngularVelocity()) : m_pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond)
{
    if (m_body)
        m_body->setAngularVelocity(BulletMath::ToBullet(radiansPerSecond));
    else
        m_pendingAngularVelocity = radiansPerSecond;
}

Vector3 Rigidbody::position() const
{
    if (!m_body)
        return transform()->position();
    const btTransform& t = m_body->getWorldTransform();
    // Undoes the offset added in SetBodyPose. With an unrotated body and a centre of mass at (0,
    // -0.5, 0), a Bullet origin at height 1.5 gives an object position at height 2.
    return BulletMath::FromBullet(t.getOrigin()) - BulletMath::FromBullet(t.getRotation()) * m_centerOfMass;
}

Quaternion Rigidbody::rotation() const
{
    if (!m_body)
        return transform()->rotation();
    return BulletMath::FromBullet(m_body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 worldPosition)
{
    const Quaternion rot = rotation();
    if (m_body) {
        SetBodyPose(worldPosition, rot, true);
        m_world->OnTeleported(*this);
    }
    transform()->SetPosition(worldPosition);
    // Read back from the Transform instead of copying the argument, so a later comparison uses
    // exactly what the Transform reports and this move isn't mistaken for one by gameplay.
    m_writtenPosition = transform()->position();
    m_writtenRotation = transform()->rotation();
}

void Rigidbody::SetRotation(Quaternion worldRotation)
{
    // The object's origin is the pivot, so its position is read before the rotation changes. With
    // the centre of mass at (0, 0, 1), a half turn about y carries it to (0, 0, -1) while the
    // origin stays put.
    const Vector3 pos = position();
    if (m_body) {
        SetBodyPose(pos, worldRotation, true);
        m_world->OnTeleported(*this);
    }
    transform()->SetRotation(worldRotation);
    m_writtenPosition = transform()->position();
    m_writtenRotation = transform()->rotation();
}

void Rigidbody::MovePosition(Vector3 worldPosition)
{
    // A kinematic body that can't be built, for lack of a world, is teleported like a dynamic one.
    if (!m_isKinematic || !BuiltBody()) {
        SetPosition(worldPosition);
        return;
    }
    // A second call before the step replaces the target. Position and rotation have separate
    // flags, so either can be moved alone.
    m_hasMovePosition = true;
    m_movePosition = worldPosition;
}

void Rigidbody::MoveRotation(Quaternion worldRotation)
{
    if (!m_isKinematic || !BuiltBody()) {
        SetRotation(worldRotation);
        return;
    }
    m_hasMoveRotation = true;
    m_moveRotation = worldRotation.normalized();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const
{
    // The arm starts at the centre of mass, not the object's origin, because velocity() is
    // measured there. Moving at (1, 0, 0) and spinning at (0, 2, 0), a point 3 m along x moves at
    // (1, 0, -6).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// ---- forces --------------------------------------------------------------------------------

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    // Kinematic bodies ignore forces. Bullet gathers forces until its step, while impulses change
    // the velocity at once.
    if (!BuiltBody() || m_isKinematic)
        return;
    switch (mode) {
    case ForceMode::Force:
        m_body->applyCentralForce(BulletMath::ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass, so multiplying first cancels it: 3 m/s² on a 2 kg body is passed
        // as 6 N and gives 3 m/s² again.
        m_body->applyCentralForce(BulletMath::ToBullet(force * m_mass));
        break;
    case ForceMode::Impulse:
        m_body->applyCentralImpulse(BulletMath::ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        m_body->applyCentralImpulse(BulletMath::ToBullet(force * m_mass));
        break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode)
{
    // rotation() comes from the Transform if the body isn't built yet; AddForce then builds it.
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode)
{
    if (!BuiltBody() || m_isKinematic)
        return;
    // Bullet expects the point relative to the centre of mass, in world axes, and derives the
    // torque from this arm.
    const btVector3 arm = BulletMath::ToBullet(worldPoint - worldCenterOfMass());
    switch (mode) {
    case ForceMode::Force:
        m_body->applyForce(BulletMath::ToBullet(force), arm);
        break;
    case ForceMode::Acceleration:
        m_body->applyForce(BulletMath::ToBullet(force * m_mass), arm);
        break;
    case ForceMode::Impulse:
        m_body->applyImpulse(BulletMath::ToBullet(force), arm);
        break;
    case ForceMode::VelocityChange:
        m_body->applyImpulse(BulletMath::ToBullet(force * m_mass), arm);
        break;
    }
}

Vector3 Rigidbody::TorqueFor(Vector3 torque, ForceMode mode) const
{
    if (mode == ForceMode::Force || mode == ForceMode::Impulse)
        return torque;
    // Acceleration and velocity change ignore the inertia: scale by it along the body's axes.
    const Quaternion rot = rotation();
    // The tensor is diagonal only in the body's axes, so the torque is turned into them, scaled,
    // and turned back. Unrotated with tensor (2, 4, 2), a wanted (0, 3, 0) rad/s² becomes (0, 12,
    // 0) N·m, which Bullet divides by 4 again.
    return rot * Vector3::Scale(m_inertiaTensor, Quaternion::Inverse(rot) * torque);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (!BuiltBody() || m_isKinematic)
        return;
    const btVector3 t = BulletMath::ToBullet(TorqueFor(torque, mode));
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_body->applyTorque(t);
    else
        m_body->applyTorqueImpulse(t);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode)
{
    AddTorque(rotation() * localTorque, mode);
}

// ---- lifecycle -----------------------------------------------------------------------------

void Rigidbody::OnEnable()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // Shared by all bodies, so a scene full of them logs the error once. The body then stays
        // unregistered and keeps working from its Transform and pending velocities.
        static bool logged = false;
        if (!logged)
            Debug::LogError("Rigidbody on '" + name() + "' has no physics world to join; add a PhysicsWorld to the engine.");
        logged = true;
        return;
    }
    world->Register(*this);
}

void Rigidbody::OnDisable()
{
    if (m_world)
        m_world->Unregister(*this);
}

// ---- Bullet side ---------------------------------------------------------------------------

btRigidBody* Rigidbody::BuiltBody()
{
    // May build other pending objects too, and can still return null, so callers must check the
    // result.
    if (!m_body && m_world)
        m_world->BuildPending();
    return m_body;
}

void Rigidbody::ApplyMassProperties()
{
    if (!m_body)
        return;
    // Zero mass gives Bullet a zero inverse mass and inertia, so contacts can't push the body.
    if (m_isKinematic)
        m_body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    else
        m_body->setMassProps(m_mass, BulletMath::ToBullet(m_inertiaTensor));
    // Refreshes the world-space inverse inertia, which setMassProps leaves at its old value.
    m_body->updateInertiaTensor();
    // Must follow the mass: Bullet stores gravity as a force computed from the mass at the time of
    // setGravity.
    ApplyFlags();
}

void Rigidbody::ApplyFlags()
{
    if (!m_body || !m_world)
        return;
    // A factor of 0 cancels forces and impulses on that axis: FreezePositionX alone gives a linear
    // factor of (0, 1, 1).
    const auto freeze = [&](Constraints flag) { return HasConstraint(m_constraints, flag) ? 0.0f : 1.0f; };
    m_body->setLinearFactor(btVector3(freeze(Constraints::FreezePositionX), freeze(Constraints::FreezePositionY),
                                      freeze(Constraints::FreezePositionZ)));
    m_body->setAngularFactor(btVector3(freeze(Constraints::FreezeRotationX), freeze(Constraints::FreezeRotationY),
                                       freeze(Constraints::FreezeRotationZ)));
    if (m_useGravity && !m_isKinematic) {
        m_body->setFlags(m_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_body->setGravity(BulletMath::ToBullet(m_world->gravity()));
    } else {
        // The flag stops Bullet's world from assigning its own gravity to the body, but gravity
        // already stored would still act, so it is zeroed as well.
        m_body->setFlags(m_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void Rigidbody::SetBodyPose(Vector3 worldPosition, Quaternion worldRotation, bool keepVelocity)
{
    // Callers must have checked m_body. Normalized first, since a rotation of another length would
    // distort the centre of mass offset.
    const Quaternion rot = worldRotation.normalized();
    const btTransform t = BulletMath::ToBullet(worldPosition + rot * m_centerOfMass, rot);
    m_body->setWorldTransform(t);
    // Bullet keeps this second pose separately; left alone, it would still hold the place before
    // the jump.
    m_body->setInterpolationWorldTransform(t);
    if (!keepVelocity) {
        m_body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        m_body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
}
