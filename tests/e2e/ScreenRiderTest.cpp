// The first five career levels ridden by a rider that sees only the window's picture and presses
// keys as a person does (ScreenRider): GAS held, the arrows held towards the road ahead. With the
// game's default settings each level is finished without a fall.

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "race/progress/RaceResults.h"
#include "scenes/SceneCatalog.h"
#include "tests/e2e/RiderRecord.h"
#include "tests/e2e/ScreenRider.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Half the game's default window: the same picture in a quarter of the pixels.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 360;

class ScreenRiding : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "no display";
        Autopilot::requested = false;
    }
};

TEST_P(ScreenRiding, FinishesTheLevelWithoutAFall)
{
    const int level = GetParam();
    GameHarness game;
    InputDriver input(game);
    std::string error;
    auto created = RenderSystem::Create(TestWindowOptions(kWindowWidth, kWindowHeight), &error);
    ASSERT_TRUE(created) << error;
    RenderSystem& window = game.engine().AddSubsystem(std::move(created));
    OpenRiderRecord(game);
    ASSERT_TRUE(GameDataHandler::Instance && GameDataHandler::Instance->GameData);
    GameData& record = *GameDataHandler::Instance->GameData;
    record.selectedbike = 0;
    record.totLvlsPlayed = level + 1;
    DontDestoryV::currentLevel = level;
    int falls = 0;
    const auto hurt = controlHub::HurtClipEvent.AddListener([&] { ++falls; });

    game.Open(SceneCatalog::kFirstCareerScene + level);
    ScreenRider rider(input, window);
    int frames = 0;
    for (; frames < kLongestRaceFrames && falls == 0 && !RaceResults::Summary().over; ++frames) {
        rider.BeforeFrame(Time::time());
        game.RunFrames(1);
        rider.AfterFrame(Time::time());
    }
    rider.LetGo();
    controlHub::HurtClipEvent.RemoveListener(hurt);

    const RaceResults r = RaceResults::Summary();
    std::printf("level %d: %s, place %d/%d, %.1f s, %d falls, %d key presses, %d looks\n", level + 1,
                r.finished ? "finished" : "not finished", r.position, r.racers, static_cast<double>(Time::time()), falls,
                rider.keyPresses(), rider.looks());
    EXPECT_EQ(falls, 0) << r.ToString();
    EXPECT_TRUE(r.finished) << r.ToString();
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreenRiding, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param + 1); });

} // namespace
