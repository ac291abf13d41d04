/*
 * Passes the player's completed laps, capped at the race's lap count, to the race manager whenever
 * they change.
 */
#include "scenes/RaceUiLapCounter.h"

#include "race/BikeLapProgress.h"
#include "race/MyGamemanagermy.h"
#include "race/TrackPointmy.h"

void RaceUiLapCounter::Update()
{
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    if (!manager || !progress || (player && player->finished()))
        return;
    const int done = Mathf::Min(progress->lapsDone(), progress->laps);
    // m_shown starts at -1, so a count of 0 is sent too.
    if (done == m_shown)
        return;
    m_shown = done;
    manager->ShowLaps(done);
}
