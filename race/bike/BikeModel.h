#pragma once
// One bike model as data (assets/bikes.json): the body, the wheels and suspension, the engine and
// brakes, the steering limit, the balance of the ride and the looks. The race scene builder makes
// the player's bike (and any other bike body) from it; the engine torque itself comes from the
// bike controller's table by bike number, the model's `EngineTorque` serving other numbers.

#include "platform/serialization/JsonUtility.h"
#include "race/bike/BikeCurve.h"

#include <string>
#include <vector>

struct BikeColour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
};

struct BikeModel {
    int number = 0;
    std::string name = "Bike";

    // body
    float mass = 300.0f;            // kg, bike and rider
    float inertiaPitch = 60.0f;     // kg·m² about the bike's right axis
    float inertiaYaw = 40.0f;       // kg·m² about its up axis
    float inertiaRoll = 40.0f;      // kg·m² about its forward axis
    float normalCoM = -0.25f;       // m: height of the centre of mass, local to the body's origin (axle line at rest 0.1 m lower)

    // wheels and suspension
    float wheelBase = 1.4f;           // m between the axles
    float wheelRadius = 0.34f;        // m
    float wheelMass = 15.0f;          // kg, for the spin inertia
    float suspensionDistance = 0.2f;  // m of travel
    float suspensionSpring = 30000.0f;  // N/m
    float suspensionDamper = 1500.0f;   // N·s/m
    float suspensionTarget = 0.5f;      // rest point, share of the travel
    float frontGrip = 1.6f;   // peak of the front tyre's forward friction curve
    float rearGrip = 3.0f;    // peak of the rear tyre's forward friction curve (traction)
    float sideGrip = 1.3f;    // peak of the front tyre's sideways friction curve
    float rearSideGripShare = 1.15f;  // the rear tyre's sideways peak against the front's

    // engine and brakes (the controller multiplies torque by 20 and brake power by 30)
    float EngineTorque = 43.0f;      // N·m / 20, for bike numbers outside the torque table
    float frontBrakePower = 60.0f;   // N·m / 30
    float airRes = 1.5f;             // air resistance factor: drag = speed / 210 × airRes, 1/s
    float MaxEngineRPM = 9000.0f;
    float EngineRedline = 8500.0f;
    float MinEngineRPM = 3000.0f;
    std::vector<float> GearRatio = {24.0f, 16.0f, 12.0f, 9.5f, 8.0f, 7.0f};
    // steering limit in degrees by speed in km/h
    std::vector<BikeCurveKey> steeringCurve = {{0.0f, 20.0f}, {100.0f, 1.0f}};

    // balance: a roll spring towards the lean the turn asks for (the bike never falls by tilting)
    float uprightStiffness = 10000.0f;  // N·m/rad
    float uprightDamping = 800.0f;      // N·m·s/rad
    float leanShare = 0.5f;             // share of the balanced lean the body takes, 0..1
    float maxLeanDegrees = 30.0f;
    float pitchStiffness = 60000.0f;  // N·m/rad: holds the frame parallel to the road
    float pitchDamping = 1500.0f;     // N·m·s/rad

    // looks
    std::string style = "sports";  // "sports", "naked", "enduro" or "chopper": the shape of the bodywork
    std::string wheels = "disc";   // "disc" or "spoked"
    int exhausts = 1;              // silencers, 1 or 2
    BikeColour bodyColour{0.85f, 0.1f, 0.1f};
    BikeColour accentColour{0.15f, 0.15f, 0.15f};
    BikeColour riderColour{0.1f, 0.2f, 0.7f};
};

template <>
struct JsonFields<BikeColour> {
    static constexpr auto list = std::make_tuple(JsonField{"r", &BikeColour::r}, JsonField{"g", &BikeColour::g},
                                                 JsonField{"b", &BikeColour::b});
};

template <>
struct JsonFields<BikeCurveKey> {
    static constexpr auto list =
        std::make_tuple(JsonField{"time", &BikeCurveKey::time}, JsonField{"value", &BikeCurveKey::value});
};

template <>
struct JsonFields<BikeModel> {
    static constexpr auto list = std::make_tuple(
        JsonField{"number", &BikeModel::number}, JsonField{"name", &BikeModel::name},
        JsonField{"mass", &BikeModel::mass}, JsonField{"inertiaPitch", &BikeModel::inertiaPitch},
        JsonField{"inertiaYaw", &BikeModel::inertiaYaw}, JsonField{"inertiaRoll", &BikeModel::inertiaRoll},
        JsonField{"normalCoM", &BikeModel::normalCoM}, JsonField{"wheelBase", &BikeModel::wheelBase},
        JsonField{"wheelRadius", &BikeModel::wheelRadius}, JsonField{"wheelMass", &BikeModel::wheelMass},
        JsonField{"suspensionDistance", &BikeModel::suspensionDistance},
        JsonField{"suspensionSpring", &BikeModel::suspensionSpring},
        JsonField{"suspensionDamper", &BikeModel::suspensionDamper},
        JsonField{"suspensionTarget", &BikeModel::suspensionTarget}, JsonField{"frontGrip", &BikeModel::frontGrip},
        JsonField{"rearGrip", &BikeModel::rearGrip}, JsonField{"sideGrip", &BikeModel::sideGrip},
        JsonField{"rearSideGripShare", &BikeModel::rearSideGripShare},
        JsonField{"EngineTorque", &BikeModel::EngineTorque}, JsonField{"frontBrakePower", &BikeModel::frontBrakePower},
        JsonField{"airRes", &BikeModel::airRes}, JsonField{"MaxEngineRPM", &BikeModel::MaxEngineRPM},
        JsonField{"EngineRedline", &BikeModel::EngineRedline}, JsonField{"MinEngineRPM", &BikeModel::MinEngineRPM},
        JsonField{"GearRatio", &BikeModel::GearRatio}, JsonField{"steeringCurve", &BikeModel::steeringCurve},
        JsonField{"uprightStiffness", &BikeModel::uprightStiffness},
        JsonField{"uprightDamping", &BikeModel::uprightDamping}, JsonField{"leanShare", &BikeModel::leanShare},
        JsonField{"maxLeanDegrees", &BikeModel::maxLeanDegrees},
        JsonField{"pitchStiffness", &BikeModel::pitchStiffness}, JsonField{"pitchDamping", &BikeModel::pitchDamping}, JsonField{"style", &BikeModel::style},
        JsonField{"wheels", &BikeModel::wheels}, JsonField{"exhausts", &BikeModel::exhausts},
        JsonField{"bodyColour", &BikeModel::bodyColour},
        JsonField{"accentColour", &BikeModel::accentColour}, JsonField{"riderColour", &BikeModel::riderColour});
};
