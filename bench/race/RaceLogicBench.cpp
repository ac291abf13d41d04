// The race logic's cost: a whole race with every computer rider, in game seconds simulated per
// wall second, and one frame of the race logic alone (progress, ranking, orientation, manager,
// camera, rider pose, engine sound, the riders' pace), without physics or any other system.

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "race/MyGamemanagermy.h"
#include "race/bike/AngleFindingmy.h"
#include "race/bike/bike_sound.h"
#include "race/bike/biker_logic_mecanim.h"
#include "race/camera/camSwitcher.h"
#include "race/control/Autopilot.h"
#include "race/progress/RaceResults.h"
#include "race/progress/TrackPointmy.h"
#include "race/progress/WaypointsManager.h"
#include "race/riders/AiRider.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kRaceScene = SceneCatalog::kFirstCareerScene + 14;  // the last career level: five riders
constexpr double kSliceSeconds = 10.0;                            // game time per iteration
constexpr double kLongestRaceSeconds = 400.0;

void BM_FullRaceAllRiders(benchmark::State& state)
{
    Autopilot::requested = true;
    GameHarness game;
    game.Open(kRaceScene);
    double raceSeconds = 0.0;
    double simulated = 0.0;
    int racesOver = 0;
    for (auto _ : state) {
        game.RunFor(kSliceSeconds);
        simulated += kSliceSeconds;
        raceSeconds += kSliceSeconds;
        state.PauseTiming();
        if (RaceResults::Summary().over || raceSeconds >= kLongestRaceSeconds) {
            racesOver += RaceResults::Summary().over ? 1 : 0;
            game.Open(kRaceScene);
            raceSeconds = 0.0;
        }
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["races_over"] = racesOver;
    state.counters["riders"] = static_cast<double>(MyGamemanagermy::_inst ? MyGamemanagermy::_inst->TotalAiplayers.size() : 0);
    Autopilot::requested = false;
}
BENCHMARK(BM_FullRaceAllRiders)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Every race-logic component of the scene, as one frame's Update and LateUpdate call them.
void BM_RaceLogicFrame(benchmark::State& state)
{
    Autopilot::requested = true;
    GameHarness game;
    game.Open(kRaceScene);
    game.RunFor(20.0);  // the countdown is over and the field is spread out
    World& world = game.world();
    std::vector<Component*> update;
    const auto add = [&](auto list) {
        for (Component* c : list)
            update.push_back(c);
    };
    add(world.FindObjectsOfType<WaypointsManager>());
    add(world.FindObjectsOfType<TrackPointmy>());
    add(world.FindObjectsOfType<AngleFindingmy>());
    add(world.FindObjectsOfType<MyGamemanagermy>());
    add(world.FindObjectsOfType<AiRider>());
    add(world.FindObjectsOfType<bike_sound>());
    add(world.FindObjectsOfType<biker_logic_mecanim>());
    const std::vector<camSwitcher*> cameras = world.FindObjectsOfType<camSwitcher>();
    for (auto _ : state) {
        for (Component* c : update)
            c->Update();
        for (camSwitcher* c : cameras)
            c->LateUpdate();
    }
    state.counters["components"] = static_cast<double>(update.size() + cameras.size());
    Autopilot::requested = false;
}
BENCHMARK(BM_RaceLogicFrame)->Unit(benchmark::kMicrosecond);

} // namespace
