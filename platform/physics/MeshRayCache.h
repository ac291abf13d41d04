#pragma once
// The triangles of a static triangle mesh near the rays cast at it a moment ago, so the next short
// ray in the same place (a wheel's suspension ray, step after step) meets them without a walk of
// the mesh's whole tree from its root.
//
// A ray is served from a kept neighbourhood only when its bounds, in the tree's own rounded units,
// lie inside the neighbourhood's: every triangle Bullet's walk would test is then in it, kept in
// the tree's order, and goes through the same bounds tests and the same ray-triangle routine, so
// the hits are Bullet's to the bit. Any other ray takes Bullet's own walk.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleRaycastCallback;
class btVector3;

class MeshRayCache {
public:
    // Reports to `callback` the triangles of `shape` along the segment, both ends in the mesh's
    // frame and the callback's own, as btBvhTriangleMeshShape::performRaycast does: the same
    // triangles in the same order, less those the callback's first tests would turn away.
    // The cache belongs to one shape, whose tree and triangles do not change while it lives.
    void Raycast(btBvhTriangleMeshShape& shape, btTriangleRaycastCallback& callback, const btVector3& from, const btVector3& to);

private:
    // One triangle of the tree: its leaf's bounds (rounded, and as Bullet unrounds them) and corners.
    struct Leaf {
        std::array<std::uint16_t, 3> low;
        std::array<std::uint16_t, 3> high;
        std::array<float, 6> bounds;    // min x y z, max x y z, mesh frame, metres
        std::array<float, 9> corners;   // as Bullet reads them, scaling applied
        std::array<float, 4> plane;     // the ray test's unnormalised normal and its distance term
        int part = 0;
        int triangle = 0;
    };
    // A box around a past ray and the leaves whose bounds meet it, in the tree's order.
    struct Neighbourhood {
        std::array<std::uint16_t, 3> low{};
        std::array<std::uint16_t, 3> high{};
        std::vector<Leaf> leaves;
        bool crowded = false;           // more triangles than pay to keep: rays inside take Bullet's walk
        std::uint64_t lastUse = 0;
    };

    Neighbourhood* Find(const std::array<std::uint16_t, 3>& low, const std::array<std::uint16_t, 3>& high);
    Neighbourhood& Gather(btBvhTriangleMeshShape& shape, const btVector3& from, const btVector3& to);

    std::vector<Neighbourhood> m_neighbourhoods;
    std::uint64_t m_uses = 0;
    std::size_t m_last = 0;            // the neighbourhood that served the last ray
    int m_servable = -1;               // whether the shape is one the cache reads as Bullet does; -1 not known yet
    std::array<float, 3> m_scaling{};  // the mesh's scaling the corners were read with
};
