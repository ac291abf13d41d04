// What a frame of the game costs in a real window at 1280 x 720: the menu as a first start shows
// it (the daily bonus over the home page), and the first career level ridden by the autopilot.
// The figure is CPU time of the whole process per frame, the driver's threads included, which is
// what a software renderer (Xvfb and Mesa's llvmpipe) spends to present a frame; frames run
// unpaced on the harness's stepped 60 Hz clock. Counters: cpu_ms_per_frame (mean), the median
// and 95th percentile wall time of a frame, draw calls and triangles of the last frame, and the
// peak memory of the process. The multisampled race shows what 4x anti-aliasing would cost the
// software renderer, which otherwise draws without it. Needs a display; skips without one.

#include "platform/core/Debug.h"
#include "platform/window/RenderSystem.h"
#include "race/control/Autopilot.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Frames before the measurement: the scene's first frames build it, rasterise its text and
// compile the driver's shader variants; the race's also count down its start (3 s).
constexpr int kMenuWarmupFrames = 90;
constexpr int kRaceWarmupFrames = 240;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void RunSceneFrames(benchmark::State& state, int buildIndex, bool autopilot, int warmupFrames, bool msaa = false)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    Debug::SetConsoleEnabled(false);
    Autopilot::requested = autopilot;
    GameHarness game;
    WindowOptions options;  // 1280 x 720
    options.vsync = false;
    options.frameRateCap = 0;
    // The software renderer draws without multisampling unless asked; the variant shows its cost.
    options.msaaOnSoftware = msaa;
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        Autopilot::requested = false;
        return;
    }
    RenderSystem& renderer = game.engine().AddSubsystem(std::move(window));
    game.Open(buildIndex);
    game.RunFrames(warmupFrames);

    std::vector<double> wallMs;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.RunFrames(1);
        wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpuMs = (ProcessCpuSeconds() - cpuStart) * 1000.0;
    if (const char* shot = std::getenv("TILTRIDER_BENCH_SCREENSHOT")) {
        renderer.RequestScreenshot(std::string(shot) + "-" + std::to_string(buildIndex) + ".png");
        game.RunFrames(1);
    }
    std::sort(wallMs.begin(), wallMs.end());
    state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(wallMs.size());
    state.counters["median_ms"] = wallMs[wallMs.size() / 2];
    state.counters["p95_ms"] = wallMs[std::min(wallMs.size() - 1, wallMs.size() * 95 / 100)];
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["triangles"] = renderer.lastFrameStats().triangles;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["msaa_samples"] = renderer.msaaSamples();
    Autopilot::requested = false;
}

void BM_MenuFrame(benchmark::State& state)
{
    RunSceneFrames(state, SceneCatalog::kMenuScene, false, kMenuWarmupFrames);
}
BENCHMARK(BM_MenuFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RaceFrame(benchmark::State& state)
{
    RunSceneFrames(state, SceneCatalog::kFirstCareerScene, true, kRaceWarmupFrames);
}
BENCHMARK(BM_RaceFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RaceFrameMultisampled(benchmark::State& state)
{
    RunSceneFrames(state, SceneCatalog::kFirstCareerScene, true, kRaceWarmupFrames, true);
}
BENCHMARK(BM_RaceFrameMultisampled)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
