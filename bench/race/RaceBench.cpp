// How fast a race runs headless: game seconds simulated per wall second while the autopilot rides
// the first career level (the figure behind long automated rides and the race tests' time). As in
// the game's headless runs, nobody sees the riders: their animators pose no bones.

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "race/bike/BikeCatalogue.h"
#include "race/control/Autopilot.h"
#include "scenes/SceneCatalog.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/RaceSceneBuilder.h"
#include "scenes/race/RaceSceneParts.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kGameSecondsPerIteration = 30.0;

void BM_AutopilotFirstLevel(benchmark::State& state)
{
    Autopilot::requested = true;
    BikeCatalogue::commandLineBike = static_cast<int>(state.range(0));
    GameHarness game;
    if (AnimationSystem* animation = game.engine().GetSubsystem<AnimationSystem>())
        animation->SetPosesShown(false);
    game.Open(SceneCatalog::kFirstCareerScene);
    double simulated = 0.0;
    for (auto _ : state) {
        game.RunFor(kGameSecondsPerIteration);
        simulated += kGameSecondsPerIteration;
        // Start again before the lap is over, so the bike is always riding.
        state.PauseTiming();
        if (simulated >= 60.0) {
            game.Open(SceneCatalog::kFirstCareerScene);
            simulated = 0.0;
        }
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        kGameSecondsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Autopilot::requested = false;
    BikeCatalogue::commandLineBike.reset();
}
BENCHMARK(BM_AutopilotFirstLevel)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

// The autopilot alone: the first level's track with its computer riders left out.
void BM_AutopilotAloneFirstLevel(benchmark::State& state)
{
    constexpr int kAloneScene = 99;
    auto level = LevelData::Load(TILTRIDER_SOURCE_DIR "/assets/levels/Level01.json");
    if (!level) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.value->racers.clear();
    Autopilot::requested = true;
    GameHarness game;
    if (AnimationSystem* animation = game.engine().GetSubsystem<AnimationSystem>())
        animation->SetPosesShown(false);
    game.scenes().AddToBuild(kAloneScene, "Level01Alone", [data = *level.value](Scene&) {
        RaceSceneParts parts;
        RaceSceneBuilder::Build(data, parts);
    });
    game.Open(kAloneScene);
    double simulated = 0.0;
    for (auto _ : state) {
        game.RunFor(kGameSecondsPerIteration);
        simulated += kGameSecondsPerIteration;
        state.PauseTiming();
        if (simulated >= 60.0) {
            game.Open(kAloneScene);
            simulated = 0.0;
        }
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        kGameSecondsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Autopilot::requested = false;
}
BENCHMARK(BM_AutopilotAloneFirstLevel)->Unit(benchmark::kMillisecond);

} // namespace
