#pragma once
// The garage's orbit rig: a one-finger drag turns the rig (and the camera, its first child)
// around the displayed bike; the turn keeps going after the finger lifts and dies away, and the
// rig eases towards its target position.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class GameObject;

class CameraTouchMovementControl : public Component {
public:
    // Damping of the turn speeds, per frame whatever the frame time.
    static constexpr float kYawDampingPerFrame = 0.95f;
    static constexpr float kPitchDampingPerFrame = 0.9f;
    // The pitch always stays in this range (degrees), before the rig's own limits apply.
    static constexpr float kPitchFloorDegrees = 50.0f;
    static constexpr float kPitchCeilingDegrees = 100.0f;
    // A pointer move this small (pixels) leaves the turn speed alone.
    static constexpr float kMinMovePixels = 0.01f;
    // The rig stops easing once this close (squared metres) to its target.
    static constexpr float kArrivedSqrMetres = 1e-10f;

    static inline CameraTouchMovementControl* Instance = nullptr;

    // scene data
    float response = 0.1f;           // degrees of turn per pixel of drag
    float yMinLimit = 10.0f;         // pitch limits, degrees
    float yMaxLimit = 80.0f;
    float f_PosLerpSpeed = 2.0f;     // easing rate towards targetPos, per second
    Vector3 targetPos;               // local position the rig eases to

    // state
    float touchLeftLimit = 0.0f;     // pixels; a drag may start strictly between the limits
    float touchRightLimit = 0.0f;    // set to the screen width when the rig starts
    Vector3 initialPos;              // pointer position of the previous frame while dragging
    float xOffset = 0.0f;            // turn speed around the vertical axis, degrees per frame
    float yOffset = 0.0f;            // turn speed around the horizontal axis, degrees per frame
    bool isSingleTouchEnabled = false;
    GameObject* cameraObject = nullptr;  // the rig's first child, recorded when it is created

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadTouches();
    void TurnFromDrag();
    void Damp();
    void ApplyRotation();
    void EaseTowardsTarget();
};
