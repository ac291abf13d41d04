#include "tests/support/GameHarness.h"

#include "app/EngineSetup.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "scenes/SceneCatalog.h"

GameHarness::GameHarness(std::filesystem::path dataFolder) : EngineHarness(std::move(dataFolder))
{
    SetUp(engine());
    onEngineCreated = SetUp;
}

void GameHarness::SetUp(Engine& engine)
{
    EngineSetup::AddGameSubsystems(engine, std::make_unique<ScriptedInput>());
    SceneCatalog::RegisterAll(engine.scenes(), {});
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
