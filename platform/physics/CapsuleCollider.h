#pragma once
// A capsule along one local axis, centred on `center`. The height is the full length, caps
// included; a height below twice the radius gives a sphere.

#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return m_radius; }  // metres, before scaling
    void SetRadius(float radius);
    float height() const { return m_height; }  // metres, before scaling
    void SetHeight(float height);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);
    Vector3 center() const override { return m_center; }
    void SetCenter(Vector3 center);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    float Volume(Vector3 lossyScale) const override;

private:
    // Scaled radius and height.
    void ScaledSize(Vector3 lossyScale, float& radius, float& height) const;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    Direction m_direction = Direction::Y;
    Vector3 m_center;
};
