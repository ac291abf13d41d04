#pragma once
// The race's chase camera: stays behind the bike at twice `dist`, turns and rises after it with
// some lag, rolls a little with the bike, and widens its field of view under throttle (50° to
// 85°, drifting back to 60°). Runs after all movement of the frame.
//
// The framing fields below are off by default. A race scene sets them so the bike fills the
// lower middle of the screen: a fixed pitch instead of height × 10, a look along the road into
// corners, a roll that eases after the lean, and a pull-in in front of the walls so that they
// never come between the camera and the bike.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <vector>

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
    // The road ahead turns the camera only while it lies within this angle of the bike's heading
    // (riding the wrong way, the camera just follows the bike).
    static constexpr float kMaxLookAheadTurn = 60.0f;  // degrees
    // The walls are looked for from this far above the bike's origin (above its own colliders),
    // and the camera stops this far in front of a wall.
    static constexpr float kClearanceFocusHeight = 1.2f;  // metres
    static constexpr float kWallMargin = 0.3f;            // metres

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

    // framing (scene data; the defaults keep the plain chase above)
    std::optional<float> pitchDegrees;  // downward tilt; unset: height × 10
    std::vector<Transform*> road;       // one lap of centre-line points in driving order
    float lookAheadMetres = 0.0f;       // along the road; 0: the camera follows the bike's heading
    float lookAheadShare = 0.5f;        // share of the turn towards the road ahead, 0..1
    float rollRate = 0.0f;              // fraction of the roll gap closed per second; 0: at once
    bool keepClearOfWalls = false;      // pull in where a wall would hide the bike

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
    // The yaw the camera turns to: the bike's heading, turned part of the way towards the road
    // ahead when a road is given.
    float WantedYaw(Vector3 bikePosition, float heading);
    // The road's point lookAheadMetres ahead of the centre-line point nearest to `from`.
    Vector3 RoadAhead(Vector3 from);
    int NearestRoadPoint(Vector3 from);
    float RollFor(float bikeRoll) const;
    Vector3 ClearOfWalls(Vector3 bikePosition, Vector3 wanted) const;

    int m_roadIndex = -1;  // the road point nearest to the bike last frame
};
