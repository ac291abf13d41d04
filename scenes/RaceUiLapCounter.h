#pragma once
// Counts the laps on the HUD while the race runs: the race manager's lap text shows the laps the
// player's bike has completed over the level's laps, until the finish takes over the text.

#include "platform/core/Component.h"

class BikeLapProgress;
class TrackPointmy;

class RaceUiLapCounter : public Component {
public:
    // scene data
    BikeLapProgress* progress = nullptr;
    TrackPointmy* player = nullptr;

    void Update() override;

private:
    int m_shown = -1;
};
