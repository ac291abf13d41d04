#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshRayCache.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using BM = BulletMath;

// What one of our Bullet objects stands for; the object's user pointer points at it.
struct ObjectInfo {
    Rigidbody* body = nullptr;      // the body it belongs to (a body's compound, or a trigger on it)
    Collider* collider = nullptr;   // the collider of a collider's own object
    bool dynamic = false;           // a non-kinematic body
    bool trigger = false;
    std::vector<Collider*>* children = nullptr;  // a body's colliders by compound child index
    MeshRayCache* rays = nullptr;   // of a static triangle mesh
};

// The user pointer must be set before the object joins the world, because Bullet already runs the
// pair filter while adding it; without the info the filter refuses the pair.
const ObjectInfo* InfoOf(const btCollisionObject* object)
{
    return object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

// The collider of a Bullet object; for a body, its compound child `childIndex`.
Collider* ColliderAt(const ObjectInfo& info, int childIndex)
{
    // A collider's own object stands for one collider, so the index is not needed; for a triangle
    // mesh it is a triangle number, not a child.
    if (info.collider)
        return info.collider;
    if (!info.children || info.children->empty())
        return nullptr;
    // An index out of range falls back to the first child. A ray hit without shape info arrives
    // here as -1.
    if (childIndex < 0 || childIndex >= static_cast<int>(info.children->size()))
        childIndex = 0;
    return (*info.children)[static_cast<std::size_t>(childIndex)];
}

// Compares exactly, without tolerance. That works because the remembered pose was read back from
// the same source it is compared with. The quaternions q and -q count as different, although they
// are the same rotation.
bool SamePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2)
{
    return p.x == p2.x && p.y == p2.y && p.z == p2.z && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

bool SameVector(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Which pairs Bullet looks at: nothing static against static, nothing within one body, triggers
// against anything with a body, solid pairs only when one side is dynamic.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const ObjectInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ObjectInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        // Two objects without a body are both static, so they make no pair, not even when one of
        // them is a trigger.
        if (!a || !b || (!a->body && !b->body))
            return false;
        // Keeps a trigger on a body from reporting the body's own compound or another trigger of
        // the same body.
        if (a->body && a->body == b->body)
            return false;
        // Comes before the dynamic test, so a trigger also meets kinematic bodies, and a trigger
        // on a kinematic body meets static colliders.
        if (a->trigger || b->trigger)
            return true;
        // A kinematic body against a static wall, or against another kinematic body, ends here
        // with false.
        return a->dynamic || b->dynamic;
    }
};

// Closest hit that skips triggers, masked layers and one body.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}

    // Replaces Bullet's group and mask test, and sorts out whole objects before their shapes are
    // tested. The layer has to wait for addSingleResult, since the colliders in one compound may
    // lie on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!info || (ignore && info->body == ignore))
            return false;
        return hitTriggers || !info->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const ObjectInfo* info = InfoOf(result.m_collisionObject);
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = info ? ColliderAt(*info, child) : nullptr;
        // Returning the unchanged fraction rejects the hit and lets the ray go on behind it. With
        // the mask ~4 a collider on layer 2 tests bit 4 and is passed over. The & 31 keeps the
        // shift within the int.
        if (!c || (layerMask & (1 << (c->gameObject()->layer & 31))) == 0)
            return m_closestHitFraction;
        // Bullet hands over hits no farther than the closest so far, so the collider stored last
        // belongs to the nearest accepted hit.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    // The ray passes through this body's compound and its triggers; null ignores nothing.
    const Rigidbody* ignore = nullptr;
    bool hitTriggers = false;
    int layerMask = Physics::AllLayers;
    Collider* collider = nullptr;
};

// Bullet's ray test of a world (btCollisionWorld::rayTest with its btSingleRayCallback), step for
// step and with the same arithmetic, except that a triangle mesh with a MeshRayCache is walked
// through it: the same objects in the same order, the same hits.
struct WorldRay final : btBroadphaseRayCallback {
    WorldRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : m_from(from), m_to(to), m_result(result)
    {
        m_fromTrans.setIdentity();
        m_fromTrans.setOrigin(m_from);
        m_toTrans.setIdentity();
        m_toTrans.setOrigin(m_to);
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis)
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
        for (int axis = 0; axis < 3; ++axis)
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0;
        m_lambda_max = direction.dot(m_to - m_from);
    }

    // Whether a box that holds another meets the ray whenever that one does, in the broadphase's
    // float test: true unless a NaN can come up in it.
    bool Monotone() const
    {
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite(m_rayDirectionInverse[axis]) || !std::isfinite(m_from[axis]))
                return false;
        return true;
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        if (Done())
            return false;
        if (Wanted(proxy))
            Cast(proxy);
        return true;
    }

    // process's first tests, neither of which changes anything: whether a hit at the ray's start
    // has ended the search, and whether the result takes the proxy's object at all.
    bool Done() const { return m_result.m_closestHitFraction == btScalar(0.f); }
    bool Wanted(const btBroadphaseProxy* proxy) const
    {
        return m_result.needsCollision(static_cast<btCollisionObject*>(proxy->m_clientObject)->getBroadphaseHandle());
    }

    // The ray against the proxy's object.
    void Cast(const btBroadphaseProxy* proxy)
    {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btCollisionShape* shape = object->getCollisionShape();
        const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
        if (!info || !info->rays || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(m_fromTrans, m_toTrans, object, shape, object->getWorldTransform(), m_result);
            return;
        }
        // btCollisionWorld::rayTestSingleInternal's way with a btBvhTriangleMeshShape.
        const btTransform& toWorld = object->getWorldTransform();
        const btTransform toLocal = toWorld.inverse();
        const btVector3 fromLocal = toLocal * m_fromTrans.getOrigin();
        const btVector3 toLocalEnd = toLocal * m_toTrans.getOrigin();
        MeshHits hits(fromLocal, toLocalEnd, m_result, object, toWorld);
        hits.m_hitFraction = m_result.m_closestHitFraction;
        info->rays->Raycast(*static_cast<btBvhTriangleMeshShape*>(shape), hits, fromLocal, toLocalEnd);
    }

private:
    // A triangle's hit handed on as the world's ray test hands it on.
    struct MeshHits final : btTriangleRaycastCallback {
        MeshHits(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                 const btCollisionObject* object, const btTransform& toWorld)
            : btTriangleRaycastCallback(from, to, result.m_flags), m_result(result), m_object(object), m_toWorld(toWorld)
        {
        }

        btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override
        {
            btCollisionWorld::LocalShapeInfo shapeInfo;
            shapeInfo.m_shapePart = partId;
            shapeInfo.m_triangleIndex = triangleIndex;
            const btVector3 hitNormalWorld = m_toWorld.getBasis() * hitNormalLocal;
            btCollisionWorld::LocalRayResult rayResult(m_object, &shapeInfo, hitNormalWorld, hitFraction);
            return m_result.addSingleResult(rayResult, true);
        }

        btCollisionWorld::RayResultCallback& m_result;
        const btCollisionObject* m_object;
        btTransform m_toWorld;
    };

    btVector3 m_from;
    btVector3 m_to;
    btTransform m_fromTrans;
    btTransform m_toTrans;
    btCollisionWorld::RayResultCallback& m_result;
};

// Two colliders in contact, the one with the lower instance id first.
struct ContactPair {
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    // Handles, because a hook may destroy a collider while the pair still waits to be reported.
    Handle<Collider> a;
    Handle<Collider> b;
    bool trigger = false;

    // Order and equality use the two ids alone, so the sorted lists of two steps can be compared
    // without touching the colliders.
    bool operator<(const ContactPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool operator==(const ContactPair& o) const { return idA == o.idA && idB == o.idB; }
};

// Puts the lower id first: colliders 9 and 4 are stored as 4, 9 in whichever order Bullet names
// them. Otherwise a swap of sides between steps would look like one contact ended and another
// begun.
ContactPair MakePair(Collider* x, Collider* y, bool trigger)
{
    if (y->GetInstanceID() < x->GetInstanceID())
        std::swap(x, y);
    return {x->GetInstanceID(), y->GetInstanceID(), x, y, trigger};
}

// Contacts on the inside edges of a triangle mesh take the normal of the surface instead of the
// edge's, so bodies rest and slide on a mesh as on one surface.
bool AdjustInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* object0, int part0, int index0,
                         const btCollisionObjectWrapper* object1, int part1, int index1)
{
    // During the callback the wrapper shows the single triangle, not the whole mesh. The mesh may
    // stand on either side, and Bullet's helper wants the triangle's side first, so the second
    // branch swaps the arguments.
    if (object1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, object1, object0, part1, index1);
    else if (object0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, object0, object1, part0, index0);
    return false;
}

// The flag belongs to the caller and decides how far "once" reaches; the mesh message uses a flag
// of the world, so it appears once per world and names the first collider met.
void LogOnce(bool& logged, const std::string& message)
{
    if (!logged)
        Debug::LogError(message);
    logged = true;
}

} // namespace

// ---- the Bullet side -----------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // A rigid body's Bullet object and the compound of its colliders.
    struct Body {
        // The Bullet object's user pointer points at this member, so a record must keep its
        // address while its body exists.
        ObjectInfo info;
        Rigidbody* component = nullptr;
        struct Child {
            Vector3 position;   // in the body's frame, metres
            Quaternion rotation;
            float volume = 0.0f;
            // The shares of a body's children add up to 1: volumes of 3 and 1 give 0.75 and 0.25.
            float massShare = 0.0f;  // of the body's mass
            btMatrix3x3 inertiaAt1kg = btMatrix3x3::getIdentity();  // about its own centre, body axes, for 1 kg of body mass
            Vector3 localPosition;  // the collider's Transform values, to notice a moved child
            Quaternion localRotation;
            Vector3 localScale;
        };
        std::vector<Collider*> colliders;  // by compound child index
        // Runs parallel to colliders, shapes and the compound's children: the same index means the
        // same collider in each of them.
        std::vector<Child> children;
        // Owns the child shapes, to which the compound holds bare pointers. Members are destroyed
        // in reverse order, so the rigid body goes first, then the compound, then these.
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::unique_ptr<btCompoundShape> compound;
        // Stands in for the compound while the body has no solid collider.
        std::unique_ptr<btEmptyShape> empty;
        std::unique_ptr<btRigidBody> rigid;
        // True from the start, so the first BuildPending after registration makes the Bullet body.
        bool dirty = true;
        bool inWorld = false;
    };

    // The own Bullet object of a static collider or a trigger.
    struct Proxy {
        ObjectInfo info;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleInfoMap> edges;  // of a triangle mesh
        std::unique_ptr<MeshRayCache> rays;        // of a triangle mesh
        std::unique_ptr<btCollisionObject> object;
        // The pose and scale last given to Bullet; TakeOverMovedTransforms compares them with the
        // Transform to find colliders that moved.
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    // Bullet's world and its parts. They carry the history of every step they ran (the
    // broadphase tree's shape and its stage and update counters, proxy ids, pair and contact
    // pools), and that history decides the order contacts are solved in. A world that has been
    // emptied (a scene unloaded) is replaced by a fresh one before anything is added again, so a
    // scene steps the same from its first step whatever ran before it; a replay relies on it.
    struct Bullet {
        // A race keeps a few dozen contacts at once; the default pools hold thousands (about
        // 4 MiB) and a full pool takes more from the heap, so smaller ones lose nothing.
        static btDefaultCollisionConstructionInfo PoolSizes()
        {
            btDefaultCollisionConstructionInfo info;
            info.m_defaultMaxPersistentManifoldPoolSize = 256;
            info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
            return info;
        }

        Bullet(btOverlapFilterCallback& filter, Vector3 gravity)
            : configuration(PoolSizes()), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
        {
            world.getPairCache()->setOverlapFilterCallback(&filter);
            // Full contact manifolds in one step for resting boxes on triangles.
            configuration.setConvexConvexMultipointIterations(3, 3);
            world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
            world.setGravity(BulletMath::ToBullet(gravity));
        }

        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher;
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world;
        bool stepped = false;
    };

    explicit Impl(Vector3 gravity) : bullet(std::make_unique<Bullet>(filter, gravity))
    {
        gContactAddedCallback = &AdjustInternalEdges;
    }

    btDiscreteDynamicsWorld& world() { return bullet->world; }
    btCollisionDispatcher& dispatcher() { return bullet->dispatcher; }

    // Called before something is added: an emptied world that has stepped starts again fresh.
    void RenewIfEmptied(Vector3 gravity)
    {
        if (bullet->stepped && bodies.empty() && colliders.empty())
            bullet = std::make_unique<Bullet>(filter, gravity);
    }

    PairFilter filter;
    std::unique_ptr<Bullet> bullet;

    // registration order, which is the order of every pass
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    // Records sit on the heap behind unique_ptr, so pointers to their info and collider list stay
    // valid when the map grows.
    std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> bodyRecords;
    std::unordered_map<const Collider*, std::unique_ptr<Proxy>> proxies;
    // BuildPending works these off in order: colliders that need an owner, bodies to rebuild,
    // colliders that need an object of their own. An earlier stage raises the flags of the later
    // ones.
    bool resolvePending = false;
    bool bodiesPending = false;
    bool proxiesPending = false;

    // The contacts found by the last step, against which ReportContacts compares the new ones.
    std::vector<ContactPair> pairs;  // sorted
    // Swapped with pairs after a step, so both lists keep their memory.
    std::vector<ContactPair> scratch;

    // wheels grouped by body for one step
    std::vector<std::pair<Rigidbody*, std::vector<WheelCollider*>>> wheelGroups;
    std::vector<float> wheelWeights;
    std::vector<WheelCollider::Step> wheelSteps;

    bool loggedMeshOnBody = false;

    // The broadphase's leaves in the order its ray test meets them, kept while its trees stay as
    // they are. Whatever adds, removes or moves a Bullet object, or steps the world, counts a
    // change of the trees in treeGeneration.
    std::uint64_t treeGeneration = 0;
    std::uint64_t rayOrderGeneration = 0;
    const btBroadphaseInterface* rayOrderOf = nullptr;
    std::vector<const btDbvtNode*> rayOrder;
    std::vector<const btDbvtNode*> rayOrderStack;

    const std::vector<const btDbvtNode*>& RayOrder()
    {
        const btDbvtBroadphase& broadphase = bullet->broadphase;
        if (rayOrderOf == &broadphase && rayOrderGeneration == treeGeneration)
            return rayOrder;
        rayOrder.clear();
        // btDbvt::rayTestInternal's walk, first the moving set, then the fixed one: a node's
        // second child and all below it before its first.
        for (const btDbvt& tree : broadphase.m_sets) {
            if (!tree.m_root)
                continue;
            rayOrderStack.assign(1, tree.m_root);
            while (!rayOrderStack.empty()) {
                const btDbvtNode* node = rayOrderStack.back();
                rayOrderStack.pop_back();
                if (node->isinternal()) {
                    rayOrderStack.push_back(node->childs[0]);
                    rayOrderStack.push_back(node->childs[1]);
                } else {
                    rayOrder.push_back(node);
                }
            }
        }
        rayOrderOf = &broadphase;
        rayOrderGeneration = treeGeneration;
        return rayOrder;
    }

    // Sets the body's own flag and the world's: the first says which body to rebuild, the second
    // lets BuildPending skip the search when there is none.
    void MarkDirty(Body& b)
    {
        b.dirty = true;
        bodiesPending = true;
    }
    // Null and bodies without a record are ignored, so callers can pass a collider's attached body
    // unchecked.
    void MarkDirty(const Rigidbody* rb)
    {
        if (Body* b = rb ? BodyOf(*rb) : nullptr)
            MarkDirty(*b);
    }

    // Diagonal of the inertia tensor about `com`, the body's mass spread as the children say.
    static Vector3 InertiaAbout(const Body& b, Vector3 com, float mass)
    {
        // Without shapes there is nothing to derive a tensor from; 1 kg·m² about each axis is used
        // whatever the mass.
        if (b.children.empty())
            return Vector3::one();
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (const Body::Child& ch : b.children) {
            // The child's part of the mass: 1200 kg with a share of 0.25 gives 300 kg.
            const float m = mass * ch.massShare;
            // Scaled by the whole mass, not by m: inertiaAt1kg was computed with the child's share
            // and already contains it.
            sum += ch.inertiaAt1kg.scaled(btVector3(mass, mass, mass));
            // The parallel axis theorem moves the child's inertia to com. With 300 kg at d = (0,
            // 0, 2) the term adds 300 × 4 = 1200 about x and y and 0 about z.
            const btVector3 d = BulletMath::ToBullet(ch.position - com);
            const float dd = d.dot(d);
            sum += btMatrix3x3(m * (dd - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(), -m * d.y() * d.x(),
                               m * (dd - d.y() * d.y()), -m * d.y() * d.z(), -m * d.z() * d.x(), -m * d.z() * d.y(),
                               m * (dd - d.z() * d.z()));
        }
        // Keeps the diagonal and drops the products of inertia. The floor stops a flat or tiny
        // shape from giving an axis zero inertia, which could not be inverted.
        return Vector3::Max(Vector3{sum[0][0], sum[1][1], sum[2][2]}, PhysicsConstants::kMinInertiaTensor);
    }

    Body* BodyOf(const Rigidbody& rb)
    {
        const auto it = bodyRecords.find(&rb);
        return it == bodyRecords.end() ? nullptr : it->second.get();
    }

    void RemoveFromWorld(Body& b)
    {
        if (b.inWorld)
            world().removeRigidBody(b.rigid.get());
        b.inWorld = false;
        ++treeGeneration;
    }

    void DropProxy(Collider& c)
    {
        const auto it = proxies.find(&c);
        if (it == proxies.end())
            return;
        world().removeCollisionObject(it->second->object.get());
        ++treeGeneration;
        proxies.erase(it);
        c.m_object = nullptr;
    }

    // The nearest registered body at or above the collider.
    Rigidbody* OwnerOf(const Collider& c, const PhysicsWorld& owner) const
    {
        // Starts at the collider's own object and climbs. A body not registered with this world is
        // passed over, so the collider goes to the next registered body above it.
        for (Transform* t = c.transform(); t; t = t->parent())
            for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
                if (rb->m_world == &owner)
                    return rb;
        return nullptr;
    }
};

// ---- construction --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>(m_gravity)) {}

PhysicsWorld::~PhysicsWorld()
{
    Impl& im = *m_impl;
    for (Rigidbody* rb : im.bodies) {
        rb->m_world = nullptr;
        rb->m_body = nullptr;
    }
    for (Collider* c : im.colliders) {
        c->m_world = nullptr;
        c->m_object = nullptr;
        c->m_attachedRigidbody = nullptr;
    }
    for (WheelCollider* w : im.wheels)
        w->m_world = nullptr;
    for (auto& [rb, body] : im.bodyRecords)
        im.RemoveFromWorld(*body);
    for (auto& [c, proxy] : im.proxies)
        im.world().removeCollisionObject(proxy->object.get());
    im.bodyRecords.clear();
    im.proxies.clear();
}

PhysicsWorld* PhysicsWorld::Current()
{
    // Null when no engine is current, for instance during start or shutdown, so callers have to
    // test the result.
    return Engine::HasCurrent() ? Engine::Current().GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 metresPerSecondSquared)
{
    m_gravity = metresPerSecondSquared;
    m_impl->world().setGravity(BM::ToBullet(m_gravity));
    for (Rigidbody* rb : m_impl->bodies)
        rb->ApplyFlags();
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& body)
{
    Impl& im = *m_impl;
    if (body.m_world == this)
        return;
    im.RenewIfEmptied(m_gravity);
    body.m_world = this;
    im.bodies.push_back(&body);
    auto record = std::make_unique<Impl::Body>();
    record->component = &body;
    record->info.body = &body;
    record->info.children = &record->colliders;
    im.bodyRecords[&body] = std::move(record);
    // Colliders below it may have belonged to a body further up, or been static.
    for (Collider* c : im.colliders)
        if (c->transform()->IsChildOf(*body.transform()))
            c->m_needsResolve = true;
    im.resolvePending = true;
    im.bodiesPending = true;
}

void PhysicsWorld::Unregister(Rigidbody& body)
{
    Impl& im = *m_impl;
    if (body.m_world != this)
        return;
    if (Impl::Body* record = im.BodyOf(body)) {
        // Saves the velocities while the Bullet body still exists. When the component is
        // registered again, BuildPending starts the new Bullet body with them.
        if (body.m_body) {
            body.m_pendingVelocity = body.velocity();
            body.m_pendingAngularVelocity = body.angularVelocity();
        }
        im.RemoveFromWorld(*record);
        im.bodyRecords.erase(&body);
    }
    body.m_body = nullptr;
    body.m_world = nullptr;
    std::erase(im.bodies, &body);
    for (Collider* c : im.colliders)
        if (c->m_attachedRigidbody == &body) {
            // The collider loses its owner now, and the next BuildPending gives it to a body
            // further up or makes it static.
            c->m_attachedRigidbody = nullptr;
            c->m_needsResolve = true;
            // A trigger's own object still names the leaving body in its info, so it is dropped at
            // once and built anew.
            im.DropProxy(*c);
            im.resolvePending = true;
        }
}

void PhysicsWorld::Register(Collider& collider)
{
    Impl& im = *m_impl;
    if (collider.m_world == this)
        return;
    im.RenewIfEmptied(m_gravity);
    collider.m_world = this;
    collider.m_needsResolve = true;
    im.colliders.push_back(&collider);
    im.resolvePending = true;
}

void PhysicsWorld::Unregister(Collider& collider)
{
    Impl& im = *m_impl;
    if (collider.m_world != this)
        return;
    im.DropProxy(collider);
    // Needs the attached body, so it comes before the pointer is cleared. The body's record still
    // lists this collider until the rebuild; BuildPending must therefore run before anything reads
    // that list, as the step, SyncTransforms and Raycast make sure.
    im.MarkDirty(collider.m_attachedRigidbody);
    collider.m_attachedRigidbody = nullptr;
    collider.m_world = nullptr;
    std::erase(im.colliders, &collider);
    // A contact that loses a collider ends without a callback.
    std::erase_if(im.pairs, [&](const ContactPair& p) { return p.a.Get() == &collider || p.b.Get() == &collider; });
}

void PhysicsWorld::Register(WheelCollider& wheel)
{
    // A wheel gets no Bullet object here; the list just tells UpdateWheels which wheels to run.
    if (wheel.m_world == this)
        return;
    wheel.m_world = this;
    m_impl->wheels.push_back(&wheel);
}

void PhysicsWorld::Unregister(WheelCollider& wheel)
{
    if (wheel.m_world != this)
        return;
    wheel.m_world = nullptr;
    std::erase(m_impl->wheels, &wheel);
}

void PhysicsWorld::OnShapeChanged(Collider& collider)
{
    Impl& im = *m_impl;
    // Drops the own object immediately instead of at the next build: MeshCollider::SetMesh
    // replaces the arrays its shape points into right after this notice.
    im.DropProxy(collider);
    im.MarkDirty(collider.m_attachedRigidbody);
    // Resolving again covers both cases: the collider may go into a body's compound or get an
    // object of its own.
    collider.m_needsResolve = true;
    im.resolvePending = true;
}

void PhysicsWorld::OnBodyChanged(Rigidbody& body)
{
    m_impl->MarkDirty(&body);
}

void PhysicsWorld::OnCenterOfMassChanged(Rigidbody& body, Vector3 localCenterOfMass)
{
    Impl::Body* record = m_impl->BodyOf(body);
    // Without a built body, or with a rebuild due, storing the value is enough, because
    // BuildPending places shapes and pose by it.
    if (!record || !record->rigid || record->dirty) {
        body.m_centerOfMass = localCenterOfMass;
        return;
    }
    // Keep the object's pose: the Bullet frame (at the centre of mass) moves instead.
    const Vector3 pos = body.position();
    const Quaternion rot = body.rotation();
    body.m_centerOfMass = localCenterOfMass;
    if (record->compound) {
        // Children are stored relative to the centre of mass. If it moves from (0, 0, 0) to (0,
        // -0.5, 0), a child at the body's origin goes to (0, 0.5, 0) in the compound. The false
        // puts off the bounds, which are recomputed once after the loop.
        for (std::size_t i = 0; i < record->children.size(); ++i) {
            const Impl::Body::Child& ch = record->children[i];
            record->compound->updateChildTransform(static_cast<int>(i),
                                                   BM::ToBullet(ch.position - localCenterOfMass, ch.rotation), false);
        }
        record->compound->recalculateLocalAabb();
    }
    body.SetBodyPose(pos, rot, true);
    // A tensor set by the game is left as it is.
    if (!body.m_inertiaTensorSet) {
        // The automatic tensor is about the centre of mass.
        body.m_inertiaTensor = Impl::InertiaAbout(*record, localCenterOfMass, body.m_mass);
        body.ApplyMassProperties();
    }
}

void PhysicsWorld::OnTeleported(Rigidbody& body)
{
    Impl& im = *m_impl;
    btRigidBody* rigid = body.m_body;
    if (!rigid || !rigid->getBroadphaseHandle())
        return;
    im.world().getPairCache()->cleanProxyFromPairs(rigid->getBroadphaseHandle(), &im.dispatcher());
    im.world().updateSingleAabb(rigid);
    ++im.treeGeneration;
}

// ---- building ------------------------------------------------------------------------------

void PhysicsWorld::BuildPending()
{
    Impl& im = *m_impl;
    if (im.resolvePending) {
        im.resolvePending = false;
        for (Collider* c : im.colliders) {
            if (!c->m_needsResolve)
                continue;
            c->m_needsResolve = false;
            Rigidbody* owner = im.OwnerOf(*c, *this);
            im.MarkDirty(c->m_attachedRigidbody);
            im.MarkDirty(owner);
            im.DropProxy(*c);
            c->m_attachedRigidbody = owner;
        }
        im.proxiesPending = true;
    }

    for (Rigidbody* rb : im.bodies) {
        if (!im.bodiesPending)
            break;
        Impl::Body* record = im.BodyOf(*rb);
        if (!record || !record->dirty)
            continue;
        Impl::Body& b = *record;
        b.dirty = false;
        Transform* t = rb->transform();
        // A body already simulated keeps its physics pose unless gameplay moved its Transform.
        const bool moved =
            !rb->m_body || !SamePose(t->position(), t->rotation(), rb->m_writtenPosition, rb->m_writtenRotation);
        const Vector3 bodyPos = moved ? t->position() : rb->position();
        const Quaternion bodyRot = moved ? t->rotation() : rb->rotation();
        const Quaternion toBody = Quaternion::Inverse(bodyRot);
        im.RemoveFromWorld(b);

        b.colliders.clear();
        b.children.clear();
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        for (Collider* c : im.colliders) {
            if (c->m_attachedRigidbody != rb || c->isTrigger())
                continue;
            if (!c->canBeDynamic()) {
                LogOnce(im.loggedMeshOnBody, "A triangle mesh collider on '" + c->name() +
                                                 "' cannot move with a rigid body; it is left out of the body's shape.");
                continue;
            }
            Transform* ct = c->transform();
            const Vector3 scale = ct->lossyScale();
            std::unique_ptr<btCollisionShape> shape = c->CreateShape(scale);
            if (!shape)
                continue;
            Impl::Body::Child ch;
            ch.position = toBody * (ct->TransformPoint(c->center()) - bodyPos);
            ch.rotation = (toBody * ct->rotation()).normalized();
            ch.volume = c->Volume(scale);
            ch.localPosition = ct->localPosition();
            ch.localRotation = ct->localRotation();
            ch.localScale = ct->localScale();
            b.colliders.push_back(c);
            b.children.push_back(ch);
            shapes.push_back(std::move(shape));
        }

        // Centre of mass: the volume-weighted centre of the shapes unless the game set one.
        float totalVolume = 0.0f;
        Vector3 weighted;
        for (const auto& ch : b.children) {
            totalVolume += ch.volume;
            weighted += ch.position * ch.volume;
        }
        if (!rb->m_centerOfMassSet)
            rb->m_centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : Vector3::zero();
        const Vector3 com = rb->m_centerOfMass;

        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btEmptyShape> empty;
        btCollisionShape* bodyShape = nullptr;
        if (b.children.empty()) {
            empty = std::make_unique<btEmptyShape>();
            bodyShape = empty.get();
        } else {
            compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
            for (std::size_t i = 0; i < b.children.size(); ++i)
                compound->addChildShape(BM::ToBullet(b.children[i].position - com, b.children[i].rotation), shapes[i].get());
            bodyShape = compound.get();
        }

        // Inertia about the centre of mass, the mass spread over the shapes by volume; the
        // products of inertia are left out (the body's axes are taken as its principal axes).
        const float count = static_cast<float>(b.children.size());
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            Impl::Body::Child& ch = b.children[i];
            ch.massShare = totalVolume > 0.0f ? ch.volume / totalVolume : 1.0f / count;
            btVector3 local;
            shapes[i]->calculateLocalInertia(ch.massShare, local);
            const btMatrix3x3 r(BM::ToBullet(ch.rotation));
            ch.inertiaAt1kg = r.scaled(local) * r.transpose();
        }
        if (!rb->m_inertiaTensorSet)
            rb->m_inertiaTensor = Impl::InertiaAbout(b, com, rb->m_mass);

        const btTransform pose = BM::ToBullet(bodyPos + bodyRot * com, bodyRot);
        if (!b.rigid) {
            btRigidBody::btRigidBodyConstructionInfo info(rb->m_mass, nullptr, bodyShape, BM::ToBullet(rb->m_inertiaTensor));
            info.m_friction = PhysicsConstants::kSurfaceFriction;
            info.m_restitution = 0.0f;
            info.m_linearDamping = 0.0f;
            info.m_angularDamping = 0.0f;
            info.m_startWorldTransform = pose;
            b.rigid = std::make_unique<btRigidBody>(info);
            b.rigid->setLinearVelocity(BM::ToBullet(rb->m_pendingVelocity));
            b.rigid->setAngularVelocity(BM::ToBullet(rb->m_pendingAngularVelocity));
            b.rigid->setUserPointer(&b.info);
        } else {
            b.rigid->setCollisionShape(bodyShape);
        }
        b.rigid->setWorldTransform(pose);
        b.rigid->setInterpolationWorldTransform(pose);
        // Replace the shapes only now: the old compound pointed at the old ones.
        b.shapes = std::move(shapes);
        b.compound = std::move(compound);
        b.empty = std::move(empty);

        int flags = b.rigid->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (rb->m_isKinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.rigid->setCollisionFlags(flags);
        b.info.dynamic = !rb->m_isKinematic;
        rb->m_body = b.rigid.get();
        rb->ApplyMassProperties();
        im.world().addRigidBody(b.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ++im.treeGeneration;
        b.inWorld = true;
        b.rigid->forceActivationState(DISABLE_DEACTIVATION);
        rb->ApplyFlags();  // after joining: the world sets its own gravity on new bodies
        rb->m_writtenPosition = t->position();
        rb->m_writtenRotation = t->rotation();
        rb->m_previousPosition = bodyPos;
        rb->m_previousRotation = bodyRot;
        im.proxiesPending = true;  // triggers of the body follow it
    }
    im.bodiesPending = false;

    if (!im.proxiesPending)
        return;
    im.proxiesPending = false;
    for (Collider* c : im.colliders) {
        const bool ownObject = c->isTrigger() || !c->m_attachedRigidbody;
        if (!ownObject || c->m_object)
            continue;
        Transform* t = c->transform();
        const Vector3 scale = t->lossyScale();
        auto proxy = std::make_unique<Impl::Proxy>();
        proxy->shape = c->CreateShape(scale);
        if (!proxy->shape)
            continue;
        proxy->info.collider = c;
        proxy->info.body = c->m_attachedRigidbody;
        proxy->info.trigger = c->isTrigger();
        proxy->position = t->TransformPoint(c->center());
        proxy->rotation = t->rotation();
        proxy->scale = scale;
        proxy->object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *proxy->object;
        o.setCollisionShape(proxy->shape.get());
        o.setWorldTransform(BM::ToBullet(proxy->position, proxy->rotation));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        o.setFriction(PhysicsConstants::kSurfaceFriction);
        o.setRestitution(0.0f);
        int flags = c->m_attachedRigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger())
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (proxy->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            proxy->edges = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(static_cast<btBvhTriangleMeshShape*>(proxy->shape.get()), proxy->edges.get());
            proxy->rays = std::make_unique<MeshRayCache>();
            proxy->info.rays = proxy->rays.get();
            flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        }
        o.setCollisionFlags(flags);
        o.setUserPointer(&proxy->info);
        im.world().addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ++im.treeGeneration;
        if (c->isTrigger() || c->m_attachedRigidbody)
            o.forceActivationState(DISABLE_DEACTIVATION);
        c->m_object = &o;
        im.proxies[c] = std::move(proxy);
    }
}

void PhysicsWorld::TakeOverMovedTransforms()
{
    Impl& im = *m_impl;
    for (Rigidbody* rb : im.bodies) {
        Impl::Body* record = im.BodyOf(*rb);
        if (!rb->m_body || !record)
            continue;
        Impl::Body& b = *record;
        // A collider below the body that gameplay moved: rebuild the compound.
        for (std::size_t i = 0; i < b.colliders.size(); ++i) {
            const Transform* ct = b.colliders[i]->transform();
            if (ct == rb->transform())
                continue;
            const auto& ch = b.children[i];
            if (!SamePose(ct->localPosition(), ct->localRotation(), ch.localPosition, ch.localRotation) ||
                !SameVector(ct->localScale(), ch.localScale))
                im.MarkDirty(b);
        }
        Transform* t = rb->transform();
        const Vector3 pos = t->position();
        const Quaternion rot = t->rotation();
        if (!SamePose(pos, rot, rb->m_writtenPosition, rb->m_writtenRotation)) {
            rb->SetBodyPose(pos, rot, true);
            OnTeleported(*rb);
            rb->m_writtenPosition = pos;
            rb->m_writtenRotation = rot;
            rb->m_previousPosition = pos;
            rb->m_previousRotation = rot;
        }
        if (rb->m_hasMovePosition || rb->m_hasMoveRotation) {
            // Only the target pose: Bullet derives the kinematic velocity from the move.
            const Vector3 target = rb->m_hasMovePosition ? rb->m_movePosition : rb->position();
            const Quaternion targetRot = rb->m_hasMoveRotation ? rb->m_moveRotation : rb->rotation();
            rb->m_body->setWorldTransform(BM::ToBullet(target + targetRot * rb->m_centerOfMass, targetRot));
            rb->m_hasMovePosition = rb->m_hasMoveRotation = false;
        }
    }
    BuildPending();

    for (Collider* c : im.colliders) {
        if (!c->m_object)
            continue;
        Impl::Proxy& p = *im.proxies.at(c);
        const Transform* t = c->transform();
        const Vector3 scale = t->lossyScale();
        if (!SameVector(scale, p.scale)) {
            OnShapeChanged(*c);
            continue;
        }
        Vector3 pos = t->TransformPoint(c->center());
        Quaternion rot = t->rotation();
        if (const Rigidbody* rb = c->m_attachedRigidbody; rb && rb->m_body) {
            // A trigger on a body follows the body's physics pose, which an interpolated
            // Transform shows a step late.
            const Transform* bt = rb->transform();
            const Quaternion toBody = Quaternion::Inverse(bt->rotation());
            pos = rb->position() + rb->rotation() * (toBody * (pos - bt->position()));
            rot = (rb->rotation() * (toBody * rot)).normalized();
        }
        if (SamePose(pos, rot, p.position, p.rotation))
            continue;
        p.position = pos;
        p.rotation = rot;
        p.object->setWorldTransform(BM::ToBullet(pos, rot));
        im.world().updateSingleAabb(p.object.get());
        ++im.treeGeneration;
    }
    BuildPending();
}

void PhysicsWorld::SyncTransforms()
{
    // Comes first because the next call walks the collider lists of the body records, which may
    // still name unregistered colliders until they are rebuilt.
    BuildPending();
    TakeOverMovedTransforms();
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float seconds)
{
    // A step of zero or less does nothing. The order below matters: wheels and drag work on poses
    // already taken over, and contacts are reported after the write-back, so hooks see Transforms
    // of the new step.
    if (seconds <= 0.0f)
        return;
    BuildPending();
    TakeOverMovedTransforms();
    ApplyDrag(seconds);
    UpdateWheels(seconds);
    Simulate(seconds);
    WriteBackPoses();
    ReportContacts();
    ++m_stepCount;
}

void PhysicsWorld::ApplyDrag(float dt)
{
    // The engine's damping: each step the velocity loses drag × step of itself (all of it at most).
    for (Rigidbody* rb : m_impl->bodies) {
        // A kinematic body goes where its targets say, so drag does not apply.
        if (!rb->m_body || rb->m_isKinematic)
            continue;
        // A drag of 0.5 with a step of 0.02 s leaves 0.99 of the velocity; a drag of 60 would give
        // -0.2, and max turns that into a full stop instead of a reversal.
        const float linear = std::max(0.0f, 1.0f - rb->m_drag * dt);
        const float angular = std::max(0.0f, 1.0f - rb->m_angularDrag * dt);
        if (linear != 1.0f)
            rb->m_body->setLinearVelocity(rb->m_body->getLinearVelocity() * linear);
        if (angular != 1.0f)
            rb->m_body->setAngularVelocity(rb->m_body->getAngularVelocity() * angular);
    }
}

void PhysicsWorld::UpdateWheels(float dt)
{
    Impl& im = *m_impl;
    auto& groups = im.wheelGroups;
    for (auto& g : groups)
        g.second.clear();
    for (WheelCollider* w : im.wheels) {
        Rigidbody* rb = w->attachedRigidbody();
        if (!rb || !rb->m_body || rb->m_isKinematic)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == rb; });
        if (it == groups.end()) {
            it = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.second.empty(); });
            if (it == groups.end()) {
                groups.emplace_back();
                it = groups.end() - 1;
            }
            it->first = rb;
        }
        it->second.push_back(w);
    }
    // Every wheel casts and sets up its step, then all take their spin substeps side by side,
    // then each pushes its body, in the order of the groups and their wheels.
    auto& steps = im.wheelSteps;
    std::size_t count = 0;
    for (const auto& g : groups)
        count += g.second.size();
    steps.resize(count);
    std::size_t next = 0;
    for (auto& [rb, wheels] : groups) {
        if (wheels.empty())
            continue;
        // The body's weight spread over its wheels by the lever rule: each wheel's share grows
        // with its nearness to the centre of mass, seen from above in the body's frame.
        std::vector<float>& weights = im.wheelWeights;
        weights.clear();
        float weightSum = 0.0f;
        const Quaternion toBody = Quaternion::Inverse(rb->rotation());
        const Vector3 bodyPos = rb->position();
        for (const WheelCollider* w : wheels) {
            const Vector3 local = toBody * (w->transform()->TransformPoint(w->center) - bodyPos);
            const float dx = local.x - rb->m_centerOfMass.x;
            const float dz = local.z - rb->m_centerOfMass.z;
            // A wheel right under the centre of mass is taken as 1 cm away.
            weights.push_back(1.0f / std::max(Mathf::Sqrt(dx * dx + dz * dz), 0.01f));
            weightSum += weights.back();
        }
        for (std::size_t i = 0; i < wheels.size(); ++i)
            wheels[i]->BeginStep(*this, *rb, rb->m_mass * weights[i] / weightSum, dt, steps[next++]);
    }
    for (int substep = 0; substep < WheelCollider::kSpinSubsteps; ++substep) {
        next = 0;
        for (const auto& g : groups)
            for (WheelCollider* w : g.second) {
                if (w->m_grounded)
                    w->Substep(steps[next]);
                ++next;
            }
    }
    next = 0;
    for (auto& [rb, wheels] : groups)
        for (WheelCollider* w : wheels)
            w->EndStep(*rb, steps[next++]);
    for (auto& g : groups)
        if (g.second.empty())
            g.first = nullptr;
}

void PhysicsWorld::Simulate(float dt)
{
    for (Rigidbody* rb : m_impl->bodies) {
        if (!rb->m_body)
            continue;
        rb->m_previousPosition = rb->position();
        rb->m_previousRotation = rb->rotation();
    }
    // One Bullet step of exactly the engine's fixed step: no substeps, no motion-state lag.
    m_impl->world().stepSimulation(dt, 0, dt);
    ++m_impl->treeGeneration;
    m_impl->bullet->stepped = true;
}

void PhysicsWorld::WriteBackPoses()
{
    for (Rigidbody* rb : m_impl->bodies) {
        if (!rb->m_body)
            continue;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(rb->position(), rb->rotation());
        // Read back from the Transform instead of copied from the body, because its conversions
        // may round and the later comparison is exact.
        rb->m_writtenPosition = t->position();
        rb->m_writtenRotation = t->rotation();
    }
}

void PhysicsWorld::AfterRoutines()
{
    if (!Engine::HasCurrent())
        return;
    const TimeState& time = Engine::Current().time();
    // Guards the division below.
    if (time.fixedDeltaTime <= 0.0f)
        return;
    // The share of a fixed step passed since the last one: time 1.03, fixed time 1.02 and a step
    // of 0.02 give 0.5, halfway between the previous and the current pose.
    const float alpha = Mathf::Clamp01(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime));
    for (Rigidbody* rb : m_impl->bodies) {
        // Other bodies keep the pose that WriteBackPoses gave them.
        if (!rb->m_body || rb->m_isKinematic || rb->m_interpolation != Rigidbody::Interpolation::Interpolate)
            continue;
        Transform* t = rb->transform();
        // Gameplay moved it since the step: the move wins, the next step takes it over.
        if (!SamePose(t->position(), t->rotation(), rb->m_writtenPosition, rb->m_writtenRotation))
            continue;
        // The blend changes the Transform alone; the Bullet body stays at its current pose, so
        // what is shown trails the simulation by up to one step.
        t->SetPositionAndRotation(Vector3::Lerp(rb->m_previousPosition, rb->position(), alpha),
                                  Quaternion::Slerp(rb->m_previousRotation, rb->rotation(), alpha));
        // Notes the blended pose as written here, or the next step would take it for a move by
        // gameplay and set the body back.
        rb->m_writtenPosition = t->position();
        rb->m_writtenRotation = t->rotation();
    }
}

// ---- contacts ------------------------------------------------------------------------------

namespace {

using Hook = void (Component::*)(Collider&);

// Calls the hook on every live behaviour of the collider's object and of its body's object.
void Send(Collider& self, const Handle<Collider>& other, Hook hook)
{
    // The second entry stays null when the body sits on the collider's own object, so its
    // behaviours are not called twice.
    GameObject* objects[2] = {self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject())
        objects[1] = rb->gameObject();
    for (GameObject* go : objects) {
        if (!go)
            continue;
        // The targets are gathered as handles first, because a hook may add or remove components
        // while the calls run.
        std::vector<Handle<Component>> targets;
        for (const auto& c : go->components())
            if (c->isBehaviour())
                targets.emplace_back(c.get());
        for (const Handle<Component>& h : targets) {
            Component* c = h.Get();
            // Fetched anew before each call: if a hook destroyed the other collider, the remaining
            // hooks are not called at all.
            Collider* o = other.Get();
            if (!o)
                return;
            // Skips behaviours that an earlier hook destroyed or disabled.
            if (c && c->isActiveAndEnabled())
                (c->*hook)(*o);
        }
    }
}

void Dispatch(const ContactPair& pair, bool began)
{
    if (!began && !pair.trigger)
        return;  // solid contacts report only their beginning
    const Hook hook = pair.trigger ? (began ? &Component::OnTriggerEnter : &Component::OnTriggerExit)
                                   : &Component::OnCollisionEnter;
    const auto live = [](const Handle<Collider>& h) {
        const Collider* c = h.Get();
        return c && c->isActiveAndEnabled();
    };
    // If either collider is gone or disabled by now, neither side hears of the contact.
    if (!live(pair.a) || !live(pair.b))
        return;
    Send(*pair.a.Get(), pair.b, hook);
    // Checked again because a hook of the first side may have destroyed or disabled one of the
    // two.
    if (live(pair.a) && live(pair.b))
        Send(*pair.b.Get(), pair.a, hook);
}

} // namespace

void PhysicsWorld::ReportContacts()
{
    Impl& im = *m_impl;
    std::vector<ContactPair>& now = im.scratch;
    now.clear();
    const int manifolds = im.dispatcher().getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = im.dispatcher().getManifoldByIndexInternal(i);
        const ObjectInfo* i0 = InfoOf(m->getBody0());
        const ObjectInfo* i1 = InfoOf(m->getBody1());
        if (!i0 || !i1)
            continue;
        const bool trigger = i0->trigger || i1->trigger;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (trigger && pt.getDistance() >= PhysicsConstants::kTriggerOverlapDistance)
                continue;
            Collider* c0 = ColliderAt(*i0, pt.m_index0);
            Collider* c1 = ColliderAt(*i1, pt.m_index1);
            if (c0 && c1 && c0 != c1)
                now.push_back(MakePair(c0, c1, trigger));
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<ContactPair> ended, began;
    std::set_difference(im.pairs.begin(), im.pairs.end(), now.begin(), now.end(), std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), im.pairs.begin(), im.pairs.end(), std::back_inserter(began));
    std::swap(im.pairs, now);
    // Callbacks may enable, disable or destroy anything; they only see handles.
    for (const ContactPair& p : ended)
        Dispatch(p, false);
    for (const ContactPair& p : began)
        Dispatch(p, true);
}

bool PhysicsWorld::AnyBodyAlong(Vector3 origin, Vector3 direction, float maxDistance, const Rigidbody* ignore)
{
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f))
        return false;
    BuildPending();
    const float length = std::min(maxDistance, PhysicsConstants::kMaxRayDistance);
    const Vector3 to = origin + dir * length;
    for (const Rigidbody* rb : m_impl->bodies) {
        if (rb == ignore)
            continue;
        const auto it = m_impl->bodyRecords.find(rb);
        if (it == m_impl->bodyRecords.end() || !it->second->inWorld || !it->second->rigid)
            continue;
        // The volume the broadphase keeps for the body (its bounds, grown for motion): a ray
        // that misses it never reaches the body's shapes. Widened a little against rounding.
        const auto* proxy = static_cast<const btDbvtProxy*>(it->second->rigid->getBroadphaseHandle());
        if (!proxy || !proxy->leaf)
            return true;
        constexpr float kSlack = 0.01f;  // metres
        const btVector3 low = proxy->leaf->volume.Mins();
        const btVector3 high = proxy->leaf->volume.Maxs();
        // The segment against the box, one axis at a time (slabs).
        float enter = 0.0f;
        float leave = 1.0f;
        bool crosses = true;
        for (int axis = 0; axis < 3 && crosses; ++axis) {
            const float from = origin[axis];
            const float delta = to[axis] - from;
            const float lo = static_cast<float>(low[axis]) - kSlack;
            const float hi = static_cast<float>(high[axis]) + kSlack;
            if (Mathf::Abs(delta) < 1e-9f) {
                crosses = from >= lo && from <= hi;
                continue;
            }
            float t0 = (lo - from) / delta;
            float t1 = (hi - from) / delta;
            if (t0 > t1)
                std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            crosses = enter <= leave;
        }
        if (crosses)
            return true;
    }
    return false;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           Physics::QueryTriggerInteraction triggers, RaycastHit* hit, const Rigidbody* ignore)
{
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f))
        return false;
    BuildPending();
    const float length = std::min(maxDistance, PhysicsConstants::kMaxRayDistance);
    const btVector3 from = BM::ToBullet(origin);
    const btVector3 to = BM::ToBullet(origin + dir * length);
    RayCallback cb(from, to);
    cb.ignore = ignore;
    cb.layerMask = layerMask;
    cb.hitTriggers = triggers == Physics::QueryTriggerInteraction::Collide ||
                     (triggers == Physics::QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    WorldRay ray(from, to, cb);
    if (ray.Monotone()) {
        // The broadphase's ray test without its walk: a node's bounds hold its children's, so the
        // leaves a ray meets are the ones whose own bounds it crosses, in the walk's order. The
        // tests that change nothing go cheapest first.
        for (const btDbvtNode* leaf : m_impl->RayOrder()) {
            if (ray.Done())
                break;
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            if (!ray.Wanted(proxy))
                continue;
            const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};  // less zero box extents
            btScalar enter = 1.0f;
            if (btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, enter, 0.0f, ray.m_lambda_max))
                ray.Cast(proxy);
        }
    } else {
        m_impl->world().getBroadphase()->rayTest(from, to, ray);
    }
    if (!cb.hasHit() || !cb.collider)
        return false;
    if (hit) {
        hit->point = BM::FromBullet(cb.m_hitPointWorld);
        hit->normal = BM::FromBullet(cb.m_hitNormalWorld).normalized();
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = cb.collider;
        hit->rigidbody = cb.collider->attachedRigidbody();
        hit->transform = hit->rigidbody ? hit->rigidbody->transform() : cb.collider->transform();
    }
    return true;
}
