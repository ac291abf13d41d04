// What following the language costs in the menu scene: a change of language (every registered
// observer redrawn), and a frame of the menu with its texts' followers watching their labels.
// Counter: observers registered.
#include "localisation/LanguageHandler.h"
#include "platform/core/Debug.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

void OpenMenu(GameHarness& game)
{
    Debug::SetConsoleEnabled(false);
    game.Open(SceneCatalog::kBootScene);
    game.RunUntilScene("MenuScene");
    game.RunFrames(30);
}

void BM_LanguageSwitch(benchmark::State& state)
{
    GameHarness game;
    OpenMenu(game);
    LanguageHandler* handler = LanguageHandler::Instance();
    if (!handler) {
        state.SkipWithError("no language handler");
        return;
    }
    int language = 0;
    for (auto _ : state) {
        language = (language + 1) % 6;
        handler->SetLanguageIndex(language);
    }
    state.counters["observers"] = static_cast<double>(LanguageHandler::observers.size());
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameHeadless(benchmark::State& state)
{
    GameHarness game;
    OpenMenu(game);
    for (auto _ : state)
        game.RunFrames(1);
    state.counters["observers"] = static_cast<double>(LanguageHandler::observers.size());
}
BENCHMARK(BM_MenuFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
