/*
 * Works out a bike's acceleration, top speed, cornering grip and braking from its model in Of,
 * then maps them onto fixed scales in Ratings for the garage bars.
 */
#include "race/bike/BikeStats.h"

#include "platform/math/Mathf.h"
#include "race/bike/BikeModel.h"
#include "race/bike/pro_bike5.h"

namespace {

// The controller's air drag: speed / kDragSpeed × airRes, per second (pro_bike5).
constexpr float kDragSpeed = 210.0f;  // m/s
constexpr float kMinimumRating = 0.05f;

float Rating(float value, const float (&scale)[2])
{
    // Linear between the scale's ends: 130 km/h on 60 to 200 gives 70 / 140 = 0.5.
    return Mathf::Clamp((value - scale[0]) / (scale[1] - scale[0]), kMinimumRating, 1.0f);
}

} // namespace

BikeStats BikeStats::Of(const BikeModel& model)
{
    BikeStats s;
    const float torque =
        (model.number >= 0 && model.number < 10 ? pro_bike5::kBaseTorque[model.number] : model.EngineTorque) *
        pro_bike5::kTorqueFactor;
    // The floors keep zero mass or radius out of the divisions below. A torque of 860 N·m at 0.34
    // m and 300 kg gives about 8.4 m/s².
    const float mass = Mathf::Max(model.mass, 1.0f);
    const float radius = Mathf::Max(model.wheelRadius, 0.05f);
    s.accelerationMs2 = torque / radius / mass;
    // Top speed: a = v² × airRes / kDragSpeed.
    s.topSpeedKmh = Mathf::Sqrt(kDragSpeed * s.accelerationMs2 / Mathf::Max(model.airRes, 0.01f)) * 3.6f;
    s.sideGrip = model.sideGrip;
    s.brakingMs2 = model.frontBrakePower * pro_bike5::kBrakeFactor / radius / mass;
    return s;
}

std::array<float, 4> BikeStats::Ratings() const
{
    return {Rating(topSpeedKmh, kSpeedScaleKmh), Rating(accelerationMs2, kAccelerationScale),
            Rating(sideGrip, kHandlingScale), Rating(brakingMs2, kBrakingScale)};
}
