// A career race from a fresh start against the local service server: a crash revived by a
// rewarded video, the race finished by the autopilot, the level-completed interstitial, and the
// double reward paid once.

#include "tests/services/ServicesFixture.h"

#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/sdk/MobileAds.h"
#include "race/MyGamemanagermy.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kRaceFrames = 60 * 300;  // five minutes of game time at most

bool FullScreenAdShown()
{
    return GameObject::Find("AdSdkCanvas/Ad_FullScreen") != nullptr;
}

// Runs until a rewarded video is ready; the SDK's latency is wall time.
bool WaitForVideo(GameHarness& game)
{
    return game.RunUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return PluginManager::Instance->IsRewardedVideoReady();
        },
        2000);
}

class RaceRewardsVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Autopilot::requested = true;
        MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
    }
    void TearDown() override { Autopilot::requested = false; }
};

} // namespace

TEST_F(RaceRewardsVideo, ReviveByVideoFinishesTheRaceAndTheDoubleRewardPaysOnce)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    options.services.ads.sdk.fallback.latencySeconds = 0.02;
    options.services.ads.sdk.autoCloseSeconds = 0.5f;
    GameHarness game({}, options);
    InputDriver input{game};
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    ASSERT_TRUE(PluginManager::Instance->isInternetAvailable);
    GameData& record = *GameDataHandler::Instance->GameData;

    game.RunFor(1.0);
    for (const char* button : {"ClaimDay0", "RaceBtn", "Career", "0", "BikeSelection", "btn_raceStart"}) {
        game.RunFor(1.0);
        ASSERT_TRUE(input.Click(button)) << button;
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.scenes().activeScene().buildIndex == SceneCatalog::kFirstCareerScene; }, 600));
    game.RunFor(8.0);
    ASSERT_TRUE(WaitForVideo(game));

    // A crash: the revive pop-up offers the video, which puts the rider back.
    controlHub* race = controlHub::Find();
    ASSERT_NE(race, nullptr);
    race->watchvedioRespornv = true;
    race->ShowVideoWatchPopUp();
    game.RunFrames(2);
    ASSERT_TRUE(input.Click("Btn_Watch"));
    ASSERT_TRUE(FullScreenAdShown());
    ASSERT_TRUE(game.RunUntil([] { return !FullScreenAdShown(); }, 60 * 10));
    GameObject* revive = race->watchVideoPopUp.Get();
    ASSERT_TRUE(game.RunUntil([&] { return !revive || !revive->activeInHierarchy(); }, 120)) << "revived";

    // The autopilot finishes; the level-completed interstitial follows the finish page.
    const auto finishPageShown = [] {
        const MyGamemanagermy* manager = MyGamemanagermy::_inst;
        const GameObject* page = manager ? manager->LevelFinishPage_G : nullptr;
        return page && page->activeInHierarchy() && page->transform()->localScale().x > 0.5f;
    };
    ASSERT_TRUE(game.RunUntil(finishPageShown, kRaceFrames)) << "the race did not finish";
    ASSERT_TRUE(game.RunUntil([] { return FullScreenAdShown(); }, 60 * 5)) << "the level-completed interstitial";
    ASSERT_TRUE(game.RunUntil([] { return !FullScreenAdShown(); }, 60 * 5));

    // The double reward pays the level's coins once and its button goes.
    game.RunFor(4.0);
    ASSERT_TRUE(WaitForVideo(game));
    const int coinsBefore = record.myGameCoins;
    const int doubled = MyGamemanagermy::DoubleRewardCoins;
    ASSERT_GT(doubled, 0);
    ASSERT_TRUE(input.Click("Btn_Doublereward"));
    ASSERT_TRUE(FullScreenAdShown());
    ASSERT_TRUE(game.RunUntil([] { return !FullScreenAdShown(); }, 60 * 10));
    game.RunFor(1.0);
    EXPECT_EQ(record.myGameCoins, coinsBefore + doubled);
    EXPECT_FALSE(input.Click("Btn_Doublereward"));
    EXPECT_EQ(record.myGameCoins, coinsBefore + doubled);
}
