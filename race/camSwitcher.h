#pragma once
// The race's chase camera: stays behind the bike at twice `dist`, turns and rises after it with
// some lag, rolls a little with the bike, and widens its field of view under throttle (50° to
// 85°, drifting back to 60°). Runs after all movement of the frame.

#include "platform/core/Component.h"

class Camera;
class controlHub;

class camSwitcher : public Component {
public:
    static constexpr float kMinFieldOfView = 50.0f;   // degrees
    static constexpr float kMaxFieldOfView = 85.0f;   // degrees
    static constexpr float kRestFieldOfView = 60.0f;  // degrees
    static constexpr float kWidenRate = 20.0f;        // degrees per second at full throttle
    static constexpr float kDriftRate = 10.0f;        // degrees per second back towards the rest
    static constexpr float kTurnRate = 3.0f;          // fraction of the yaw gap closed per second
    static constexpr float kRiseRate = 5.0f;          // fraction of the height gap closed per second

    // scene data
    Transform* cameraTarget = nullptr;  // the bike
    Camera* backCamera = nullptr;
    Camera* aroundCamera = nullptr;
    float dist = 5.0f;     // metres; the camera stays twice this far behind
    float height = 1.5f;   // metres above the target; also sets the pitch (height × 10 degrees)
    // carried by the rig, not used
    float distance = 3.0f;
    float xSpeed = 10.0f;
    float ySpeed = 10.0f;
    float yMinLimit = -90.0f;
    float yMaxLimit = 90.0f;
    float distanceMin = 2.0f;
    float distanceMax = 10.0f;
    float smoothTime = 0.2f;

    // state
    Camera* currentCamera = nullptr;
    float currentTargetAngle = 0.0f;  // roll of the camera, degrees
    controlHub* outsideControls = nullptr;

    // engine hooks
    void Start() override;
    void LateUpdate() override;

private:
    void UseBackCamera();
    void WidenWithThrottle();
    void Follow();
};
