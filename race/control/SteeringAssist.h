#pragma once
// A gentle steering assist for the player, as many racing games offer: it adds a turn towards
// the racing line (pure pursuit of a point ahead on the centre line), a share of what the player
// leaves missing, and a larger share as the bike nears a wall. It never steers against a held
// key (or the pad's stick) beyond a small share of the turn the key asks for, never brakes or
// throttles, and is off for computer riders. On by default; the setting is the preference
// "assistOnoff" (1 on, 0 off). It works in turn rate, as the keys do (KeySteering); the race's
// inputs hand the sum to the bike as its steering input, which a replay records as it is.

#include "platform/math/Vector3.h"

#include <vector>

class SteeringAssist {
public:
    static constexpr const char* kSettingKey = "assistOnoff";
    // The player's setting; on unless switched off.
    static bool Enabled();
    static void SetEnabled(bool on);

    struct Tuning {
        float lineShare = 0.8f;        // share of the missing turn it adds on open road
        float wallShare = 1.0f;        // the share it rises to at the wall
        float wallMargin = 4.0f;       // m from the wall where the share starts rising
        float againstShare = 0.15f;    // most it turns against a held key, share of the key's turn rate
        float lookAheadBase = 5.0f;    // m ahead at rest
        float lookAheadPerSpeed = 0.3f;  // s: more look-ahead per m/s
        float minSpeed = 3.0f;         // m/s: slower than this it leaves the bike alone
        float gripShare = 1.7f;        // its turn at most, share of a full key's (the tyres hold more)
    };

    // What the assist needs to know this physics step.
    struct Ride {
        Vector3 position;             // m
        Vector3 forward;              // the bike's heading
        float speed = 0.0f;           // m/s along it
        float playerYawRate = 0.0f;   // degrees a second the player's keys or tilt ask for
        bool keyHeld = false;         // the player holds a key (or the stick) this step
        float fullYawRate = 0.0f;     // degrees a second a full key turns with
    };

    // scene data
    bool enabled = true;
    std::vector<Vector3> centreLine;  // closed loop of evenly spaced points, driving order, m
    float roadWidth = 12.0f;          // m between the walls
    Tuning tuning;

    // The turn rate it adds this step, degrees a second, positive to the right; 0 when off.
    float YawRate(const Ride& ride);
    // Metres right of the centre line at the last step.
    float offset() const { return m_offset; }

private:
    int NearestPoint(Vector3 position);

    int m_nearest = -1;
    float m_offset = 0.0f;
};
