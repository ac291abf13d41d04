/*
 * Turns a one-finger drag into yaw and pitch speeds that outlive the drag, and moves the rig
 * towards its target position. Each frame reads the touch, sets the speeds from the pointer's
 * move, damps them, applies them to the angles and then eases the position. The order matters: a
 * new speed is already damped once when it turns the rig, so a 10 pixel move at the default
 * response gives 1 degree, of which 0.95 reaches the yaw.
 */
#include "menu/garage/CameraTouchMovementControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Mathf.h"

void CameraTouchMovementControl::Awake()
{
    Instance = this;
    if (transform()->childCount() > 0)
        cameraObject = transform()->GetChild(0)->gameObject();
}

void CameraTouchMovementControl::Start()
{
    touchLeftLimit = 0.0f;
    touchRightLimit = static_cast<float>(Screen::width());
}

void CameraTouchMovementControl::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void CameraTouchMovementControl::Update()
{
    ReadTouches();
    TurnFromDrag();
    Damp();
    ApplyRotation();
    EaseTowardsTarget();
}

void CameraTouchMovementControl::ReadTouches()
{
    if (Input::touchCount() != 1) {
        isSingleTouchEnabled = false;
        return;
    }
    const Touch touch = Input::GetTouch(0);
    // A finger that leaves the limits ends the drag, and coming back does not resume it, because
    // only a Began phase sets the flag.
    if (touch.position.x <= touchLeftLimit || touch.position.x >= touchRightLimit) {
        isSingleTouchEnabled = false;
        return;
    }
    if (touch.phase == TouchPhase::Began) {
        initialPos = Input::mousePosition();
        isSingleTouchEnabled = true;
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        isSingleTouchEnabled = false;
    }
}

void CameraTouchMovementControl::TurnFromDrag()
{
    if (!isSingleTouchEnabled)
        return;
    const Vector3 pointer = Input::mousePosition();
    const float dx = pointer.x - initialPos.x;
    const float dy = pointer.y - initialPos.y;
    initialPos = pointer;
    if (Mathf::Abs(dx) > kMinMovePixels)
        xOffset = dx * response;
    if (Mathf::Abs(dy) > kMinMovePixels)
        yOffset = dy * response;
}

void CameraTouchMovementControl::Damp()
{
    xOffset *= kYawDampingPerFrame;
    yOffset *= kPitchDampingPerFrame;
}

void CameraTouchMovementControl::ApplyRotation()
{
    const Vector3 angles = transform()->eulerAngles();
    const float yaw = angles.y + xOffset;
    float pitch = angles.x - yOffset;
    // With the default limits of 10 and 80 the two clamps together keep the pitch between 50 and
    // 80 degrees.
    pitch = Mathf::Clamp(pitch, kPitchFloorDegrees, kPitchCeilingDegrees);
    pitch = Mathf::Clamp(pitch, yMinLimit, yMaxLimit);
    transform()->SetEulerAngles({pitch, yaw, 0.0f});
}

void CameraTouchMovementControl::EaseTowardsTarget()
{
    const Vector3 position = transform()->localPosition();
    if ((position - targetPos).sqrMagnitude() < kArrivedSqrMetres)
        return;
    transform()->SetLocalPosition(Vector3::Lerp(position, targetPos, Mathf::Clamp01(Time::deltaTime() * f_PosLerpSpeed)));
}
