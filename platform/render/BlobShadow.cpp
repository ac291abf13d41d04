/*
 * Finds the ground straight below a point of the object by a ray along the world's negative Y.
 * LateUpdate only stores the start point and marks a cast as pending; the first getter that needs
 * the result runs it. Probe does both at once.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

void BlobShadow::Probe()
{
    m_castFrom = transform()->TransformPoint(centre);
    Cast();
}

void BlobShadow::LateUpdate()
{
    m_castFrom = transform()->TransformPoint(centre);
    m_castPending = true;
}

void BlobShadow::CastIfAsked() const
{
    if (m_castPending)
        Cast();
}

void BlobShadow::Cast() const
{
    // Cleared before the cast, so a miss or an absent world is not tried again by each getter.
    m_castPending = false;
    m_grounded = false;
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics)
        return;
    RaycastHit hit;
    const Rigidbody* own = gameObject()->GetComponentInParent<Rigidbody>();
    if (!physics->Raycast(m_castFrom, Vector3{0.0f, -1.0f, 0.0f}, reach, Physics::DefaultRaycastLayers,
                          Physics::QueryTriggerInteraction::Ignore, &hit, own))
        return;
    // Only a hit writes the point and normal; after a miss they keep their previous values.
    m_grounded = true;
    m_groundPoint = hit.point;
    m_groundNormal = hit.normal;
}
