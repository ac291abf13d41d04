// The simulation library on its own, as the local service server and the benchmarks use it: level
// data to scene, physics steps to the result, with the autopilot on the player's bike. This program
// links neither the window nor an audio device; it would not link if the simulation needed them.

#include "app/BuildSettings.h"
#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/RaceRun.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/render/GameWindow.h"
#include "scenes/SceneCatalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kFrameLimit = 60 * 60 * 6;  // six minutes of game time, well past any level-1 race

} // namespace

TEST(Simulation, TheAutopilotRidesLevelOneToItsResultWithoutAWindow)
{
    const std::filesystem::path assets = TILTRIDER_ASSETS_DIR;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tiltrider-simulation-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    auto settings = BuildSettings::Load(assets / "build_settings.json");
    ASSERT_TRUE(settings) << settings.error;
    ApplicationInfo info = ApplicationInfo::FromEnvironment(assets);
    info.persistentDataPath = data;
    info.internetReachability = NetworkReachability::NotReachable;
    info.openUrlsInBrowser = false;

    std::string result;
    {
        Engine engine(std::move(info), std::make_unique<SteppedClock>(1.0 / 60.0));
        EngineSetup::AddGameSubsystems(engine);
        SceneCatalog::RegisterAll(engine.scenes(), {.nextScene = settings.value->nextScene,
                                                    .services = settings.value->services});
        EXPECT_EQ(engine.GetSubsystem<GameWindow>(), nullptr);

        LaunchOptions options;
        options.headless = true;
        options.autopilot = true;
        RaceRun race(options, engine);
        const auto level = engine.scenes().BuildIndexOf("Level01");
        ASSERT_TRUE(level);
        engine.scenes().LoadScene(*level);
        int frames = 0;
        while (frames < kFrameLimit && !race.RaceOver()) {
            engine.RunFrame();
            race.Watch();
            ++frames;
        }
        EXPECT_LT(frames, kFrameLimit) << "the race did not end";
        result = race.ResultJson();
        engine.Quit();
    }
    std::printf("result: %s\n", result.c_str());
    EXPECT_NE(result.find("\"scene\":\"Level01\""), std::string::npos) << result;
    EXPECT_NE(result.find("\"finished\":true"), std::string::npos) << result;
    EXPECT_NE(result.find("\"position\":"), std::string::npos) << result;
    std::filesystem::remove_all(data);
}
