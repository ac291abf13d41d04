#pragma once
// A static triangle mesh (track, walls, ground), built from vertex and index arrays in the
// object's local frame. A triangle mesh cannot move with a dynamic body: on a rigid body's object
// it is left out of the body's shape, with an error in the log.

#include "platform/physics/Collider.h"

#include <vector>

class btTriangleIndexVertexArray;

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Three indices per triangle. Indices outside the vertex array, or a count that is not a
    // multiple of three, leave the collider empty and log an error; returns whether it was taken.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    int triangleCount() const { return static_cast<int>(m_indices.size() / 3); }

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    float Volume(Vector3 lossyScale) const override;
    bool canBeDynamic() const override { return false; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
    // Bullet's view of the two arrays; the shapes made from it point into the arrays above.
    mutable std::unique_ptr<btTriangleIndexVertexArray> m_meshInterface;  // made by the first CreateShape
};
