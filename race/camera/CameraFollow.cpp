/*
 * Trails a target with lag by easing yaw and height from the camera's own last pose, then aims
 * straight at the target.
 */
#include "race/camera/CameraFollow.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CameraFollow::LateUpdate()
{
    if (!target)
        return;
    const float dt = Time::deltaTime();
    Transform* camera = transform();
    const float current = camera->eulerAngles().y;
    float d = Mathf::Repeat(target->eulerAngles().y - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    const float yaw = current + d * Mathf::Clamp01(rotationDamping * dt);

    const Vector3 focus = target->position();
    Vector3 position = focus - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * distance;
    const float y = camera->position().y;
    // Clamp01 stops a long frame from overshooting: at damping 2, half a second or more closes the
    // whole gap.
    position.y = y + (focus.y + height - y) * Mathf::Clamp01(heightDamping * dt);
    camera->SetPosition(position);
    camera->LookAt(focus);
}
