/*
 * Turns a wheel at a fixed rate, whatever the bike's speed, while the control hub reports the race
 * as started.
 */
#include "race/bike/TireRotations.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "race/control/controlHub.h"

void TireRotations::Start()
{
    outsideControls = controlHub::Find();
}

void TireRotations::Update()
{
    if (outsideControls && outsideControls->startRace)
        transform()->Rotate(Vector3::right(), kDegreesPerSecond * Time::deltaTime(), Transform::Space::Self);
}
