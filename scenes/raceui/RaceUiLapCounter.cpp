/*
 * Sends the player's current lap to the race manager's text when the number changes, and stops
 * once the player has finished.
 */
#include "scenes/raceui/RaceUiLapCounter.h"

#include "race/MyGamemanagermy.h"
#include "race/progress/BikeLapProgress.h"
#include "race/progress/TrackPointmy.h"

void RaceUiLapCounter::Update()
{
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    if (!manager || !progress || (player && player->finished()))
        return;
    const int riding = LapRidden(progress->lapsDone(), progress->laps);
    if (riding == m_shown)
        return;
    m_shown = riding;
    manager->ShowLaps(riding);
}

int RaceUiLapCounter::LapRidden(int lapsDone, int laps)
{
    // With 3 laps, 0 done gives 1 and 3 done stays at 3; a lap total of 0 still gives 1.
    return Mathf::Clamp(lapsDone + 1, 1, Mathf::Max(laps, 1));
}
