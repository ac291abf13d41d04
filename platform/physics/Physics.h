#pragma once
// The physics queries and settings of the current engine, as game code reaches them. They find the
// engine's PhysicsWorld; without one they log an error once and answer "no hit".

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

struct Physics {
    // Layer masks: bit n stands for GameObject layer n.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // Whether a query hits trigger colliders; UseGlobal follows queriesHitTriggers.
    enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

    static Vector3 gravity();
    static void SetGravity(Vector3 metresPerSecondSquared);
    // Whether queries hit triggers by default; false unless set.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest collider along the ray within maxDistance metres. Queries see the poses of the
    // last physics step and every collider enabled since.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Takes Transforms moved by gameplay over into the simulation now instead of at the next step.
    static void SyncTransforms();
};
