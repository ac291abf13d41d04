#pragma once
// A plain follow camera: behind the target at `distance`, `height` above it, turning and rising
// after it with damping, looking at it. Runs after all movement of the frame.

#include "platform/core/Component.h"

class CameraFollow : public Component {
public:
    // scene data
    Transform* target = nullptr;
    float distance = 10.0f;        // metres behind
    float height = 5.0f;           // metres above
    float heightDamping = 2.0f;    // fraction of the height gap closed per second
    float rotationDamping = 3.0f;  // fraction of the yaw gap closed per second

    void LateUpdate() override;
};
