#pragma once
// The race's shared control record, on the scene object "gameScenario". The input sources write
// it; the bike controller, the rider and camera, the sounds and the race logic read it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;

class controlHub : public Component {
public:
    // race flags
    bool LevlCmpltenginesoundof = false;  // the player's race is over: engine sound off
    bool startRace = false;               // the start countdown has ended
    bool raceFinish = false;              // carried; nothing sets it
    bool isLevelCompleted = false;        // the player has finished

    // inputs
    float Vertical = 0.0f;             // throttle (> 0) or brake (< 0), -2.224 .. 1
    float Horizontal = 0.0f;           // steering, positive = right
    float VerticalMassShift = 0.0f;    // rider weight fore (+) / aft (-), -1 .. 1
    float HorizontalMassShift = 0.0f;  // rider weight right (+) / left (-), -1 .. 1
    bool ESPMode = false;              // front braking does not shift the centre of mass
    bool rearBrakeOn = false;
    bool restartBike = false;
    bool fullRestartBike = false;
    bool reverse = false;              // a reverse toggle was asked for this frame
    bool responWhileColideRight = false;  // carried
    bool responWhileColideLeft = false;   // carried
    bool ismobilecontrolsEnable = true;   // touch and tilt (else keyboard); cleared by a fall

    // state of the bike
    float angle = 0.0f;       // current steering limit, degrees
    float speedval = 0.0f;    // km/h with one decimal
    int currentbike = 0;      // bike number; picks the engine torque

    // respawn
    Vector3 ResponingPositin;
    Handle<Transform> responTolookAt;  // the point the bike faces after a respawn
    bool watchvedioRespornv = false;
    bool watchvedoResornCallback = false;

    // the race's copies of the two pop-up templates
    Handle<GameObject> LevelFailedPopUp;
    Handle<GameObject> watchVideoPopUp;

    // Raised at a fall and at a respawn, after the sound manager has played the hurt or respawn sound.
    static inline Event<> HurtClipEvent;
    static inline Event<> RespawnEvent;
    // Raised once per race when the start countdown sets startRace; the computer riders' start
    // pose listens to it.
    static inline Event<> StartRaceEvent;

    void OnHurt();
    void OnRespawn();
    void LevelFailed();
    void ShowVideoWatchPopUp();

    // The record of the current race scene, or null outside a race.
    static controlHub* Find();
};
