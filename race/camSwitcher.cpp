/*
 * Keeps a rig trailing its target and drives the back camera's field of view. On each LateUpdate
 * the camera is chosen first, since WidenWithThrottle works on currentCamera, and then the rig is
 * moved. Yaw and height are eased from the rig's own last pose, so the transform itself carries
 * the lag from frame to frame.
 */
#include "race/camSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/controlHub.h"

namespace {

// target - current wrapped into -180..180 degrees, as 0..360 less 360 above 180.
float WrappedDifference(float current, float target)
{
    // From 350 to 10 gives 20, and from 10 to 350 gives 340, which becomes -20, so the rig turns
    // the short way across 0.
    float d = Mathf::Repeat(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

} // namespace

void camSwitcher::Start()
{
    outsideControls = controlHub::Find();
    UseBackCamera();
    if (Rigidbody* rig = GetComponent<Rigidbody>())
        rig->SetConstraints(rig->constraints() | Rigidbody::Constraints::FreezeRotation);
    if (cameraTarget)
        currentTargetAngle = cameraTarget->eulerAngles().z;
}

void camSwitcher::LateUpdate()
{
    UseBackCamera();
    WidenWithThrottle();
    Follow();
}

void camSwitcher::UseBackCamera()
{
    if (backCamera) {
        backCamera->SetEnabled(true);
        backCamera->gameObject()->SetActive(true);
    }
    if (aroundCamera) {
        aroundCamera->SetEnabled(false);
        aroundCamera->gameObject()->SetActive(false);
    }
    currentCamera = backCamera;
}

void camSwitcher::WidenWithThrottle()
{
    if (!currentCamera)
        return;
    const float dt = Time::deltaTime();
    const float throttle = outsideControls ? outsideControls->Vertical : 0.0f;
    // Above 60 degrees full throttle nets 10 degrees per second, 20 of widening less 10 of drift;
    // the drift comes after the clamp.
    float f = Mathf::Clamp(currentCamera->fieldOfView + throttle * kWidenRate * dt, kMinFieldOfView, kMaxFieldOfView);
    if (f < kRestFieldOfView)
        f += kDriftRate * dt;
    if (f > kRestFieldOfView)
        f -= kDriftRate * dt;
    currentCamera->fieldOfView = f;
}

void camSwitcher::Follow()
{
    if (!cameraTarget)
        return;
    const float dt = Time::deltaTime();
    Transform* rig = transform();
    const float current = rig->eulerAngles().y;
    const float yaw = current + WrappedDifference(current, cameraTarget->eulerAngles().y) * Mathf::Clamp01(kTurnRate * dt);

    const Vector3 target = cameraTarget->position();
    const float y = rig->position().y + (target.y + height - rig->position().y) * Mathf::Clamp01(kRiseRate * dt);
    Vector3 position = target - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * (2.0f * dist);
    position.y = y;

    const float z = cameraTarget->eulerAngles().z;
    // A lean of 20 degrees rolls the camera 2, and 340 gives -2; exactly 0 or 180 keeps the last
    // roll.
    if (z > 0.0f && z < 180.0f)
        currentTargetAngle = z / 10.0f;
    else if (z > 180.0f)
        currentTargetAngle = (360.0f - z) / -10.0f;

    rig->SetPositionAndRotation(position, Quaternion::Euler(height * 10.0f, yaw, currentTargetAngle));
}
