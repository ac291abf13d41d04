#pragma once
// Keeps a bike on its wheels: a roll spring and damper about the bike's forward axis pull it
// towards the lean its turn asks for (a share of the balanced lean, atan(speed × yaw rate / g),
// within a limit). A real rider balances by steering; this bike cannot fall by tilting, it only
// falls when it touches a wall. A pitch spring holds the frame parallel to the road under the two
// wheels: the wheels' dampers read the frame's pitch at speed as suspension travel, so a pitching
// frame would sink or lift.

#include "platform/core/Component.h"

class Rigidbody;
class WheelCollider;

class BikeUpright : public Component {
public:
    // scene data
    float stiffness = 10000.0f;   // N·m/rad
    float damping = 800.0f;       // N·m·s/rad
    float leanShare = 0.5f;       // share of the balanced lean, 0..1
    float maxLeanDegrees = 30.0f;
    float pitchStiffness = 60000.0f;  // N·m/rad
    float pitchDamping = 1500.0f;     // N·m·s/rad
    WheelCollider* frontWheel = nullptr;
    WheelCollider* rearWheel = nullptr;

    // state: the lean aimed at, degrees, positive to the right
    float targetLeanDegrees() const { return m_targetLean; }

    // engine hooks
    void Start() override;
    void FixedUpdate() override;

private:
    void HoldRoll(float dt);
    void HoldPitch();

    Rigidbody* m_body = nullptr;
    float m_lastHeading = 0.0f;  // degrees
    bool m_hasHeading = false;
    float m_targetLean = 0.0f;
};
