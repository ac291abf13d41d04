#pragma once
// The computer driver of a vehicle: follows a WaypointCircuit at a lane offset (so it runs
// parallel to the route), slows for the corners ahead and for vehicles in front (down to their
// speed, never running into them), steers round them, and puts its vehicle back on the route when it is stuck or has fallen over. While its
// start gate says no, or the vehicle is not controllable, it holds the vehicle on the brakes.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <functional>

class DrivenVehicle;
class WaypointCircuit;

class WaypointDriver : public Component {
public:
    struct Tuning {
        float lookAheadMetres = 5.0f;       // target point ahead on the route, at standstill
        float lookAheadSeconds = 0.35f;     // ... plus this much of the current speed
        float cornerGrip = 7.0f;            // m/s² of sideways acceleration it takes in a corner
        float brakingSeconds = 2.0f;        // how far ahead it looks for corners, in seconds of speed
        float throttleGain = 0.5f;          // throttle per m/s below the wanted speed
        float brakeGain = 0.25f;            // brake per m/s above the wanted speed
        float obstacleRayLength = 6.0f;     // metres at standstill, plus one second of speed
        float obstacleRayAngle = 15.0f;     // degrees of the side rays off the heading
        float sideRayShare = 0.5f;          // length of the side rays against the middle one
        float aheadRaySpread = 0.5f;        // metres either side of the middle ray of two more beside it
        float obstacleRaySeconds = 0.1f;    // the rays are cast again after this long
        float obstacleRayHeight = 0.5f;     // metres above the vehicle's origin
        float avoidOffset = 1.6f;           // metres it moves aside for a vehicle ahead
        float followGap = 4.0f;             // metres it keeps behind a vehicle it cannot pass yet
        float closingRate = 0.5f;           // m/s faster than that vehicle per metre beyond the gap
        float avoidRate = 1.5f;             // metres per second it moves aside and back
        float stuckSpeed = 1.0f;            // m/s below which it counts as stuck
        float stuckSeconds = 3.0f;          // stuck (or fallen over) this long: put back on the route
        float resetHeight = 0.6f;           // metres above the route where it is put back
        float searchWindow = 40.0f;         // metres either side of the last place searched each step
    };

    // scene data
    WaypointCircuit* circuit = nullptr;
    DrivenVehicle* vehicle = nullptr;  // the one on this object when not set
    float laneOffset = 0.0f;           // metres right (+) or left (-) of the route
    // The farthest it goes from the route either side, lane and moving aside included, metres
    // (keeps it off the walls of a road this much wider than twice it).
    float maxLateralOffset = 5.0f;
    float cruiseSpeed = 20.0f;         // m/s on straights
    Tuning tuning;
    // Asked every physics step; the vehicle waits while it answers false. Empty: always drive.
    std::function<bool()> startGate;

    // state
    float speedFactor = 1.0f;  // multiplies the cruise speed (the game may adjust it)
    float progress() const { return m_progress; }       // metres along the route
    float wantedSpeed() const { return m_wantedSpeed; }  // m/s, last step
    int resets() const { return m_resets; }

    // Puts the vehicle on the route at its current progress, at rest and facing along it.
    void ResetOntoRoute();

    // engine hooks
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    // the steps of one physics step, in order
    void TrackProgress();
    float CornerSpeed() const;
    float AvoidObstacles(float speed, float wanted);
    void CastObstacleRays(float length);
    float SteerTowardsRoute() const;
    void CheckStuck(float speed);

    float m_progress = 0.0f;
    float m_wantedSpeed = 0.0f;
    float m_avoid = 0.0f;       // current sideways shift for a vehicle ahead, metres
    float m_nearest[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};  // left, ahead, right, metres
    float m_nearestSpeed[3] = {0.0f, 0.0f, 0.0f};  // those vehicles' speeds along its heading, m/s
    float m_sinceRays = Mathf::Infinity;  // seconds since the rays were cast
    float m_stuckSeconds = 0.0f;
    int m_resets = 0;
};
