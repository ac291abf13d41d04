#pragma once
// The runs the game keeps in the data folder's replays/ (the last run and each level's best), as
// the REPLAYS page lists them, and the way from that page into a replay: the run is read, checked
// (ReplayPlayer::Prepare) and its race scene opened through the loading bar with the replay
// player waiting in it.

#include <filesystem>
#include <string>
#include <vector>

namespace ReplayLibrary {

struct Entry {
    std::filesystem::path file;
    bool lastRun = false;        // else the best run of its level
    std::string sceneName;
    int sceneIndex = 0;
    std::string title;           // the level as the menu names it: "LEVEL 1", "QUICK RACE"
    bool finished = false;
    // The race clock at the end of the run (ReplayFile::RaceLength): the time the replay's own
    // clock shows when it ends; the race time of a finished race. Seconds.
    double raceSeconds = 0.0;
    int position = 0;            // 0 when the race was not ranked
    int bike = 0;                // the garage's bike number ridden
    std::string date;            // the day the run was kept, local time: "2027-01-03"
    // "LAST RUN   LEVEL 3   1:28.04   1st   SCOUT 125   2027-01-03"; the bike by its garage name
    // when bikeName has one for it, else "BIKE <n + 1>".
    std::string Line(const std::vector<std::string>& bikeNames = {}) const;
};

// The last run first, then the best runs by scene; files that do not read are left out.
std::vector<Entry> KeptRuns();

// Reads the run and opens its race scene to replay it. False, with the reason, when the file
// does not read or may not be played (ReplayPlayer::Prepare); nothing is loaded then.
bool Watch(const std::filesystem::path& file, std::string& error);

} // namespace ReplayLibrary
