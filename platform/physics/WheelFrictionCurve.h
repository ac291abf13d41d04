#pragma once
// Tyre friction as a function of slip, as the engine's wheels describe it: the friction rises from
// zero to an extremum, falls to an asymptote and stays there. The result, times the stiffness,
// times the wheel's normal load, is the tyre force. Defaults are the engine's forward curve.

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    // Multiplies the whole curve; 0 gives no grip, 1 the curve as it is.
    float stiffness = 1.0f;

    // Friction coefficient at this slip (its sign is ignored), stiffness included.
    float Evaluate(float slip) const;

    // The engine's default sideways curve.
    static WheelFrictionCurve DefaultSideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};
