#pragma once
// A body moved by the physics simulation. Its shape is the compound of the non-trigger colliders
// on its object and below it (down to the next Rigidbody). After every physics step the body's
// pose is written to its Transform; a Transform moved by gameplay is taken over (a teleport)
// before the next step. Velocities are of the centre of mass, in m/s and rad/s, world space.

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btRigidBody;
class PhysicsWorld;

class Rigidbody final : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    enum class ForceMode {
        Force,           // N, applied over the step, mass-dependent
        Acceleration,    // m/s², applied over the step, ignores mass
        Impulse,         // N·s, applied at once, mass-dependent
        VelocityChange,  // m/s, applied at once, ignores mass
    };
    // Axes locked against motion, in world space as the engine's constraints are.
    enum class Constraints : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    // Interpolate shows the body between its last two physics poses in frames between steps.
    enum class Interpolation { None, Interpolate };

    ~Rigidbody() override;

    // scene data
    float mass() const { return m_mass; }  // kg
    void SetMass(float kilograms);
    float drag() const { return m_drag; }  // 1/s: the velocity loses drag × step of itself each step
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }  // 1/s, as drag for the angular velocity
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    // A kinematic body is moved only by gameplay (MovePosition, the Transform) and pushes dynamic
    // bodies without being pushed.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    Constraints constraints() const { return m_constraints; }
    void SetConstraints(Constraints constraints);
    Interpolation interpolation() const { return m_interpolation; }
    void SetInterpolation(Interpolation interpolation) { m_interpolation = interpolation; }

    // mass distribution
    // Local to the object, unscaled, metres. Computed from the colliders until set; setting it
    // keeps the pose of the object and recomputes an automatic inertia tensor about the new point.
    Vector3 centerOfMass() const { return m_centerOfMass; }
    void SetCenterOfMass(Vector3 localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia about the centre of mass along the body's axes, kg·m². Computed from the
    // colliders (mass spread by volume) until set; a set tensor stays until ResetInertiaTensor.
    Vector3 inertiaTensor() const { return m_inertiaTensor; }
    void SetInertiaTensor(Vector3 diagonal);
    void ResetInertiaTensor();

    // state
    Vector3 velocity() const;
    void SetVelocity(Vector3 metresPerSecond);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    // The pose of the body (its object's origin), as the simulation holds it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports: the body jumps there, keeping its velocities; the Transform follows at once.
    void SetPosition(Vector3 worldPosition);
    void SetRotation(Quaternion worldRotation);
    // A kinematic body moves there during the next step (with the velocity that takes);
    // a dynamic body is teleported.
    void MovePosition(Vector3 worldPosition);
    void MoveRotation(Quaternion worldRotation);
    // Velocity of a world point moving with the body, m/s.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // forces; world space unless "Relative" (the body's local axes)
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The Bullet body, built now if the body was enabled since the last step; null without a world.
    btRigidBody* BuiltBody();
    // Pushes the mass, inertia, gravity, constraints and flags to the Bullet body.
    void ApplyMassProperties();
    void ApplyFlags();
    // The Bullet pose (of the centre of mass) for an object pose.
    void SetBodyPose(Vector3 worldPosition, Quaternion worldRotation, bool keepVelocity);
    // Torque for a mode, world space.
    Vector3 TorqueFor(Vector3 torque, ForceMode mode) const;

    // scene data
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    Constraints m_constraints = Constraints::None;
    Interpolation m_interpolation = Interpolation::None;

    // mass distribution; the automatic values are written by the physics world
    Vector3 m_centerOfMass;
    bool m_centerOfMassSet = false;
    Vector3 m_inertiaTensor = Vector3::one();
    bool m_inertiaTensorSet = false;

    // velocities kept until the body is built
    Vector3 m_pendingVelocity;
    Vector3 m_pendingAngularVelocity;

    // kinematic move targets for the next step
    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    Vector3 m_movePosition;
    Quaternion m_moveRotation;

    // link to the simulation; set by the physics world while registered
    PhysicsWorld* m_world = nullptr;
    btRigidBody* m_body = nullptr;
    // Pose last written to the Transform, to tell gameplay moves from our own.
    Vector3 m_writtenPosition;
    Quaternion m_writtenRotation;
    // The two most recent physics poses, for interpolation.
    Vector3 m_previousPosition;
    Quaternion m_previousRotation;
};

constexpr Rigidbody::Constraints operator|(Rigidbody::Constraints a, Rigidbody::Constraints b)
{
    return static_cast<Rigidbody::Constraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(Rigidbody::Constraints set, Rigidbody::Constraints flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}
