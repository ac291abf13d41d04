#pragma once
// The laps of one career level, as the race manager's lap counter shows them.

struct lvls {
    int toTalLapsCount = 1;  // laps of the level
    int lapsDone = 0;        // scene data shown before the finish; nothing changes it
};
