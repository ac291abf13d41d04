#pragma once
// The race's hold on a computer rider's driver: at its start it finds the control record and
// gates the driver on startRace, so the riders wait for the countdown; every frame it sets the
// driver's pace by the gap to the player, so the field stays together (faster when behind the
// player, slower when far ahead), and lets it swing slowly about that, each rider on its own
// beat, so riders have their good and bad spells and pass each other during a race.

#include "platform/core/Component.h"

class TrackPointmy;
class WaypointDriver;
class controlHub;

class AiRider : public Component {
public:
    // scene data
    WaypointDriver* driver = nullptr;       // on the same object when not set
    TrackPointmy* player = nullptr;         // the player's tracker
    float catchUp = 0.1f;                   // share of the speed gained or lost at the largest gap
    float metresPerWaypoint = 12.0f;        // spacing of the centre line's waypoints
    float fullGapMetres = 150.0f;           // gap at which the whole catchUp applies
    float paceSwing = 0.06f;                // share of the speed gained and lost over a swing
    float swingSeconds = 45.0f;             // length of one swing
    float swingPhase = 0.0f;                // radians: where in its swing the rider starts

    // state
    controlHub* outsideControls = nullptr;
    // The pace for a gap to the player, metres (positive: the player is ahead).
    float PaceFor(float gapMetres) const;
    // The swing's factor `seconds` into the race.
    float SwingAt(float seconds) const;

    // engine hooks
    void Start() override;
    void Update() override;

private:
    TrackPointmy* m_own = nullptr;  // this rider's tracker
    float m_raceSeconds = 0.0f;     // since the start
};
