// A player's free coins from a fresh start against the local service server: the menu offers the
// video once one is loaded, the video counts down, pays 500 coins with the toast, and the save
// file holds them after a restart.

#include "tests/services/ServicesFixture.h"

#include "data/GameDataHandler.h"
#include "platform/sdk/MobileAds.h"
#include "race/hud/RewardedVideoOffer.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

// Plays one rewarded video from boot to payment, then boots a second game on the same folder to
// see that the coins were saved. TextAt reads a label by its canvas path and gives "<not shown>"
// if the object or its label is missing, so a failed check prints something readable. The order
// matters: the server starts first, a video must be ready before the offer opens, and the balance
// is compared during the video, at its end and after closing. Stepped frames drive the game, while
// the ad work also needs real time.
std::string TextAt(const std::string& path)
{
    GameObject* go = GameObject::Find(path);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<not shown>";
}

} // namespace

TEST(FreeCoinsVideo, FreshStartWatchesTheVideoAndKeepsTheCoins)
{
    // Declared before both games, so it is destroyed after them and answers for as long as either
    // runs.
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    options.services.ads.sdk.fallback.latencySeconds = 0.05;
    // Taken from the same options the game gets, so the wait below follows the configured length.
    const float videoSeconds = options.services.ads.sdk.videoSeconds;
    // The process id keeps runs at the same time apart; clearing the folder next removes what an
    // earlier process with the same id may have left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tiltrider-ads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int coinsAfter = 0;
    {
        // The inner scope ends this game before the second one opens the same folder.
        GameHarness game(folder, options);
        InputDriver input{game};
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        ASSERT_TRUE(PluginManager::Instance->isInternetAvailable);
        const int coinsBefore = GameDataHandler::Instance->GameData->myGameCoins;

        // The SDK's latency is wall time, and the harness runs frames faster than that.
        ASSERT_TRUE(game.RunUntil(
            [] {
                // One real millisecond per check lets the 0.05 second latency pass within about 50
                // checks.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return PluginManager::Instance->IsRewardedVideoReady();
            },
            2000));
        MenuManagermy::inst->ButtonName("freecash");
        game.RunFor(0.5);
        RewardedVideoOffer* offer = MenuManagermy::inst->freecash->GetComponentInChildren<RewardedVideoOffer>(true);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->offerText->text, "Watch a video and get 500 coins.");
        ASSERT_TRUE(input.Click("watchvedio"));
        game.RunFor(1.0);
        // The server's video: its frames, with the countdown over them.
        EXPECT_NE(GameObject::Find("AdSdkCanvas/Ad_FullScreen/Creative"), nullptr);
        EXPECT_NE(TextAt("AdSdkCanvas/Ad_FullScreen/Creative/Strip/Ad_Countdown").find("Reward in"), std::string::npos);
        EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coinsBefore) << "not before the end";

        // One second has already been played, so running the full length again ends about a second
        // past the video's end.
        game.RunFor(videoSeconds);
        // Waits for the ad work going on outside the frames; the two frames after it let the game
        // act on the outcome.
        MobileAds::WaitIdle();
        game.RunFrames(2);
        EXPECT_NE(TextAt("AdSdkCanvas/Ad_FullScreen/Creative/Strip/Ad_Countdown").find("Reward earned"), std::string::npos);
        EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coinsBefore) << "paid once the game is back";
        ASSERT_TRUE(input.Click("Ad_Close"));
        ASSERT_TRUE(game.RunUntil(
            [&] {
                MobileAds::WaitIdle();
                return GameDataHandler::Instance->GameData->myGameCoins != coinsBefore;
            },
            120));
        EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coinsBefore + 500);
        EXPECT_EQ(PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text,
                  "500 Coins Added Successfully");
        // Leaves time for a second payment to arrive, which would show as coinsBefore + 1000.
        game.RunFor(1.0);
        EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coinsBefore + 500) << "paid once";
        EXPECT_EQ(GameObject::Find("AdSdkCanvas/Ad_FullScreen"), nullptr);

        coinsAfter = GameDataHandler::Instance->GameData->myGameCoins;
        // Quitting takes effect in the frame run next, and the save file is looked for only after
        // the game is gone.
        Application::Quit();
        game.RunFrames(1);
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "GameData.dat"));
    GameHarness again(folder, options);
    again.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(again.RunUntilScene("MenuScene"));
    EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, coinsAfter);
    std::filesystem::remove_all(folder);
}
