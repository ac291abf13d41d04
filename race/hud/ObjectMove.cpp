/*
 * Moves the object along world z; timeToReachTarget acts as a speed, not a time.
 */
#include "race/hud/ObjectMove.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void ObjectMove::Update()
{
    transform()->Translate(Vector3::forward() * (timeToReachTarget * Time::deltaTime()), Transform::Space::World);
}
