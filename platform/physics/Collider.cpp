/*
 * Joins a collider to the current PhysicsWorld when enabled, takes it out when disabled or
 * destroyed, and passes shape changes on while it is registered.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Debug.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

Collider::~Collider()
{
    if (m_world)
        m_world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    NotifyShapeChanged();
}

void Collider::OnEnable()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // Shared by all colliders, so a missing world is logged once and not for each object.
        static bool logged = false;
        if (!logged)
            Debug::LogError("Collider on '" + name() + "' has no physics world to join; add a PhysicsWorld to the engine.");
        logged = true;
        return;
    }
    world->Register(*this);
}

void Collider::OnDisable()
{
    if (m_world)
        m_world->Unregister(*this);
}

void Collider::NotifyShapeChanged()
{
    // Outside a world there is nothing to rebuild; the new values are simply kept.
    if (m_world)
        m_world->OnShapeChanged(*this);
}
