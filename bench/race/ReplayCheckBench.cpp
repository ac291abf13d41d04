// The server's proof of a leaderboard time: one whole check of the autopilot's level-1 race
// (the replay decoded, its race scene built in a fresh engine and data folder, ridden again to its
// award), in wall milliseconds, with the size of the file checked.

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/RaceRun.h"
#include "app/ReplayCheck.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "race/replay/ReplayRecorder.h"
#include "scenes/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

const std::filesystem::path kAssets = TILTRIDER_SOURCE_DIR "/assets";

// The autopilot's level-1 race on bike 2, recorded to the end of the recorder's after-race time.
std::vector<std::uint8_t> FirstLevelRecording()
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tiltrider-checkbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    ApplicationInfo info = ApplicationInfo::FromEnvironment(kAssets);
    info.persistentDataPath = data;
    std::vector<std::uint8_t> bytes;
    {
        Engine engine(std::move(info), std::make_unique<SteppedClock>(1.0 / 60.0));
        EngineSetup::AddGameSubsystems(engine);
        SceneCatalog::RegisterAll(engine.scenes(), {});
        LaunchOptions options;
        options.headless = true;
        options.autopilot = true;
        options.bike = 2;
        RaceRun race(options, engine);
        engine.scenes().LoadScene(SceneCatalog::kFirstCareerScene);
        for (int frame = 0; frame < 60 * 60 * 6 && !race.RaceOver(); ++frame)
            engine.RunFrame();
        for (int frame = 0; frame < 60 * 11; ++frame)
            engine.RunFrame();
        if (ReplayRecorder::current)
            bytes = ReplayRecorder::current->Recording().Encode();
        engine.Quit();
    }
    std::filesystem::remove_all(data);
    return bytes;
}

void BM_ReplayCheckFirstLevel(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = FirstLevelRecording();
    for (auto _ : state) {
        const ReplayCheck::Result r = ReplayCheck::Run(bytes, {.assets = kAssets, .limits = {}});
        if (!r || !r.outcome->finished)
            state.SkipWithError("the check did not prove the race");
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReplayCheckFirstLevel)->Unit(benchmark::kMillisecond);

} // namespace
