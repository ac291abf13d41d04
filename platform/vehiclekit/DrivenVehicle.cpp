/*
 * Gives the cosine of the vehicle's tilt: a lean of 60 degrees yields 0.5.
 */
#include "platform/vehiclekit/DrivenVehicle.h"

#include "platform/core/Transform.h"

float DrivenVehicle::uprightness() const
{
    return Vector3::Dot(transform()->up(), Vector3::up());
}
