// The rewarded videos from a fresh start, against the local service server and its ad network:
// FREE COINS pays 500 coins with the toast once the video has played; a career race failed by a
// fall into the wall is revived by a video and finished; the double reward pays once; and the
// save file holds every coin after a restart. The game stands still under every full-screen ad.

#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "menu/MenuManagermy.h"
#include "menu/Tween_Menumy.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/MobileAds.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "scenes/SceneCatalog.h"
#include "services/hub/PluginManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kMaxRaceFrames = 60 * 300;  // five minutes of game time at most
constexpr int kFallFrames = 60 * 20;   // riding full tilt into the wall takes a few seconds
constexpr float kVideoSeconds = 1.5f;

bool FullScreenAdShown()
{
    return GameObject::Find("AdSdkCanvas/Ad_FullScreen") != nullptr;
}

std::string TextAt(const std::string& path)
{
    GameObject* go = GameObject::Find(path);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<not shown>";
}

std::string ToastText()
{
    return PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text;
}

int Coins()
{
    return GameDataHandler::Instance->GameData->myGameCoins;
}

// The SDK's latency is wall time, and the harness runs frames faster than that.
bool WaitForVideo(GameHarness& game)
{
    return game.RunUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return PluginManager::Instance->IsRewardedVideoReady();
        },
        3000);
}

// Plays the shown rewarded video to its end, checking that the game stands still under it, then
// closes it.
void WatchToTheEnd(GameHarness& game, InputDriver& input)
{
    ASSERT_TRUE(FullScreenAdShown());
    ASSERT_NE(GameObject::Find("AdSdkCanvas/Ad_FullScreen/Creative"), nullptr) << "the server's video";
    game.RunFor(0.5);
    EXPECT_NE(TextAt("AdSdkCanvas/Ad_FullScreen/Creative/Strip/Ad_Countdown").find("Reward in"), std::string::npos);
    const float gameTime = Time::time();
    ASSERT_TRUE(game.RunUntil(
        [] {
            MobileAds::WaitIdle();
            return TextAt("AdSdkCanvas/Ad_FullScreen/Creative/Strip/Ad_Countdown") == "Reward earned";
        },
        60 * 10));
    EXPECT_EQ(Time::time(), gameTime) << "no game time passes under the video";
    ASSERT_TRUE(input.Click("Ad_Close"));
    game.RunFor(0.5);
    MobileAds::WaitIdle();
    game.RunFrames(2);
}

class AdsRewards : public ::testing::Test {
protected:
    void SetUp() override
    {
        Autopilot::requested = true;
        MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
        m_folder = std::filesystem::temp_directory_path() / ("tiltrider-e2e-ads-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        Autopilot::requested = false;
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
};

} // namespace

TEST_F(AdsRewards, FreeCoinsReviveAndDoubleRewardPayAndTheSaveKeepsThem)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    options.services.ads.sdk.fallback.latencySeconds = 0.02;
    options.services.ads.sdk.videoSeconds = kVideoSeconds;
    int coinsAtQuit = 0;
    {
        GameHarness game(m_folder, options);
        InputDriver input{game};
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        ASSERT_TRUE(PluginManager::Instance->isInternetAvailable);
        game.RunFor(1.0);
        ASSERT_TRUE(input.Click("ClaimDay0"));
        game.RunFor(1.0);

        // FREE COINS -> WATCH VIDEO: the video plays, then 500 coins and the toast.
        ASSERT_TRUE(WaitForVideo(game));
        game.RunFor(Tween_Menumy::kFreeCashDelaySeconds);  // the home page's FREE COINS comes in late
        const int fresh = Coins();
        ASSERT_TRUE(input.Click("Btn_FreeCash_social"));
        game.RunFor(1.0);
        ASSERT_TRUE(input.Click("watchvedio"));
        WatchToTheEnd(game, input);
        EXPECT_EQ(Coins(), fresh + 500);
        EXPECT_EQ(ToastText(), "500 Coins Added Successfully");
        ASSERT_TRUE(input.Click("Close")) << "the free-coins page closes";
        game.RunFor(1.0);

        // A career race.
        for (const char* button : {"RaceBtn", "Career", "0", "BikeSelection", "btn_raceStart"}) {
            ASSERT_TRUE(input.Click(button)) << button;
            game.RunFor(1.0);
        }
        ASSERT_TRUE(game.RunUntil(
            [&] { return game.scenes().activeScene().buildIndex == SceneCatalog::kFirstCareerScene; }, 600));
        game.RunFor(6.0);
        ASSERT_TRUE(WaitForVideo(game));

        // Full throttle and full tilt into the wall: the rider falls and the revive pop-up offers
        // the video.
        controlHub* race = controlHub::Find();
        ASSERT_NE(race, nullptr);
        GameObject* you = GameObject::Find("YOU");
        ASSERT_NE(you, nullptr);
        GameObject* pilot = GameObject::Find("Autopilot");
        Autopilot* autopilot = pilot ? pilot->GetComponent<Autopilot>() : nullptr;
        ASSERT_NE(autopilot, nullptr);
        autopilot->SetEnabled(false);
        input.Hold(KeyCode::UpArrow);
        input.Tilt(1.0f);
        ASSERT_TRUE(game.RunUntil([&] { return race->watchvedioRespornv; }, kFallFrames)) << "no fall";
        input.Release(KeyCode::UpArrow);
        input.Tilt(0.0f);
        game.RunFor(1.0);
        GameObject* revive = race->watchVideoPopUp.Get();
        ASSERT_TRUE(revive && revive->activeInHierarchy());
        ASSERT_TRUE(input.Click("Btn_Watch"));
        const Vector3 fallenAt = you->GetComponent<Rigidbody>()->position();
        WatchToTheEnd(game, input);
        ASSERT_TRUE(game.RunUntil([&] { return !revive->activeInHierarchy(); }, 120)) << "revived";
        EXPECT_GT(Vector3::Distance(you->GetComponent<Rigidbody>()->position(), fallenAt), 0.5f)
            << "back at the last waypoint";

        // The autopilot rides on to the finish; the level-completed interstitial follows.
        autopilot->SetEnabled(true);
        const auto finishPageShown = [] {
            const MyGamemanagermy* manager = MyGamemanagermy::_inst;
            const GameObject* page = manager ? manager->LevelFinishPage_G : nullptr;
            return page && page->activeInHierarchy() && page->transform()->localScale().x > 0.5f;
        };
        ASSERT_TRUE(game.RunUntil(finishPageShown, kMaxRaceFrames)) << "the race did not finish";
        ASSERT_TRUE(game.RunUntil([] { return FullScreenAdShown(); }, 60 * 5)) << "the level-completed interstitial";
        ASSERT_TRUE(input.Click("Ad_Close"));
        game.RunFor(2.0);

        // The double reward pays the level's coins once, and its button goes.
        ASSERT_TRUE(WaitForVideo(game));
        const int beforeDouble = Coins();
        const int doubled = MyGamemanagermy::DoubleRewardCoins;
        ASSERT_GT(doubled, 0);
        ASSERT_TRUE(input.Click("Btn_Doublereward"));
        WatchToTheEnd(game, input);
        EXPECT_EQ(Coins(), beforeDouble + doubled);
        EXPECT_FALSE(input.Click("Btn_Doublereward"));
        game.RunFor(1.0);
        EXPECT_EQ(Coins(), beforeDouble + doubled) << "paid once";

        coinsAtQuit = Coins();
        Application::Quit();
        game.RunFrames(1);
    }
    // The save file holds the coins.
    ASSERT_TRUE(std::filesystem::exists(m_folder / "GameData.dat"));
    GameHarness again(m_folder, options);
    again.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(again.RunUntilScene("MenuScene"));
    EXPECT_EQ(Coins(), coinsAtQuit);
}
