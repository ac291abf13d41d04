#pragma once
// The race's hold on a computer rider's driver: at its start it finds the control record and
// gates the driver on startRace, so the riders wait for the countdown; every frame it sets the
// driver's pace by the gap to the player, so the field stays together (faster when behind the
// player, slower when far ahead).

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

    // state
    controlHub* outsideControls = nullptr;
    // The pace for a gap to the player, metres (positive: the player is ahead).
    float PaceFor(float gapMetres) const;

    // engine hooks
    void Start() override;
    void Update() override;

private:
    TrackPointmy* m_own = nullptr;  // this rider's tracker
};
