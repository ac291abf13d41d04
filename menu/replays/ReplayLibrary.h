#pragma once
// The runs the game keeps in the data folder's replays/ (the last run and each level's best), as
// the REPLAYS page lists them, and the way from that page into a replay: the run is read, its
// race scene checked and opened through the loading bar with the replay player waiting in it.

#include <filesystem>
#include <string>
#include <vector>

namespace ReplayLibrary {

struct Entry {
    std::filesystem::path file;
    bool lastRun = false;        // else the best run of its level
    std::string sceneName;
    int sceneIndex = 0;
    bool finished = false;
    float raceSeconds = 0.0f;    // to the finish, or the length of the recording
    int position = 0;            // 0 when the race was not ranked
    // "LAST RUN   Level03   1:28.04   1st"
    std::string Line() const;
};

// The last run first, then the best runs by scene; files that do not read are left out.
std::vector<Entry> KeptRuns();

// Reads the run and opens its race scene to replay it. False, with the reason, when the file
// does not read or its race is not in this build; nothing is loaded then.
bool Watch(const std::filesystem::path& file, std::string& error);

} // namespace ReplayLibrary
