#pragma once
// Limits and defaults of the physics module, each with its unit.

#include "platform/math/Vector3.h"

#include <cstddef>

namespace PhysicsConstants {

// Gravity of a new physics world along Y, in m/s².
inline constexpr float kDefaultGravityY = -9.81f;

// A ray of "infinite" length is cast this far, in metres. Bullet needs an end point, and hit
// distances keep about millimetre precision at this length in single precision.
inline constexpr float kMaxRayDistance = 10000.0f;

// Friction of every surface. Bullet multiplies the two surfaces of a contact, so each carries the
// square root of the pair friction 0.6 that the engine's default material gives.
inline constexpr float kSurfaceFriction = 0.7746f;

// Collision margin of convex shapes, in metres (Bullet's default). Small shapes use a fifth of
// their smallest half extent instead, so the margin never eats the shape.
inline constexpr float kConvexMargin = 0.04f;

// Below this ground speed, in m/s, wheel slip is measured against this speed instead, so slip
// ratios stay finite when the wheel starts from rest.
inline constexpr float kMinSlipSpeed = 1.0f;

// Smallest mass of a body, kg, and smallest moment of inertia about any axis, kg·m².
inline constexpr float kMinMass = 1e-7f;
inline constexpr float kMinInertia = 1e-7f;
inline constexpr Vector3 kMinInertiaTensor{kMinInertia, kMinInertia, kMinInertia};

// Triggers report contact only at a real overlap: a manifold point deeper than this, in metres.
inline constexpr float kTriggerOverlapDistance = 0.0f;

// A static mesh keeps the triangles around its recent short rays (MeshRayCache): this many
// neighbourhoods per mesh, each a ray's bounds grown by the margin, in metres, on every side. Rays
// longer than the extent along any axis, in metres, and neighbourhoods of more triangles than the
// limit take Bullet's walk of the whole tree.
inline constexpr std::size_t kCachedRayNeighbourhoods = 16;
inline constexpr float kCachedRayMargin = 2.5f;
inline constexpr float kCachedRayMaxExtent = 3.0f;
inline constexpr std::size_t kCachedRayMaxTriangles = 256;

} // namespace PhysicsConstants
