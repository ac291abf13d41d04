#pragma once
// A race ridden by the autopilot on the simulation library alone: an engine with the game's
// subsystems and scenes, no window, a data folder of its own (removed afterwards).

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/RaceRun.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/render/GameWindow.h"
#include "race/replay/ReplayFile.h"
#include "race/replay/ReplayRecorder.h"
#include "scenes/SceneCatalog.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

struct HeadlessRace {
    static constexpr int kFrameLimit = 60 * 60 * 6;  // six minutes of game time, past any race's end

    bool ended = false;        // the race was over before the frame limit
    bool hadWindow = false;    // a window was found among the engine's subsystems
    std::string resultJson;    // the run's result line, without "result: "
    ReplayFile recording;      // the race's recording as the game keeps it

    // Rides `scene` with the autopilot (on `bike`, when given), then runs `afterRaceFrames` more.
    static HeadlessRace Ride(const std::string& scene, std::optional<int> bike = std::nullopt, int afterRaceFrames = 0)
    {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("tiltrider-headless-race-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        ApplicationInfo info = ApplicationInfo::FromEnvironment(TILTRIDER_ASSETS_DIR);
        info.persistentDataPath = data;
        info.internetReachability = NetworkReachability::NotReachable;
        HeadlessRace ride;
        {
            Engine engine(std::move(info), std::make_unique<SteppedClock>(1.0 / 60.0));
            EngineSetup::AddGameSubsystems(engine);
            SceneCatalog::RegisterAll(engine.scenes(), {});
            ride.hadWindow = engine.GetSubsystem<GameWindow>() != nullptr;
            LaunchOptions options;
            options.headless = true;
            options.autopilot = true;
            options.bike = bike;
            RaceRun race(options, engine);
            engine.scenes().LoadScene(*engine.scenes().BuildIndexOf(scene));
            for (int frames = 0; frames < kFrameLimit && !ride.ended; ++frames) {
                engine.RunFrame();
                race.Watch();
                ride.ended = race.RaceOver();
            }
            for (int frames = 0; frames < afterRaceFrames; ++frames)
                engine.RunFrame();
            ride.resultJson = race.ResultJson();
            if (ReplayRecorder::current)
                ride.recording = ReplayRecorder::current->Recording();
            engine.Quit();
        }
        std::filesystem::remove_all(data);
        return ride;
    }
};
