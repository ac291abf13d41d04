// One frame of the main loop with many updating objects, and building a scene of many objects.

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Does a single addition per Update, so the frame time measured is chiefly the engine's cost of
// reaching each component.
class Spinner : public Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

ApplicationInfo BenchInfo()
{
    ApplicationInfo info;
    // Keeps whatever the engine stores under its data path in the temporary directory, apart from
    // a player's own files.
    info.persistentDataPath = std::filesystem::temp_directory_path() / "tiltrider-bench";
    return info;
}

void BuildObjects(int count)
{
    for (int i = 0; i < count; ++i)
        GameObject::Create("object")->AddComponent<Spinner>();
}

void BM_FrameWithUpdatingObjects(benchmark::State& state)
{
    Debug::SetConsoleEnabled(false);
    Engine engine(BenchInfo());
    const int count = static_cast<int>(state.range(0));
    engine.scenes().AddToBuild(0, "Bench", [count](Scene&) { BuildObjects(count); });
    engine.scenes().LoadScene(0);
    // These untimed frames let the requested load and the objects' first-frame work finish before
    // the loop, which would otherwise time them too.
    engine.RunFrame();
    engine.RunFrame();
    for (auto _ : state)
        engine.RunFrame();
    // Counts object updates, not frames: 50 iterations over 1000 objects give 50,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state)
{
    Debug::SetConsoleEnabled(false);
    Engine engine(BenchInfo());
    const int count = static_cast<int>(state.range(0));
    engine.scenes().AddToBuild(0, "A", [count](Scene&) { BuildObjects(count); });
    engine.scenes().AddToBuild(1, "B", [count](Scene&) { BuildObjects(count); });
    int next = 0;
    for (auto _ : state) {
        // Unloads the previous scene of `count` objects and builds and activates the next one.
        engine.scenes().LoadScene(next);
        // Carries out the requested load without running a frame, so no Spinner update enters the
        // time.
        engine.scenes().ProcessLoads();
        // Alternates 0, 1, 0, so each load after the first replaces the other scene.
        next = 1 - next;
    }
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
