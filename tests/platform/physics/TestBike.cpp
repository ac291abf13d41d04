/*
 * Builds the test bike and the two grounds, and keeps the bike from falling over. Build puts the
 * body, the frame box and an UprightKeeper on one root object and hangs the wheels below it as
 * children. From then on the keeper adds a righting torque in each fixed step, while the readings
 * for speed, lean and heading are derived from the body's current motion and rotation.
 */
#include "tests/platform/physics/TestBike.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

void UprightKeeper::FixedUpdate()
{
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb)
        return;
    const Vector3 forward = rb->rotation() * Vector3::forward();
    const Vector3 up = rb->rotation() * Vector3::up();
    // World up without its part along forward, so pitching on the suspension does not count as
    // roll.
    const Vector3 upright = Vector3::ProjectOnPlane(Vector3::up(), forward).normalized();
    const float roll = Vector3::SignedAngle(upright, up, forward) * Mathf::Deg2Rad;
    const float rollRate = Vector3::Dot(rb->angularVelocity(), forward);
    // Both terms work against the roll. With the default stiffness, a lean of 0.1 rad at rest
    // gives -400 N·m.
    rb->AddTorque(forward * (-stiffness * roll - damping * rollRate));
}

TestBike TestBike::Build(Vector3 groundPoint, float yawDegrees)
{
    TestBike bike;
    bike.root = GameObject::Create("bike");
    // The origin sits at axle height, 0.33 + 0.1 = 0.43 m above the ground.
    bike.root->transform()->SetPosition(groundPoint + Vector3{0.0f, kRestHeight, 0.0f});
    bike.root->transform()->SetRotation(Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    bike.body = bike.root->AddComponent<Rigidbody>();
    bike.body->SetMass(kMass);
    // Frame and rider: clear of the ground by the wheels.
    auto* frame = bike.root->AddComponent<BoxCollider>();
    frame->SetSize({0.3f, 0.4f, 1.2f});
    frame->SetCenter({0.0f, 0.3f, 0.0f});
    // Set by hand, since the frame box alone would put the centre of mass above the axles.
    bike.body->SetCenterOfMass({0.0f, kCenterOfMassY, 0.0f});
    bike.root->AddComponent<UprightKeeper>();

    const auto wheel = [&](const char* name, float z) {
        GameObject* go = GameObject::Create(name, bike.root->transform());
        go->transform()->SetLocalPosition({0.0f, 0.0f, z});
        auto* w = go->AddComponent<WheelCollider>();
        w->radius = kWheelRadius;
        w->suspensionDistance = kSuspensionTravel;
        // The last value is the suspension's target, half its travel, which kRestHeight counts on.
        w->suspensionSpring = {20000.0f, 2500.0f, 0.5f};
        w->mass = 15.0f;
        return w;
    };
    bike.front = wheel("front", 0.5f * kWheelBase);
    bike.rear = wheel("rear", -0.5f * kWheelBase);
    return bike;
}

float TestBike::forwardSpeed() const
{
    return Vector3::Dot(body->velocity(), body->rotation() * Vector3::forward());
}

float TestBike::uprightness() const
{
    return Vector3::Dot(body->rotation() * Vector3::up(), Vector3::up());
}

float TestBike::heading() const
{
    const Vector3 f = body->rotation() * Vector3::forward();
    // With x as the first argument, +Z gives 0 and +X gives 90. The result jumps between 180 and
    // -180 when facing backwards.
    return Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
}

GameObject* MakeBoxGround()
{
    GameObject* ground = GameObject::Create("ground");
    // Half the box's thickness down, which brings its top to y = 0.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
    return ground;
}

GameObject* MakeMeshGround()
{
    GameObject* ground = GameObject::Create("ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    // The triangles share the diagonal from corner 0 to corner 2 and run the same way round,
    // clockwise seen from above, so they face the same side.
    mesh->SetMesh({{-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}}, {0, 1, 2, 0, 2, 3});
    return ground;
}
