#pragma once
// A bike-like test body shared by the physics tests and benchmarks: 150 kg, two wheels in line
// 1.4 m apart, the centre of mass 0.2 m below the axles. A real bike is balanced by steering; this
// one is held upright by UprightKeeper, a roll torque about its forward axis, and is otherwise
// free (it pitches on its suspension and yaws as its tyres make it).

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class GameObject;
class Rigidbody;
class WheelCollider;

// Pulls the body's roll back to upright: a spring and damper about its forward axis.
class UprightKeeper final : public Component {
public:
    float stiffness = 4000.0f;  // N·m/rad
    float damping = 400.0f;     // N·m·s/rad

    void FixedUpdate() override;
};

struct TestBike {
    static constexpr float kMass = 150.0f;            // kg
    static constexpr float kWheelRadius = 0.33f;      // m
    static constexpr float kWheelBase = 1.4f;         // m between the axles
    static constexpr float kSuspensionTravel = 0.2f;  // m
    static constexpr float kCenterOfMassY = -0.2f;    // m below the axles
    // Height of the body's origin above flat ground at rest: wheel radius plus the suspension's
    // extension at its target position (half its travel).
    static constexpr float kRestHeight = kWheelRadius + 0.5f * kSuspensionTravel;

    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;

    // A bike at rest height on ground at y = groundY, facing yawDegrees (0 = along +Z).
    static TestBike Build(Vector3 groundPoint, float yawDegrees = 0.0f);

    // Speed along the bike's forward axis, m/s.
    float forwardSpeed() const;
    // The body's up axis against the world's up: 1 when upright.
    float uprightness() const;
    // Heading in degrees about +Y, 0 along +Z, growing to the right.
    float heading() const;
};

// A flat static ground: a box of 400 m × 1 m × 400 m whose top is at y = 0.
GameObject* MakeBoxGround();
// A flat ground of two triangles, 400 m square, at y = 0, as a MeshCollider.
GameObject* MakeMeshGround();
