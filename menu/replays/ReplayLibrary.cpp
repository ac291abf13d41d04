/*
 * Builds the list of kept runs from the replay folder and opens one of them. KeptRuns loads each
 * matching file, copies what the page shows into an Entry and sorts the result; an Entry then
 * writes its own line in the player's language. Watch loads the file again instead of using the
 * listed data, hands the replay to ReplayPlayer and starts the scene load only once that has
 * accepted it.
 */
#include "menu/replays/ReplayLibrary.h"

#include "game/LoadingBar.h"
#include "localisation/LanguageHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "race/replay/ReplayFile.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"
#include "race/replay/ReplayScenes.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

// "1st", "2nd": the suffix in the player's language ("1.", "1º", "1re").
std::string Place(int position)
{
    if (position <= 0)
        return "";
    // Numbers ending in 11, 12 and 13 take "th": 21 gives 21st, but 111 % 100 is 11, so it gives
    // 111th.
    const char* suffix = position % 10 == 1 && position % 100 != 11   ? "st"
                         : position % 10 == 2 && position % 100 != 12 ? "nd"
                         : position % 10 == 3 && position % 100 != 13 ? "rd"
                                                                      : "th";
    return std::to_string(position) + LanguageHandler::Translate(suffix);
}

// The day a file was last written, in local time, or "" when that cannot be read.
std::string DayWritten(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, ec);
    if (ec)
        return {};
    // The file clock may count from another epoch than the system clock, so the distance from now
    // is measured on the file clock and added to the system's present: a file written two hours
    // ago gives now minus two hours.
    const auto system = std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                                written - std::filesystem::file_time_type::clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

std::string ReplayLibrary::Entry::Line(const std::vector<std::string>& bikeNames) const
{
    std::string line = LanguageHandler::Translate(lastRun ? "LAST RUN" : "BEST") + "   " + LanguageHandler::TranslateText(title) +
                       "   " + ReplayFile::ClockText(raceSeconds);
    if (!finished)
        line += "   " + LanguageHandler::Translate("not finished");
    else if (const std::string place = Place(position); !place.empty())
        line += "   " + place;
    // The bike number counts from 0; a number without a name in the list, say 4, is shown as BIKE
    // 5.
    line += "   " + (bike >= 0 && bike < static_cast<int>(bikeNames.size()) ? bikeNames[static_cast<std::size_t>(bike)]
                                                                             : LanguageHandler::TranslateText("BIKE " + std::to_string(bike + 1)));
    if (!date.empty())
        line += "   " + date;
    return line;
}

std::vector<ReplayLibrary::Entry> ReplayLibrary::KeptRuns()
{
    std::vector<Entry> runs;
    const std::filesystem::path folder = ReplayRecorder::LastRunPath().parent_path();
    std::error_code ec;
    // A missing folder gives an empty list here, and the error code overload keeps a failed check
    // from throwing.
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
        const ReplayScenes::RaceScene* scene = ReplayScenes::Find(r.sceneIndex);
        // The scene's menu title is used only when the index and the stored scene name agree;
        // otherwise the name from the file is shown.
        runs.push_back({.file = f.path(),
                        .lastRun = last,
                        .sceneName = r.sceneName,
                        .sceneIndex = r.sceneIndex,
                        .title = scene && scene->name == r.sceneName ? scene->title : r.sceneName,
                        .finished = r.finished,
                        .raceSeconds = r.RaceLength(),
                        .position = r.position,
                        .bike = r.bike,
                        .date = DayWritten(f.path())});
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
    // Read out before the move below, after which the replay's contents must not be relied on.
    const int scene = read.replay->sceneIndex;
    error = ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(std::move(*read.replay)));
    // Prepare answers with a text; an empty one means the replay may be played.
    if (!error.empty())
        return false;
    if (LoadingBar::inst)
        LoadingBar::inst->LoadScene(scene);
    else
        SceneManager::LoadSceneAsync(scene);
    return true;
}
