/*
 * Puts the game's subsystems and scenes on the bare engine, then drives it by scene.
 */
#include "tests/support/GameHarness.h"

#include "app/EngineSetup.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "scenes/SceneCatalog.h"

GameHarness::GameHarness(std::filesystem::path dataFolder, SceneCatalog::Options options)
    : EngineHarness(std::move(dataFolder))
{
    SetUp(engine(), options);
    // The base constructor has already created the engine while the hook was empty, hence the
    // direct call above. The hook repeats the set-up on Restart, with its own copy of the options.
    onEngineCreated = [options](Engine& e) { SetUp(e, options); };
}

void GameHarness::SetUp(Engine& engine, const SceneCatalog::Options& options)
{
    EngineSetup::AddGameSubsystems(engine, std::make_unique<ScriptedInput>());
    SceneCatalog::RegisterAll(engine.scenes(), options);
}

void GameHarness::Open(int buildIndex)
{
    scenes().LoadScene(buildIndex);
    RunFrames(2);
}

bool GameHarness::RunUntilScene(const std::string& name, int maxFrames)
{
    return RunUntil([&] { return scenes().activeScene().name == name; }, maxFrames);
}
