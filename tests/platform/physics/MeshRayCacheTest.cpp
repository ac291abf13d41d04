// A mesh's rays served from its kept neighbourhoods report the same hits, to the bit and in the
// same order, as Bullet's walk of the mesh's whole tree: along a wheel's path step after step, in
// every direction and length, along the axes, outside the mesh, on a crowded patch and on a
// scaled mesh. Replays and proven times rest on it.

#include "platform/physics/MeshRayCache.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Every hit a ray test reports, as bits, in order.
struct RecordedRayHits final : btTriangleRaycastCallback {
    RecordedRayHits(const btVector3& from, const btVector3& to, bool closest)
        : btTriangleRaycastCallback(from, to), m_closest(closest)
    {
    }

    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override
    {
        const float values[4] = {normal.x(), normal.y(), normal.z(), fraction};
        for (const float v : values) {
            std::uint32_t b = 0;
            std::memcpy(&b, &v, sizeof b);
            bits.push_back(b);
        }
        bits.push_back(static_cast<std::uint32_t>(part));
        bits.push_back(static_cast<std::uint32_t>(triangle));
        // A closest-hit search narrows the ray; an all-hits one keeps it whole.
        return m_closest ? fraction : m_hitFraction;
    }

    std::vector<std::uint32_t> bits;
    bool m_closest;
};

struct MeshCase {
    const char* what;
    float spacing;   // m between grid lines
    btVector3 scaling;
    bool closest;
};

// A bumpy square of ground, two triangles a grid cell, with a ledge across the middle.
class MeshRays : public ::testing::TestWithParam<MeshCase> {
protected:
    void SetUp() override
    {
        const MeshCase& c = GetParam();
        const int cells = static_cast<int>(std::lround(24.0f / c.spacing));
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                const float px = static_cast<float>(x) * c.spacing - 12.0f;
                const float pz = static_cast<float>(z) * c.spacing - 12.0f;
                const float ledge = pz > 0.0f ? 0.4f : 0.0f;
                vertices.insert(vertices.end(), {px, 0.3f * std::sin(px * 0.7f) * std::cos(pz * 0.45f) + ledge, pz});
            }
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x;
                indices.insert(indices.end(), {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2});
            }
        }
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
        part.m_numVertices = static_cast<int>(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * static_cast<int>(sizeof(float));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        mesh.addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
        shape->setLocalScaling(c.scaling);
    }

    // Bullet's walk and the cache's answer for one ray, compared.
    void ExpectSameHits(const btVector3& from, const btVector3& to)
    {
        RecordedRayHits walked(from, to, GetParam().closest);
        RecordedRayHits served(from, to, GetParam().closest);
        shape->performRaycast(&walked, from, to);
        cache.Raycast(*shape, served, from, to);
        ASSERT_EQ(served.bits, walked.bits) << "ray " << rays << " from (" << from.x() << ", " << from.y() << ", "
                                            << from.z() << ") to (" << to.x() << ", " << to.y() << ", " << to.z() << ")";
        ASSERT_EQ(served.m_hitFraction, walked.m_hitFraction);
        hits += walked.bits.empty() ? 0 : 1;
        ++rays;
    }

    std::vector<float> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    MeshRayCache cache;
    int rays = 0;
    int hits = 0;
};

} // namespace

TEST_P(MeshRays, ReportTheHitsOfBulletsWalk)
{
    const btVector3 s = GetParam().scaling;
    // Four wheels riding across the mesh, a short ray down from each every step, hitting near
    // its end, and a visual ray from each a little after.
    for (int step = 0; step < 400; ++step) {
        for (int wheel = 0; wheel < 4; ++wheel) {
            const float along = -11.0f + 0.06f * static_cast<float>(step);
            const float side = -3.0f + 2.0f * static_cast<float>(wheel);
            const btVector3 origin(side * s.x(), (0.45f + 0.4f * (along > 0.0f ? 1.0f : 0.0f)) * s.y(), along * s.z());
            ExpectSameHits(origin, origin - btVector3(0.05f, 0.62f * s.y(), 0.02f));
            ExpectSameHits(origin + btVector3(0.0f, 0.01f, 0.03f), origin - btVector3(0.0f, 0.66f * s.y(), -0.03f));
        }
    }
    // Rays of every length and direction, some leaving the mesh or starting outside it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f);
    std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
    for (int i = 0; i < 3000; ++i) {
        const btVector3 from(coordinate(random), 0.5f * offset(random), coordinate(random));
        const float reach = i % 3 == 0 ? 1.0f : 0.25f;
        ExpectSameHits(from, from + reach * btVector3(offset(random), offset(random), offset(random)));
    }
    // Along the axes (zero direction components), and a ray of no length.
    for (int i = 0; i < 200; ++i) {
        const btVector3 from(coordinate(random) * s.x(), 0.3f * s.y(), coordinate(random) * s.z());
        ExpectSameHits(from, from - btVector3(0.0f, 1.0f, 0.0f));
        ExpectSameHits(from - btVector3(0.0f, 0.5f, 0.0f), from - btVector3(0.0f, 0.5f, 0.0f) + btVector3(2.5f, 0.0f, 0.0f));
        ExpectSameHits(from, from);
    }
    // The cases met the ground often enough to mean something.
    EXPECT_GT(hits, rays / 4);
}

INSTANTIATE_TEST_SUITE_P(Table, MeshRays,
                         ::testing::Values(MeshCase{"sparse ground, closest hit", 1.0f, btVector3(1, 1, 1), true},
                                           MeshCase{"sparse ground, every hit", 1.0f, btVector3(1, 1, 1), false},
                                           MeshCase{"crowded ground", 0.12f, btVector3(1, 1, 1), true},
                                           MeshCase{"scaled ground", 0.5f, btVector3(2.0f, 0.5f, 1.5f), true}));
