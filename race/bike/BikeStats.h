#pragma once
// A bike's performance as the garage shows it, worked out from its model the way the bike
// controller rides it: the top speed where the engine's push meets the air resistance, the
// acceleration from the engine torque at the rear tyre, the front brake's deceleration and the
// tyres' cornering grip. Each becomes a rating 0..1 on a fixed scale, so bars compare bikes.

#include <array>

struct BikeModel;

struct BikeStats {
    // The scales: a rating is 0 at the first value and 1 at the second.
    static constexpr float kSpeedScaleKmh[2] = {60.0f, 200.0f};
    static constexpr float kAccelerationScale[2] = {6.0f, 12.0f};  // m/s²
    static constexpr float kHandlingScale[2] = {1.0f, 1.6f};       // sideways grip
    static constexpr float kBrakingScale[2] = {10.0f, 25.0f};      // m/s²

    float topSpeedKmh = 0.0f;
    float accelerationMs2 = 0.0f;  // from standstill, full throttle
    float sideGrip = 0.0f;         // peak of the tyres' sideways friction
    float brakingMs2 = 0.0f;       // full front brake

    // The stats of a bike model, with the engine torque the controller gives its number.
    static BikeStats Of(const BikeModel& model);
    // Speed, acceleration, handling, brakes: each 0..1 (clamped to at least 0.05, so a bar shows).
    std::array<float, 4> Ratings() const;
};
