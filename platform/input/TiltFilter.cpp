/*
 * Turns a raw tilt into a steering value by cutting the dead zone, then easing the stored value
 * towards that target.
 */
#include "platform/input/TiltFilter.h"

#include "platform/math/Mathf.h"

float TiltFilter::DeadZoned(float raw, float range) const
{
    const float magnitude = Mathf::Abs(raw);
    if (magnitude <= deadZone || range <= deadZone)
        return 0.0f;
    const float scaled = (Mathf::Min(magnitude, range) - deadZone) * range / (range - deadZone);
    return Mathf::Sign(raw) * scaled;
}

float TiltFilter::Step(float raw, float seconds, float range)
{
    const float target = DeadZoned(raw, range);
    if (smoothingSeconds <= 0.0f) {
        value = target;
        return value;
    }
    // Independent of the frame rate: at a steady input, two steps of 0.03 s settle as far as one
    // of 0.06 s.
    const float share = 1.0f - Mathf::Exp(-Mathf::Max(seconds, 0.0f) / smoothingSeconds);
    value += (target - value) * share;
    return value;
}
