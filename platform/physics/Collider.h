#pragma once
// Base of the shapes that take part in collisions and triggers. A collider on an object with a
// Rigidbody, or below one, is part of that body's shape; any other collider is static. A trigger
// collider never blocks anything: it reports OnTriggerEnter and OnTriggerExit to the components of
// both objects (and of their rigid bodies' objects) when an overlap begins and ends. A disabled
// collider, or one on an inactive object, takes no part at all.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    ~Collider() override;

    // scene data
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // The rigid body this collider belongs to, or null for a static collider. Resolved when the
    // physics world builds its objects (the first physics step or query after a change).
    Rigidbody* attachedRigidbody() const { return m_attachedRigidbody; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's own frame, scaled by the object's lossy scale; null when the
    // collider cannot make one (an empty mesh). Called by the physics world.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const = 0;
    // Offset of the shape from the object's origin, in the object's unscaled local frame.
    virtual Vector3 center() const { return Vector3::zero(); }
    // Volume of the scaled shape, m³; a rigid body's mass is spread over its colliders by volume.
    virtual float Volume(Vector3 lossyScale) const = 0;
    // Whether this shape may move with a dynamic body (triangle meshes may not).
    virtual bool canBeDynamic() const { return true; }

protected:
    // A shape value changed: the physics world rebuilds the objects that use it.
    void NotifyShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_isTrigger = false;
    PhysicsWorld* m_world = nullptr;     // set while registered
    Rigidbody* m_attachedRigidbody = nullptr;
    btCollisionObject* m_object = nullptr;  // own Bullet object when static or a trigger; owned by the world
    bool m_needsResolve = true;
};
