#pragma once
// The arrow keys and a pad's stick steering as racing games steer. A key (or the stick's
// deflection) asks for a turn rate, and every physics step the handlebar is set to give it: the
// turn a kinematic bike makes with the handlebar at a share of its steering limit (so it is
// tighter when slow, as the bike's steering curve asks), kept within the sideways grip the tyres
// hold at speed. The handlebar angle is the no-slip angle for that rate plus a correction by the turn
// rate still missing, so the bike turns at once, holds the rate while the key stays down (no
// wind-up), and on release is steered straight again without swinging to the other side.
//
// This replaces the desktop's former emulation of the phone's tilt from the keys; the phone's
// accelerometer keeps steering by the tilt rule (Horizontal = tilt × 3). The result is handed to
// the bike as its steering input Horizontal (handlebar angle over the steering limit), so a
// replay of the control record plays it back unchanged.

struct KeySteering {
    struct Tuning {
        float riseSeconds = 0.1f;           // from no demand to a full key's
        float fallSeconds = 0.08f;          // from a full key's back to none
        float fullLock = 1.4f;              // a full key's handlebar at most, share of the steering limit
        float maxLockDegrees = 5.0f;        // and never beyond the bike's own handlebar stop
        float gripAcceleration = 11.0f;     // m/s²: the sideways acceleration of a full key's turn at most
        float rateGain = 0.06f;             // handlebar degrees per degree a second of turn rate missing
        // The tyres slip, so the no-slip angle falls short: a factor on it is learnt while a key
        // is held, at this rate (per second, per share of the rate missing), within 1..maxSlipFactor.
        float slipLearnRate = 12.0f;
        float maxSlipFactor = 2.5f;
        float straightenSeconds = 0.3f;     // after the demand is back to none it steers the bike straight this long
        float walkingSpeed = 1.0f;          // m/s: below it the keys steer the handlebar directly
        float maxHorizontal = 2.0f;         // the steering input it hands over at most, either way
    };

    // What the bike is doing this physics step.
    struct Ride {
        float speed = 0.0f;          // m/s along the bike's heading
        float yawRate = 0.0f;        // degrees a second, positive turning right
        float steerLimit = 20.0f;    // degrees: the steering curve at this speed, as the bike clamps it
        float wheelBase = 1.4f;      // m
        float assistYawRate = 0.0f;  // degrees a second the steering assist adds to the key's turn
    };

    Tuning tuning;

    // One physics step. `keys` is -1 (left held), 0 or +1 (right held); `stick` the pad's stick,
    // -1..1, used while no key is held. Returns the steering input Horizontal for the bike, or
    // nothing once the keys and stick have been left alone long enough for the tilt to steer.
    bool Step(int keys, float stick, const Ride& ride, float seconds, float& horizontal);

    // The shaped demand, -1..1: a share of the full turn rate.
    float demand() const { return m_demand; }
    // The turn rate it asks for now (the assist's included), degrees a second.
    float targetYawRate() const { return m_targetYawRate; }
    // A full demand's turn rate for this ride, degrees a second.
    float FullYawRate(const Ride& ride) const;
    // The handlebar angle, degrees, that turns a bike of this ride at `yawRate` without slip.
    static float NoSlipDegrees(const Ride& ride, float yawRate);
    void Reset();

private:
    float m_demand = 0.0f;
    float m_idleSeconds = 1e9f;  // since the demand was last away from none
    float m_targetYawRate = 0.0f;
    float m_slipFactor = 1.0f;   // handlebar over the no-slip angle the tyres have asked for so far
};
