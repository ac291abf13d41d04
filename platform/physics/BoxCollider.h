#pragma once
// A box, centred on `center` in the object's local frame.

#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return m_size; }  // edge lengths, metres, before scaling
    void SetSize(Vector3 size);
    Vector3 center() const override { return m_center; }
    void SetCenter(Vector3 center);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    float Volume(Vector3 lossyScale) const override;

private:
    Vector3 m_size = Vector3::one();
    Vector3 m_center;
};
