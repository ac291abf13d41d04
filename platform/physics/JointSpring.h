#pragma once
// A spring with a damper, as a wheel's suspension takes it.

struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N·s/m
    // Rest point of the suspension as a share of its travel: 0 fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
};
