/*
 * Builds the Bullet box and its volume from the size times the object's scale; each setter reports
 * the change so that the world can rebuild.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Constants.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

void BoxCollider::SetSize(Vector3 size)
{
    m_size = size;
    NotifyShapeChanged();
}

void BoxCollider::SetCenter(Vector3 center)
{
    m_center = center;
    NotifyShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 lossyScale) const
{
    const Vector3 s = Vector3::Scale(m_size, lossyScale);
    // Bullet takes half edges, and Abs keeps them positive under a mirroring scale.
    const Vector3 half{Mathf::Abs(s.x) * 0.5f, Mathf::Abs(s.y) * 0.5f, Mathf::Abs(s.z) * 0.5f};
    auto shape = std::make_unique<btBoxShape>(BulletMath::ToBullet(half));
    // The box keeps its outer size; the margin is taken from inside it.
    shape->setMargin(std::min(PhysicsConstants::kConvexMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(Vector3 lossyScale) const
{
    const Vector3 s = Vector3::Scale(m_size, lossyScale);
    return Mathf::Abs(s.x * s.y * s.z);
}
