#pragma once
// Smooths an analog tilt (a phone's accelerometer, a pad's stick) before the game steers with it:
// a small dead zone around level, from which the value rises continuously (no jump at its edge),
// and a short low-pass so sensor noise does not shake the handlebar.

struct TiltFilter {
    float deadZone = 0.03f;        // |input| below this reads as level, in the input's units
    float smoothingSeconds = 0.06f;  // time constant of the low-pass

    float value = 0.0f;

    // One step over `seconds`; returns the filtered value. The input's range is kept: an input of
    // ±range reads ±range once settled.
    float Step(float raw, float seconds, float range = 1.0f);
    // The dead zone alone, without smoothing.
    float DeadZoned(float raw, float range = 1.0f) const;
};
