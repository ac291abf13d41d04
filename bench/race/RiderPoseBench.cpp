// What the riders' looks cost: one animation pass of a race (the player's rider blending its
// poses and reaching the grips, and every computer rider; argument 0: nobody sees the riders, as
// in a headless run, so only the states advance), and building the first level's scene (bike
// bodies, riders and their poses, the merged scenery).

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RiderAnimationPass(benchmark::State& state)
{
    GameHarness game;
    game.Open(SceneCatalog::kFirstCareerScene);
    game.RunFrames(240);  // the race under way
    AnimationSystem* animation = game.engine().GetSubsystem<AnimationSystem>();
    if (!animation) {
        state.SkipWithError("no animation system");
        return;
    }
    animation->SetPosesShown(state.range(0) != 0);
    for (auto _ : state)
        animation->AfterRoutines();
    state.counters["animators"] = animation->animatorCount();
}
BENCHMARK(BM_RiderAnimationPass)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BuildFirstLevel(benchmark::State& state)
{
    GameHarness game;
    for (auto _ : state) {
        game.Open(SceneCatalog::kFirstCareerScene);
        game.RunFrames(1);
    }
}
BENCHMARK(BM_BuildFirstLevel)->Unit(benchmark::kMillisecond);

} // namespace
