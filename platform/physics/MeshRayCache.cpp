/*
 * Casts short rays against a triangle mesh using small kept lists of nearby triangles, and hands
 * the ray to Bullet's walk where such a list cannot serve. Raycast rounds the ray's bounds to the
 * tree's units and asks Find for a kept box around them; on a miss, Gather fills a new box or
 * takes over the least recently used one. The kept leaves then pass Bullet's tests in tree order
 * before the callback sees them. Rounding, arithmetic and order of tests must stay as Bullet has
 * them, or hits will differ from its own.
 */
#include "platform/physics/MeshRayCache.h"

#include "platform/physics/Constants.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace {

using Rounded = std::array<std::uint16_t, 3>;

// Containment, edges included, not mere overlap: a ray that sticks out of the box could meet a
// triangle that was never gathered for it.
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
    // Gather takes the address of node 0, so an empty tree has to be turned away here.
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0)
        return false;
    const btStridingMeshInterface& mesh = *shape.getMeshInterface();
    for (int part = 0; part < mesh.getNumSubParts(); ++part) {
        const unsigned char* vertices = nullptr;
        const unsigned char* indices = nullptr;
        int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
        PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
        // Called only for the two type values; the data is not read, so the part is unlocked at
        // once.
        mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                              faceCount, indexType, part);
        mesh.unLockReadOnlyVertexBase(part);
        if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER)
            return false;
    }
    return true;
}

} // namespace

void MeshRayCache::Raycast(btBvhTriangleMeshShape& shape, btTriangleRaycastCallback& callback, const btVector3& from,
                           const btVector3& to)
{
    btOptimizedBvh* tree = shape.getOptimizedBvh();
    // Worked out on the first ray and kept from then on, so the shape's layout must not change
    // afterwards.
    if (m_servable < 0)
        m_servable = Servable(shape) ? 1 : 0;
    if (m_servable == 0) {
        shape.performRaycast(&callback, from, to);
        return;
    }
    const btVector3& scaling = shape.getMeshInterface()->getScaling();
    // Kept corners and planes have the scaling multiplied in, so another scaling makes every box
    // stale. m_last may then point past the end of the list, which Find checks for.
    if (m_scaling[0] != scaling.x() || m_scaling[1] != scaling.y() || m_scaling[2] != scaling.z()) {
        m_neighbourhoods.clear();
        m_scaling = {scaling.x(), scaling.y(), scaling.z()};
    }

    // What btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay works out before its loop: the
    // ray's rounded bounds first; its direction only once a leaf's bounds meet them.
    btVector3 rayLow = from;
    btVector3 rayHigh = from;
    rayLow.setMin(to);
    rayHigh.setMax(to);
    rayLow += btVector3(0, 0, 0);  // the walk's box-cast extents, zero for a ray
    rayHigh += btVector3(0, 0, 0);
    Rounded low, high;
    // The last argument picks the rounding direction: 0 takes the low corner down, 1 takes the
    // high corner up, so rounding never cuts a piece off the ray's bounds.
    tree->quantizeWithClamp(low.data(), rayLow, 0);
    tree->quantizeWithClamp(high.data(), rayHigh, 1);

    Neighbourhood* near = Find(low, high);
    if (!near) {
        const btVector3 extent = rayHigh - rayLow;
        // Tested only after a miss, so a longer ray can still be served. A vertical ray of 0.5 m
        // gathers a box about 5.5 m tall, and a later 4 m ray inside it is answered from the list.
        if (extent.x() > PhysicsConstants::kCachedRayMaxExtent || extent.y() > PhysicsConstants::kCachedRayMaxExtent ||
            extent.z() > PhysicsConstants::kCachedRayMaxExtent) {
            shape.performRaycast(&callback, from, to);
            return;
        }
        near = &Gather(shape, rayLow, rayHigh);
    }
    // Stamped before the crowded test, so a crowded box in steady use also keeps its slot and is
    // not gathered again.
    near->lastUse = ++m_uses;
    // A crowded box has an empty list; going on to the loop would report no hit at all.
    if (near->crowded) {
        shape.performRaycast(&callback, from, to);
        return;
    }
    btVector3 direction;
    btScalar lambdaMax = 0.0f;
    unsigned int sign[3] = {0, 0, 0};
    bool directionKnown = false;
    // The walk's tests of a leaf, in its order. (It also takes the zero box-cast extents off the
    // bounds; x - 0 is x for every float.)
    for (const Leaf& leaf : near->leaves) {
        if (!testQuantizedAabbAgainstQuantizedAabb(low.data(), high.data(), leaf.low.data(), leaf.high.data()))
            continue;
        if (!directionKnown) {
            direction = to - from;
            direction.safeNormalize();
            // The ray's length, taken while direction is still a unit vector; the next loop turns
            // it into reciprocals. From (0,1,0) to (0,-1,0) gives length 2, then a y reciprocal of
            // -1 with sign 1, and BT_LARGE_FLOAT with sign 0 for x and z.
            lambdaMax = direction.dot(to - from);
            for (int axis = 0; axis < 3; ++axis)
                direction[axis] =
                    direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
            for (int axis = 0; axis < 3; ++axis)
                sign[axis] = direction[axis] < 0.0;
            directionKnown = true;
        }
        const btVector3 bounds[2] = {btVector3(leaf.bounds[0], leaf.bounds[1], leaf.bounds[2]),
                                     btVector3(leaf.bounds[3], leaf.bounds[4], leaf.bounds[5])};
        btScalar param = 1.0;
        if (!btRayAabb2(from, direction, sign, bounds, param, 0.0f, lambdaMax))
            continue;
        // btTriangleRaycastCallback::processTriangle's first tests, with the same arithmetic: a
        // triangle whose plane the ray does not cross, or crosses no nearer than the hit so far,
        // is one it returns from without a report.
        const btVector3 normal(leaf.plane[0], leaf.plane[1], leaf.plane[2]);
        // Distances of the ray's ends from the plane, both scaled by the normal's length, which
        // cancels in the division below. With distA 3 and distB -1 the projection is 4 and the hit
        // lies at fraction 0.75; an earlier hit at 0.5 would rule it out.
        btScalar distA = normal.dot(callback.m_from);
        distA -= leaf.plane[3];
        btScalar distB = normal.dot(callback.m_to);
        distB -= leaf.plane[3];
        // Zero covers an end lying on the plane and a triangle without area, whose normal is zero.
        // Past this test the signs differ, so projection cannot be zero.
        if (distA * distB >= btScalar(0.0))
            continue;
        if ((callback.m_flags & btTriangleRaycastCallback::kF_FilterBackfaces) != 0 && distA <= btScalar(0.0))
            continue;
        const btScalar projection = distA - distB;
        const btScalar distance = distA / projection;
        // m_hitFraction is read anew for each leaf because processTriangle lowers it when a nearer
        // hit is accepted. The negated form also skips a NaN distance.
        if (!(distance < callback.m_hitFraction))
            continue;
        btVector3 triangle[3] = {btVector3(leaf.corners[0], leaf.corners[1], leaf.corners[2]),
                                 btVector3(leaf.corners[3], leaf.corners[4], leaf.corners[5]),
                                 btVector3(leaf.corners[6], leaf.corners[7], leaf.corners[8])};
        // Whether the crossing point lies within the triangle's edges is decided only in here.
        callback.processTriangle(triangle, leaf.part, leaf.triangle);
    }
}

MeshRayCache::Neighbourhood* MeshRayCache::Find(const Rounded& low, const Rounded& high)
{
    // Successive rays tend to fall in the same box, so it is tried before the scan.
    if (m_last < m_neighbourhoods.size() && Inside(low, high, m_neighbourhoods[m_last].low, m_neighbourhoods[m_last].high))
        return &m_neighbourhoods[m_last];
    for (std::size_t i = 0; i < m_neighbourhoods.size(); ++i) {
        if (Inside(low, high, m_neighbourhoods[i].low, m_neighbourhoods[i].high)) {
            m_last = i;
            return &m_neighbourhoods[i];
        }
    }
    return nullptr;
}

MeshRayCache::Neighbourhood& MeshRayCache::Gather(btBvhTriangleMeshShape& shape, const btVector3& rayLow,
                                                  const btVector3& rayHigh)
{
    Neighbourhood* n = nullptr;
    if (m_neighbourhoods.size() < PhysicsConstants::kCachedRayNeighbourhoods) {
        // Growing the list can move its elements, so no pointer from an earlier Find may be used
        // after this.
        n = &m_neighbourhoods.emplace_back();
    } else {
        // Raycast stamps a box right after it is gathered, so a fresh one is not the next to be
        // replaced.
        n = &*std::min_element(m_neighbourhoods.begin(), m_neighbourhoods.end(),
                               [](const Neighbourhood& a, const Neighbourhood& b) { return a.lastUse < b.lastUse; });
    }
    btOptimizedBvh& tree = *shape.getOptimizedBvh();
    const btVector3 margin(PhysicsConstants::kCachedRayMargin, PhysicsConstants::kCachedRayMargin,
                           PhysicsConstants::kCachedRayMargin);
    // A ray spanning x from 10 to 10.2 gets a box from about 7.5 to 12.7, so later rays may drift
    // up to 2.5 m before a new gather.
    tree.quantizeWithClamp(n->low.data(), rayLow - margin, 0);
    tree.quantizeWithClamp(n->high.data(), rayHigh + margin, 1);
    n->leaves.clear();
    n->crowded = false;
    m_last = static_cast<std::size_t>(n - m_neighbourhoods.data());

    // Every leaf whose rounded bounds meet the box, in the order of the tree's nodes (a stackless
    // walk, as Bullet's: a node that misses the box skips its subtree).
    const btQuantizedBvhNode* nodes = &tree.getQuantizedNodeArray()[0];
    // An inner node's escape index is the size of its subtree, so the root's counts the whole
    // tree. A leaf has none, hence the case of a mesh with a single triangle.
    const int nodeCount = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    const btStridingMeshInterface& mesh = *shape.getMeshInterface();
    const btVector3& scaling = mesh.getScaling();
    for (int i = 0; i < nodeCount;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool meets = testQuantizedAabbAgainstQuantizedAabb(n->low.data(), n->high.data(), node.m_quantizedAabbMin,
                                                                node.m_quantizedAabbMax);
        if (node.isLeafNode()) {
            if (meets) {
                // The 257th triangle gives up the list but leaves the box's bounds in place, so
                // Find still recognises rays inside it and Raycast sends them straight to Bullet.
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
                // Strides are in bytes: with an index stride of 12, triangle 5 starts at byte 60.
                const auto* corner = reinterpret_cast<const unsigned int*>(indices + leaf.triangle * indexStride);
                for (int j = 2; j >= 0; --j) {
                    const auto* v = reinterpret_cast<const float*>(vertices + static_cast<int>(corner[j]) * vertexStride);
                    leaf.corners[static_cast<std::size_t>(3 * j)] = v[0] * scaling.getX();
                    leaf.corners[static_cast<std::size_t>(3 * j + 1)] = v[1] * scaling.getY();
                    leaf.corners[static_cast<std::size_t>(3 * j + 2)] = v[2] * scaling.getZ();
                }
                mesh.unLockReadOnlyVertexBase(leaf.part);
                // Taken from the scaled corners with the operands in processTriangle's order;
                // swapping v10 and v20 would flip the normal and with it the backface filter.
                const btVector3 v0(leaf.corners[0], leaf.corners[1], leaf.corners[2]);
                const btVector3 v10 = btVector3(leaf.corners[3], leaf.corners[4], leaf.corners[5]) - v0;
                const btVector3 v20 = btVector3(leaf.corners[6], leaf.corners[7], leaf.corners[8]) - v0;
                const btVector3 normal = v10.cross(v20);
                leaf.plane = {normal.x(), normal.y(), normal.z(), v0.dot(normal)};
            }
            ++i;
        } else {
            // An inner node's first child follows it directly. On a miss at node 4 with escape
            // index 7, the walk goes on at node 11.
            i += meets ? 1 : node.getEscapeIndex();
        }
    }
    return *n;
}
