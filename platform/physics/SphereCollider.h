#pragma once
// A sphere, centred on `center` in the object's local frame. The radius scales with the largest
// axis of the object's lossy scale.

#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    float radius() const { return m_radius; }  // metres, before scaling
    void SetRadius(float radius);
    Vector3 center() const override { return m_center; }
    void SetCenter(Vector3 center);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    float Volume(Vector3 lossyScale) const override;

private:
    float m_radius = 0.5f;
    Vector3 m_center;
};
