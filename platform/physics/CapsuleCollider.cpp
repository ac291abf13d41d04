/*
 * Turns radius, height and axis into a Bullet capsule and its volume. CreateShape and Volume both
 * start from ScaledSize, so shape and mass share agree under uneven scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

void CapsuleCollider::SetRadius(float radius)
{
    m_radius = radius;
    NotifyShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_height = height;
    NotifyShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction)
{
    m_direction = direction;
    NotifyShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 center)
{
    m_center = center;
    NotifyShapeChanged();
}

void CapsuleCollider::ScaledSize(Vector3 lossyScale, float& radius, float& height) const
{
    // The enum values double as component indices for s[axis] below, so they must stay 0, 1 and 2.
    const int axis = static_cast<int>(m_direction);
    const Vector3 s{Mathf::Abs(lossyScale.x), Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z)};
    // The radius follows the larger of the two axes across the capsule.
    const float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    radius = Mathf::Abs(m_radius) * across;
    // Never shorter than its two caps: radius 0.5, height 2 along Y and scale (2, 1, 3) give
    // radius 1.5 and height 3, a sphere.
    height = std::max(Mathf::Abs(m_height) * s[axis], 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 lossyScale) const
{
    float radius = 0.0f, height = 0.0f;
    ScaledSize(lossyScale, radius, height);
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1.
    const float cylinder = height - 2.0f * radius;
    switch (m_direction) {
    case Direction::X:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Direction::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Direction::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::Volume(Vector3 lossyScale) const
{
    float radius = 0.0f, height = 0.0f;
    ScaledSize(lossyScale, radius, height);
    // A cylinder plus one full sphere for the two caps.
    return Mathf::PI * radius * radius * (height - 2.0f * radius) + 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
}
