#include "platform/physics/WheelFrictionCurve.h"

#include "platform/math/Mathf.h"

float WheelFrictionCurve::Evaluate(float slip) const
{
    const float s = Mathf::Abs(slip);
    float value;
    if (s <= 0.0f || extremumSlip <= 0.0f) {
        value = s <= 0.0f ? 0.0f : extremumValue;
    } else if (s < extremumSlip) {
        // Cubic rise from the origin with a flat top at the extremum.
        const float t = s / extremumSlip;
        value = extremumValue * t * (1.5f - 0.5f * t * t);
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
        // Smooth fall from the extremum to the asymptote.
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}
