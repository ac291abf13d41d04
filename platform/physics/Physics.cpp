/*
 * Forwards the static calls of game code to the PhysicsWorld of the current engine, looked up anew
 * on each call, so no pointer to a world is kept here. Without a world, reads fall back to a
 * default and setters do nothing. The Ray overloads unpack the ray and end in the two vector
 * forms.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Debug.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Null when there is no world, which callers must check. The flag is static, so the error comes
// once per program run, whichever call meets it first.
PhysicsWorld* World()
{
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        static bool logged = false;
        if (!logged)
            Debug::LogError("Physics: no physics world in the engine; queries hit nothing.");
        logged = true;
    }
    return world;
}

} // namespace

Vector3 Physics::gravity()
{
    const PhysicsWorld* world = World();
    return world ? world->gravity() : Vector3{0.0f, PhysicsConstants::kDefaultGravityY, 0.0f};
}

void Physics::SetGravity(Vector3 metresPerSecondSquared)
{
    if (PhysicsWorld* world = World())
        world->SetGravity(metresPerSecondSquared);
}

bool Physics::queriesHitTriggers()
{
    const PhysicsWorld* world = World();
    return world && world->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    if (PhysicsWorld* world = World())
        world->queriesHitTriggers = hit;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = World();
    // The null hit tells the world to skip filling in a result.
    return world && world->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    PhysicsWorld* world = World();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms()
{
    if (PhysicsWorld* world = World())
        world->SyncTransforms();
}
