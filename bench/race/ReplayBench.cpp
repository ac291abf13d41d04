// Replays: how fast a recorded race plays back headless (game seconds per wall second, to set
// beside the autopilot race it was recorded from), how many bytes a minute of race takes on disk,
// and how long writing and reading a race's file takes.

#include "race/bike/BikeCatalogue.h"
#include "race/control/Autopilot.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A single autopilot race, recorded on first use and then shared, feeds four measurements: playing
// it back, riding the same length live, encoding it and decoding it. Each benchmark fetches the
// recording before its timed loop, so the cost of riding it stays out of the figures. The two
// scene benchmarks switch to an empty scene with the timer paused, which keeps leaving the race
// out of the timing.
constexpr int kEmptyScene = 99;

// The autopilot's whole race on the first career level, as recorded.
const ReplayFile& FirstLevelRace()
{
    // The lambda returns by value, so the recording is copied out while the harness that made it
    // is still alive.
    static const ReplayFile race = [] {
        Autopilot::requested = true;
        GameHarness game;
        game.Open(SceneCatalog::kFirstCareerScene);
        // The null test on the recorder has to come before the read of its recording.
        game.RunUntil([] { return GameObject::Find("YOU") && ReplayRecorder::current &&
                                  ReplayRecorder::current->Recording().finished; },
                      200 * 60);
        game.RunFor(2.0);
        Autopilot::requested = false;
        return ReplayRecorder::current->Recording();
    }();
    return race;
}

void BM_ReplayFirstLevel(benchmark::State& state)
{
    // Fetched before this benchmark's own harness exists, because the first call runs a harness of
    // its own.
    const auto race = std::make_shared<const ReplayFile>(FirstLevelRace());
    GameHarness game;
    game.scenes().AddToBuild(kEmptyScene, "Empty", [](Scene&) {});
    for (auto _ : state) {
        // An empty string means the replay was accepted; otherwise its text becomes the
        // benchmark's error.
        if (const std::string refusal = ReplayPlayer::Prepare(race); !refusal.empty()) {
            state.SkipWithError(refusal.c_str());
            break;
        }
        game.Open(SceneCatalog::kFirstCareerScene);
        game.RunUntil([] { return !ReplayPlayer::current || ReplayPlayer::current->done(); }, 200 * 60);
        state.PauseTiming();
        if (!ReplayPlayer::current || ReplayPlayer::current->diverged())
            state.SkipWithError("the replay did not play to its end");
        game.Open(kEmptyScene);
        state.ResumeTiming();
    }
    // A 90 s race replayed 4 times in 6 s of measured time gives 360 / 6 = 60.
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(race->Seconds() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayFirstLevel)->Unit(benchmark::kMillisecond);

void BM_RecordedRaceFirstLevel(benchmark::State& state)
{
    // Must precede setting the autopilot flag: a first call records the race and leaves the flag
    // false.
    const double seconds = FirstLevelRace().Seconds();
    Autopilot::requested = true;
    GameHarness game;
    game.scenes().AddToBuild(kEmptyScene, "Empty", [](Scene&) {});
    for (auto _ : state) {
        game.Open(SceneCatalog::kFirstCareerScene);
        game.RunFor(seconds);
        state.PauseTiming();
        game.Open(kEmptyScene);  // the run is kept in replays/ here, outside the timing
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Autopilot::requested = false;
}
BENCHMARK(BM_RecordedRaceFirstLevel)->Unit(benchmark::kMillisecond);

void BM_EncodeRace(benchmark::State& state)
{
    const ReplayFile& race = FirstLevelRace();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = race.Encode();
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // For example, 30000 bytes for a 90 s race is 30000 / 1.5 = 20000 per minute.
    state.counters["bytes_per_minute"] = static_cast<double>(bytes) / (race.Seconds() / 60.0);
}
BENCHMARK(BM_EncodeRace)->Unit(benchmark::kMillisecond);

void BM_DecodeRace(benchmark::State& state)
{
    // Encoded once, outside the loop, so only decoding is timed.
    const std::vector<std::uint8_t> file = FirstLevelRace().Encode();
    for (auto _ : state) {
        const ReplayFile::ReadResult read = ReplayFile::Decode(file);
        if (!read)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.replay->steps.data());
    }
}
BENCHMARK(BM_DecodeRace)->Unit(benchmark::kMillisecond);

} // namespace
