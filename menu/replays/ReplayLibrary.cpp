#include "menu/replays/ReplayLibrary.h"

#include "game/LoadingBar.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "race/replay/ReplayFile.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::string Place(int position)
{
    if (position <= 0)
        return "";
    const char* suffix = position % 10 == 1 && position % 100 != 11   ? "st"
                         : position % 10 == 2 && position % 100 != 12 ? "nd"
                         : position % 10 == 3 && position % 100 != 13 ? "rd"
                                                                      : "th";
    return std::to_string(position) + suffix;
}

} // namespace

std::string ReplayLibrary::Entry::Line() const
{
    const int hundredths = static_cast<int>(raceSeconds * 100.0f + 0.5f);
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    std::string line = std::string(lastRun ? "LAST RUN" : "BEST") + "   " + sceneName + "   " + time;
    if (!finished)
        line += "   not finished";
    else if (const std::string place = Place(position); !place.empty())
        line += "   " + place;
    return line;
}

std::vector<ReplayLibrary::Entry> ReplayLibrary::KeptRuns()
{
    std::vector<Entry> runs;
    const std::filesystem::path folder = ReplayRecorder::LastRunPath().parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return runs;
    for (const std::filesystem::directory_entry& f : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = f.path().filename().string();
        const bool last = f.path().filename() == ReplayRecorder::kLastRun;
        if (!last && (name.rfind("best-", 0) != 0 || f.path().extension() != ".trpl"))
            continue;
        const ReplayFile::ReadResult read = ReplayFile::Load(f.path());
        if (!read)
            continue;
        const ReplayFile& r = *read.replay;
        runs.push_back({f.path(), last, r.sceneName, r.sceneIndex, r.finished,
                        r.finished ? r.RaceSeconds() : static_cast<float>(r.Seconds()), r.position});
    }
    std::sort(runs.begin(), runs.end(), [](const Entry& a, const Entry& b) {
        if (a.lastRun != b.lastRun)
            return a.lastRun;
        return a.sceneIndex < b.sceneIndex;
    });
    return runs;
}

bool ReplayLibrary::Watch(const std::filesystem::path& file, std::string& error)
{
    ReplayFile::ReadResult read = ReplayFile::Load(file);
    if (!read) {
        error = read.error;
        return false;
    }
    const int scene = read.replay->sceneIndex;
    error = ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(std::move(*read.replay)));
    if (!error.empty())
        return false;
    if (LoadingBar::inst)
        LoadingBar::inst->LoadScene(scene);
    else
        SceneManager::LoadSceneAsync(scene);
    return true;
}
