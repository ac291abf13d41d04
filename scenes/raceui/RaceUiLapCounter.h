#pragma once
// Counts the laps on the HUD while the race runs: the race manager's lap text shows the lap the
// player's bike is riding over the level's laps ("1/3" from the start, "3/3" on the last lap),
// until the finish takes over the text.

#include "platform/core/Component.h"

class BikeLapProgress;
class TrackPointmy;

class RaceUiLapCounter : public Component {
public:
    // scene data
    BikeLapProgress* progress = nullptr;
    TrackPointmy* player = nullptr;

    void Update() override;

    // The lap being ridden after `lapsDone` of `laps`: the first from the start, the last once
    // it has begun (also past the finish).
    static int LapRidden(int lapsDone, int laps);

private:
    int m_shown = -1;
};
