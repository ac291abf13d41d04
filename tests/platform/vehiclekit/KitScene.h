/*
 * Builds the physical scene for the driver tests: an engine with physics, flat ground, a closed
 * ring of waypoints and two-wheelers that follow it. The tests make the engine first and hold it
 * in a local while they use the raw pointers returned here, which callers do not delete. The route
 * comes before the vehicles, since each driver is handed its circuit.
 */
#pragma once
// A flat ground, a round circuit of waypoints and kit vehicles for the driver tests.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehiclekit/WaypointCircuit.h"
#include "platform/vehiclekit/WaypointDriver.h"
#include "platform/vehiclekit/WheelVehicle.h"
#include "tests/support/EngineHarness.h"

#include <memory>
#include <string>

namespace KitScene {

constexpr float kRadius = 60.0f;  // metres, of the circuit
constexpr int kPoints = 48;

inline std::unique_ptr<EngineHarness> NewEngine()
{
    auto harness = std::make_unique<EngineHarness>();
    harness->engine().AddSubsystem(std::make_unique<PhysicsWorld>());
    return harness;
}

inline void Ground()
{
    GameObject* ground = GameObject::Create("ground");
    // Half the 1 m thickness below zero puts the top face at y = 0.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
}

// A clockwise circle round the origin, starting at (0, 0, -kRadius) heading +x.
inline WaypointCircuit* Circle()
{
    GameObject* route = GameObject::Create("Route");
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(kPoints);
        GameObject::Create("P" + std::to_string(i), route->transform())
            ->transform()
            ->SetPosition({kRadius * Mathf::Sin(a), 0.0f, -kRadius * Mathf::Cos(a)});
    }
    return route->AddComponent<WaypointCircuit>();
}

// A 150 kg two-wheeler with the driver, standing at `at` facing yawDegrees.
inline WaypointDriver* Vehicle(const std::string& name, Vector3 at, float yawDegrees, WaypointCircuit* route)
{
    GameObject* root = GameObject::Create(name);
    // The wheel mounts start 0.12 m higher than the 0.33 m wheel radius, which is less than the
    // 0.2 m of suspension travel.
    root->transform()->SetPosition(at + Vector3{0.0f, 0.45f, 0.0f});
    root->transform()->SetRotation(Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->SetMass(150.0f);
    BoxCollider* frame = root->AddComponent<BoxCollider>();
    frame->SetSize({0.4f, 0.6f, 1.6f});
    // The underside is 0.4 - 0.3 = 0.1 m above the root, so the wheels and not the frame carry the
    // vehicle.
    frame->SetCenter({0.0f, 0.4f, 0.0f});
    body->SetCenterOfMass({0.0f, -0.2f, 0.0f});
    const auto wheel = [&](const char* wheelName, float z) {
        GameObject* go = GameObject::Create(wheelName, root->transform());
        go->transform()->SetLocalPosition({0.0f, 0.0f, z});
        WheelCollider* w = go->AddComponent<WheelCollider>();
        w->radius = 0.33f;
        w->suspensionDistance = 0.2f;
        w->suspensionSpring = {20000.0f, 2500.0f, 0.5f};
        w->mass = 15.0f;
        return w;
    };
    WheelVehicle* vehicle = root->AddComponent<WheelVehicle>();
    vehicle->frontWheel = wheel("front", 0.7f);
    vehicle->rearWheel = wheel("rear", -0.7f);
    WaypointDriver* driver = root->AddComponent<WaypointDriver>();
    driver->circuit = route;
    return driver;
}

} // namespace KitScene
