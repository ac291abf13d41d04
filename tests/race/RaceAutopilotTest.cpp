// Every race scene ridden by the autopilot from the menu's hand-over: the race ends at the finish,
// the player's record holds the result's stars, coins and unlock, and the save file keeps them.

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "race/control/Autopilot.h"
#include "race/progress/RaceResults.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kLongestRaceFrames = 600 * 60;  // 10 minutes of game time

struct SceneCase {
    int buildIndex;
    int careerLevel;  // -1 for the quick race and the free ride
};

std::string SceneName(const ::testing::TestParamInfo<SceneCase>& info)
{
    return "Scene" + std::to_string(info.param.buildIndex);
}

class RaceAutopilot : public ::testing::TestWithParam<SceneCase> {
protected:
    void TearDown() override { Autopilot::requested = false; }

    static GameData& record() { return *GameDataHandler::Instance->GameData; }
};

} // namespace

TEST_P(RaceAutopilot, FinishesAndKeepsTheResult)
{
    const SceneCase c = GetParam();
    GameHarness game;
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    // The newest level is the one raced, so a place on the podium unlocks the next.
    const int level = c.careerLevel >= 0 ? c.careerLevel : 0;
    record().totLvlsPlayed = level + 1;
    record().myGameCoins = 100;
    DontDestoryV::currentLevel = level;

    Autopilot::requested = true;
    game.scenes().LoadScene(c.buildIndex);
    ASSERT_TRUE(game.RunUntil([&] { return game.scenes().activeScene().buildIndex == c.buildIndex; }, 10));
    ASSERT_TRUE(game.RunUntil([] { return RaceResults::Summary().over; }, kLongestRaceFrames))
        << RaceResults::Summary().ToString();
    const RaceResults r = RaceResults::Summary();
    ASSERT_TRUE(r.finished) << r.ToString();
    EXPECT_GE(r.position, 1);
    EXPECT_LE(r.position, r.racers);
    EXPECT_EQ(r.coinsTotal, 100 + r.coinsWon);
    EXPECT_GT(r.coinsWon, c.careerLevel < 0 && r.position > 1 ? -1 : 0);
    if (c.careerLevel >= 0) {
        const bool podium = r.position <= 3;
        EXPECT_EQ(r.stars, podium ? 4 - r.position : 0);
        EXPECT_EQ((*record().winstarsInLvl)[static_cast<std::size_t>(level)], r.stars);
        EXPECT_EQ(record().totLvlsPlayed, level + (podium ? 2 : 1));
    }

    // The record reaches the save file when the game quits, and comes back with the next start.
    const GameData kept = record();
    game.engine().Quit();
    game.Restart();
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    EXPECT_EQ(record().myGameCoins, kept.myGameCoins);
    EXPECT_EQ(record().totLvlsPlayed, kept.totLvlsPlayed);
    EXPECT_EQ(record().winstarsInLvl, kept.winstarsInLvl);
}

INSTANTIATE_TEST_SUITE_P(AllRaceScenes, RaceAutopilot,
                         ::testing::Values(SceneCase{3, 0}, SceneCase{4, 1}, SceneCase{5, 2}, SceneCase{6, 3},
                                           SceneCase{7, 4}, SceneCase{8, 5}, SceneCase{9, 6}, SceneCase{10, 7},
                                           SceneCase{11, 8}, SceneCase{12, 9}, SceneCase{13, 10}, SceneCase{14, 11},
                                           SceneCase{15, 12}, SceneCase{16, 13}, SceneCase{17, 14},
                                           SceneCase{SceneCatalog::kQuickRaceScene, -1},
                                           SceneCase{SceneCatalog::kFreeRideScene, -1}),
                         SceneName);
