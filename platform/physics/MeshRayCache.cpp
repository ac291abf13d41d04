#include "platform/physics/MeshRayCache.h"

#include "platform/physics/Constants.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace {

using Rounded = std::array<std::uint16_t, 3>;

bool Inside(const Rounded& low, const Rounded& high, const Rounded& outerLow, const Rounded& outerHigh)
{
    return low[0] >= outerLow[0] && low[1] >= outerLow[1] && low[2] >= outerLow[2] && high[0] <= outerHigh[0] &&
           high[1] <= outerHigh[1] && high[2] <= outerHigh[2];
}

// Whether the mesh is one Bullet's walk reads as the cache does: a rounded tree, float corners and
// int indices in every part (the engine's meshes are).
bool Servable(btBvhTriangleMeshShape& shape)
{
    btOptimizedBvh* tree = shape.getOptimizedBvh();
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0)
        return false;
    const btStridingMeshInterface& mesh = *shape.getMeshInterface();
    for (int part = 0; part < mesh.getNumSubParts(); ++part) {
        const unsigned char* vertices = nullptr;
        const unsigned char* indices = nullptr;
        int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
        PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
        mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                              faceCount, indexType, part);
        mesh.unLockReadOnlyVertexBase(part);
        if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER)
            return false;
    }
    return true;
}

} // namespace

void MeshRayCache::Raycast(btBvhTriangleMeshShape& shape, btTriangleCallback& callback, const btVector3& from,
                           const btVector3& to)
{
    btOptimizedBvh* tree = shape.getOptimizedBvh();
    if (m_servable < 0)
        m_servable = Servable(shape) ? 1 : 0;
    if (m_servable == 0) {
        shape.performRaycast(&callback, from, to);
        return;
    }
    const btVector3& scaling = shape.getMeshInterface()->getScaling();
    if (m_scaling[0] != scaling.x() || m_scaling[1] != scaling.y() || m_scaling[2] != scaling.z()) {
        m_neighbourhoods.clear();
        m_scaling = {scaling.x(), scaling.y(), scaling.z()};
    }

    // What btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay works out before its loop.
    btVector3 direction = to - from;
    direction.safeNormalize();
    const btScalar lambdaMax = direction.dot(to - from);
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
    const unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
    btVector3 rayLow = from;
    btVector3 rayHigh = from;
    rayLow.setMin(to);
    rayHigh.setMax(to);
    rayLow += btVector3(0, 0, 0);  // the walk's box-cast extents, zero for a ray
    rayHigh += btVector3(0, 0, 0);
    Rounded low, high;
    tree->quantizeWithClamp(low.data(), rayLow, 0);
    tree->quantizeWithClamp(high.data(), rayHigh, 1);

    Neighbourhood* near = Find(low, high);
    if (!near) {
        const btVector3 extent = rayHigh - rayLow;
        if (extent.x() > PhysicsConstants::kCachedRayMaxExtent || extent.y() > PhysicsConstants::kCachedRayMaxExtent ||
            extent.z() > PhysicsConstants::kCachedRayMaxExtent) {
            shape.performRaycast(&callback, from, to);
            return;
        }
        near = &Gather(shape, rayLow, rayHigh);
    }
    near->lastUse = ++m_uses;
    if (near->crowded) {
        shape.performRaycast(&callback, from, to);
        return;
    }
    // The walk's tests of a leaf, in its order. (It also takes the zero box-cast extents off the
    // bounds; x - 0 is x for every float.)
    for (const Leaf& leaf : near->leaves) {
        if (!testQuantizedAabbAgainstQuantizedAabb(low.data(), high.data(), leaf.low.data(), leaf.high.data()))
            continue;
        const btVector3 bounds[2] = {btVector3(leaf.bounds[0], leaf.bounds[1], leaf.bounds[2]),
                                     btVector3(leaf.bounds[3], leaf.bounds[4], leaf.bounds[5])};
        btScalar param = 1.0;
        if (!btRayAabb2(from, direction, sign, bounds, param, 0.0f, lambdaMax))
            continue;
        btVector3 triangle[3] = {btVector3(leaf.corners[0], leaf.corners[1], leaf.corners[2]),
                                 btVector3(leaf.corners[3], leaf.corners[4], leaf.corners[5]),
                                 btVector3(leaf.corners[6], leaf.corners[7], leaf.corners[8])};
        callback.processTriangle(triangle, leaf.part, leaf.triangle);
    }
}

MeshRayCache::Neighbourhood* MeshRayCache::Find(const Rounded& low, const Rounded& high)
{
    for (Neighbourhood& n : m_neighbourhoods)
        if (Inside(low, high, n.low, n.high))
            return &n;
    return nullptr;
}

MeshRayCache::Neighbourhood& MeshRayCache::Gather(btBvhTriangleMeshShape& shape, const btVector3& rayLow,
                                                  const btVector3& rayHigh)
{
    Neighbourhood* n = nullptr;
    if (m_neighbourhoods.size() < PhysicsConstants::kCachedRayNeighbourhoods) {
        n = &m_neighbourhoods.emplace_back();
    } else {
        n = &*std::min_element(m_neighbourhoods.begin(), m_neighbourhoods.end(),
                               [](const Neighbourhood& a, const Neighbourhood& b) { return a.lastUse < b.lastUse; });
    }
    btOptimizedBvh& tree = *shape.getOptimizedBvh();
    const btVector3 margin(PhysicsConstants::kCachedRayMargin, PhysicsConstants::kCachedRayMargin,
                           PhysicsConstants::kCachedRayMargin);
    tree.quantizeWithClamp(n->low.data(), rayLow - margin, 0);
    tree.quantizeWithClamp(n->high.data(), rayHigh + margin, 1);
    n->leaves.clear();
    n->crowded = false;

    // Every leaf whose rounded bounds meet the box, in the order of the tree's nodes (a stackless
    // walk, as Bullet's: a node that misses the box skips its subtree).
    const btQuantizedBvhNode* nodes = &tree.getQuantizedNodeArray()[0];
    const int nodeCount = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    const btStridingMeshInterface& mesh = *shape.getMeshInterface();
    const btVector3& scaling = mesh.getScaling();
    for (int i = 0; i < nodeCount;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool meets = testQuantizedAabbAgainstQuantizedAabb(n->low.data(), n->high.data(), node.m_quantizedAabbMin,
                                                                node.m_quantizedAabbMax);
        if (node.isLeafNode()) {
            if (meets) {
                if (n->leaves.size() >= PhysicsConstants::kCachedRayMaxTriangles) {
                    n->leaves.clear();
                    n->crowded = true;
                    return *n;
                }
                Leaf& leaf = n->leaves.emplace_back();
                std::copy(node.m_quantizedAabbMin, node.m_quantizedAabbMin + 3, leaf.low.begin());
                std::copy(node.m_quantizedAabbMax, node.m_quantizedAabbMax + 3, leaf.high.begin());
                const btVector3 lowBound = tree.unQuantize(node.m_quantizedAabbMin);
                const btVector3 highBound = tree.unQuantize(node.m_quantizedAabbMax);
                leaf.bounds = {lowBound.x(), lowBound.y(), lowBound.z(), highBound.x(), highBound.y(), highBound.z()};
                leaf.part = node.getPartId();
                leaf.triangle = node.getTriangleIndex();
                // The corners as btBvhTriangleMeshShape's ray walk reads them.
                const unsigned char* vertices = nullptr;
                const unsigned char* indices = nullptr;
                int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
                PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
                mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                                      indexStride, faceCount, indexType, leaf.part);
                const auto* corner = reinterpret_cast<const unsigned int*>(indices + leaf.triangle * indexStride);
                for (int j = 2; j >= 0; --j) {
                    const auto* v = reinterpret_cast<const float*>(vertices + static_cast<int>(corner[j]) * vertexStride);
                    leaf.corners[static_cast<std::size_t>(3 * j)] = v[0] * scaling.getX();
                    leaf.corners[static_cast<std::size_t>(3 * j + 1)] = v[1] * scaling.getY();
                    leaf.corners[static_cast<std::size_t>(3 * j + 2)] = v[2] * scaling.getZ();
                }
                mesh.unLockReadOnlyVertexBase(leaf.part);
            }
            ++i;
        } else {
            i += meets ? 1 : node.getEscapeIndex();
        }
    }
    return *n;
}
