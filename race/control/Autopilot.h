#pragma once
// Rides the player's bike as a player's fingers would: every physics step it sets the phone's
// sideways tilt and holds or releases the on-screen forward, back and rear-brake buttons. It
// steers towards a point ahead on the centre line (pure pursuit) and brakes early enough to meet
// each corner ahead at the speed the tyres hold. Riders ahead on its line are passed on the side
// with more room, or followed when there is none. Past the finish line it rides on round the track
// as a player would. It never holds the forward and back buttons in the same step: between them
// both are released for a frame. Used by --autopilot and the race tests.
//
// It must run its physics step before keyboardControls reads the tilt, so the race scene builder
// creates it first when `requested` is set.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <vector>

class BikeControls_v;
class Rigidbody;
class controlHub;
class pro_bike5;

class Autopilot : public Component {
public:
    // The next race scene gets an autopilot on the player's bike (the --autopilot option).
    static inline bool requested = false;

    // scene data
    std::vector<Vector3> centreLine;  // closed loop of evenly spaced points, driving order, metres
    float pointSpacing = 2.0f;        // metres between them
    float roadWidth = 12.0f;          // metres
    pro_bike5* bike = nullptr;
    BikeControls_v* buttons = nullptr;
    // tuning
    float cornerAcceleration = 6.5f;  // m/s² of sideways grip it plans corners with
    float brakeDeceleration = 4.5f;   // m/s² it plans braking with
    float maxSpeed = 60.0f;           // m/s it never aims above
    float lookAheadBase = 5.0f;       // m of look-ahead at rest
    float lookAheadPerSpeed = 0.45f;  // s: extra look-ahead per m/s
    float passingGap = 3.5f;          // m sideways it keeps from a rider it passes
    float wallMargin = 2.0f;          // m it keeps from the walls when it moves off the centre line

    // state
    float targetSpeed() const { return m_targetSpeed; }  // m/s
    float tilt() const { return m_tilt; }                // g

    // engine hooks
    void Start() override;
    void FixedUpdate() override;

private:
    enum class Pedal { None, Forward, Back };

    void Prepare();
    int NearestPoint(Vector3 position);
    float Steer(Vector3 position, Vector3 forward, float speed);
    // Moves the line it rides off the centre to pass riders ahead; returns a speed cap, m/s.
    float AvoidRiders(Vector3 position, Vector3 forward, float speed);
    float PlanSpeed(float speed) const;
    void Press(Pedal pedal);
    void SetTilt(float x);

    controlHub* m_hub = nullptr;
    Rigidbody* m_body = nullptr;
    std::vector<float> m_cornerSpeed;  // m/s the tyres hold at each centre-line point
    std::vector<Handle<Rigidbody>> m_riders;  // the other bodies on the track
    float m_offset = 0.0f;             // m right of the centre line it rides
    int m_nearest = -1;
    Pedal m_pedal = Pedal::None;
    int m_releasedFrame = -1;  // frame in which it last let go of a button to press the other
    float m_targetSpeed = 0.0f;
    float m_tilt = 0.0f;
};
