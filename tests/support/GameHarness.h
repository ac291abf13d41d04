#pragma once
// The headless harness with the game on top: the game's subsystems (scripted input, UI events,
// animator pass, tweens, the silent mixer) and all scenes registered, as the program has them.

#include "scenes/SceneCatalog.h"
#include "tests/support/EngineHarness.h"

class GameHarness : public EngineHarness {
public:
    explicit GameHarness(std::filesystem::path dataFolder = {}, SceneCatalog::Options options = {});

    // Loads a scene by build index and runs the frames that build it and start its objects.
    void Open(int buildIndex);
    // Runs frames until the active scene has this name; false after maxFrames.
    bool RunUntilScene(const std::string& name, int maxFrames = 600);

private:
    static void SetUp(Engine& engine, const SceneCatalog::Options& options);
};
