#pragma once
// The engine's physics: a Bullet dynamics world stepped once per engine fixed step with exactly
// that step (no substeps, no interpolation inside Bullet), so the same inputs give the same poses.
// Add it to the engine with Engine::AddSubsystem; components find it through the current engine.
// Once emptied (a scene unloaded), the next thing added starts a fresh Bullet world, so a scene
// steps alike whatever scenes ran before it in the process: a replay in a new process matches.
//
// One physics step, in this order:
//   1. build what changed (bodies, colliders, their shapes), take over Transforms moved by gameplay
//   2. drag, then the wheels push their bodies
//   3. Bullet's step
//   4. poses written back to the Transforms
//   5. trigger and collision callbacks for contacts that began or ended, in a fixed order

#include "platform/core/EngineSubsystem.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Constants.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <memory>

class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : public EngineSubsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics world, or null.
    static PhysicsWorld* Current();

    Vector3 gravity() const { return m_gravity; }
    void SetGravity(Vector3 metresPerSecondSquared);
    bool queriesHitTriggers = false;

    // The nearest hit along a ray; `ignore` leaves one body's colliders out (a wheel's own body).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 Physics::QueryTriggerInteraction triggers, RaycastHit* hit, const Rigidbody* ignore = nullptr);
    // Whether the same ray could meet a rigid body at all: false when no body (but `ignore`) has
    // its bounds across it, so a cast that only looks for bodies can be left out; it would find
    // none. Costs a bounds test per body instead of a walk of every mesh the ray crosses.
    bool AnyBodyAlong(Vector3 origin, Vector3 direction, float maxDistance, const Rigidbody* ignore = nullptr);
    // Builds the Bullet objects of the components enabled or changed since the last step;
    // queries and a body's force and pose calls do this themselves.
    void BuildPending();
    // Builds pending objects and takes moved Transforms over now.
    void SyncTransforms();

    // Physics steps run so far.
    std::int64_t stepCount() const { return m_stepCount; }

    // engine hooks
    void FixedStep(float seconds) override;
    // Shows interpolating bodies between their last two physics poses.
    void AfterRoutines() override;

    // registration, called by the components when they are enabled and disabled
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    void OnShapeChanged(Collider& collider);
    void OnBodyChanged(Rigidbody& body);
    void OnCenterOfMassChanged(Rigidbody& body, Vector3 localCenterOfMass);
    // The body jumped: its old contacts are dropped and queries see it at once.
    void OnTeleported(Rigidbody& body);

private:
    struct Impl;

    // the steps of FixedStep, in order (after BuildPending)
    void TakeOverMovedTransforms();
    void ApplyDrag(float dt);
    void UpdateWheels(float dt);
    void Simulate(float dt);
    void WriteBackPoses();
    void ReportContacts();

    Vector3 m_gravity{0.0f, PhysicsConstants::kDefaultGravityY, 0.0f};
    std::unique_ptr<Impl> m_impl;
    std::int64_t m_stepCount = 0;
};
