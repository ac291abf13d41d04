/*
 * Keeps a triangle mesh as vertex and index arrays and makes Bullet's static mesh shape from them
 * on demand. SetMesh checks and replaces the arrays; CreateShape wraps them once in a mesh
 * interface that later shapes share. Bullet reads the arrays in place, so they must outlive the
 * shapes and stay unchanged meanwhile.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Debug.h"
#include "platform/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

#include <string>

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices)
{
    // An empty index list passes as valid, yet CreateShape then returns null. The test i >= 0
    // comes before the cast, where -1 would turn into a huge size.
    bool valid = indices.size() % 3 == 0;
    for (const int i : indices)
        valid = valid && i >= 0 && static_cast<std::size_t>(i) < vertices.size();
    // Shapes made from the old arrays go first: they point into them.
    NotifyShapeChanged();
    // The interface holds raw pointers into the arrays, so the next CreateShape has to make a new
    // one.
    m_meshInterface.reset();
    if (!valid) {
        Debug::LogError("MeshCollider on '" + name() + "': " + std::to_string(indices.size()) +
                        " indices do not make triangles of its " + std::to_string(vertices.size()) +
                        " vertices; the collider stays empty.");
        m_vertices.clear();
        m_indices.clear();
        return false;
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 lossyScale) const
{
    if (m_indices.empty())
        return nullptr;
    if (!m_meshInterface) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = triangleCount();
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
        mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
        mesh.m_numVertices = static_cast<int>(m_vertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
        mesh.m_vertexStride = static_cast<int>(sizeof(Vector3));
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        auto meshInterface = std::make_unique<btTriangleIndexVertexArray>();
        meshInterface->addIndexedMesh(mesh, PHY_INTEGER);
        m_meshInterface = std::move(meshInterface);
    }
    auto shape = std::make_unique<btBvhTriangleMeshShape>(m_meshInterface.get(), true);
    shape->setLocalScaling(BulletMath::ToBullet(lossyScale));
    return shape;
}

// The volume of the scaled bounding box, not of the mesh itself; a flat ground gives 0. Abs covers
// mirrored, negative scales.
float MeshCollider::Volume(Vector3 lossyScale) const
{
    if (m_vertices.empty())
        return 0.0f;
    Vector3 lo = m_vertices.front(), hi = lo;
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    const Vector3 s = Vector3::Scale(hi - lo, lossyScale);
    return Mathf::Abs(s.x * s.y * s.z);
}
