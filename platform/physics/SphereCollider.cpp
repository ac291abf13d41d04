/*
 * Derives both the physics shape and the volume from one scaling helper, so the two agree on size,
 * and reports each radius or centre change through NotifyShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace {

float ScaledRadius(float radius, Vector3 lossyScale)
{
    // Absolute values keep a mirrored object's radius from going negative: radius 0.5 with scale
    // (-3, 1, 2) gives 1.5.
    return Mathf::Abs(radius) * std::max({Mathf::Abs(lossyScale.x), Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z)});
}

} // namespace

void SphereCollider::SetRadius(float radius)
{
    m_radius = radius;
    NotifyShapeChanged();
}

void SphereCollider::SetCenter(Vector3 center)
{
    m_center = center;
    NotifyShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 lossyScale) const
{
    return std::make_unique<btSphereShape>(ScaledRadius(m_radius, lossyScale));
}

float SphereCollider::Volume(Vector3 lossyScale) const
{
    const float r = ScaledRadius(m_radius, lossyScale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}
