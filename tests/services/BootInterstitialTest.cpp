// An interstitial's first result in the boot scene ends the boot scene, loaded or failed, while
// the rest of start-up is still waiting for a connectivity probe that never answers.

#include "tests/services/ServicesFixture.h"

#include "tests/support/SilentPort.h"

#include "platform/core/Scene.h"
#include "services/ads/AdmobHandler_Quorvel.h"
#include "services/promo/MenuAdHandler_Quorvel.h"

#include <gtest/gtest.h>

TEST(BootInterstitial, LoadedOrFailedTheFirstResultContinuesToTheNextScene)
{
    struct Case {
        const char* force;  // how the ad unit answers
        ADS slotAfter;      // a failure in the boot scene moves to no other source
    };
    const Case cases[] = {{"", ADS::ADMOB}, {"fail", ADS::LOADING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.force ? c.force : "fills");
        SilentPort port;
        ASSERT_FALSE(port.origin().empty());
        SceneCatalog::Options options = ServicesFixture::OptionsAt(port.origin());
        options.services.ads.sdk.fallback = {.adUnitId = "", .latencySeconds = 0.0, .fillRate = 1.0, .force = c.force};
        options.services.ads.sdk.serverUrl.clear();  // the SDK decides alone; the silent port is for the probe
        GameHarness game({}, options);
        game.Open(SceneCatalog::kBootScene);
        ASSERT_EQ(game.scenes().activeScene().buildIndex, SceneCatalog::kBootScene);
        PluginManager& hub = *PluginManager::Instance;
        ASSERT_FALSE(hub.nextSceneRequested()) << "the probe is still waiting";

        BaseData& config = ServerDataHandler::Instance->BaseData;
        ServerDataHandler::ApplyLocalAdjustment(config);
        config.AdsDelay.AdToAdDelay = 0.0f;
        hub.isInternetAvailable = true;
        hub.lastShown = 1.0f;
        hub.RequestInterstitial(0);
        ASSERT_TRUE(game.RunUntil(
            [] {
                MobileAds::WaitIdle();
                return AdmobHandler_Quorvel::Instance->isIntialized;
            },
            120));
        EXPECT_TRUE(hub.nextSceneRequested());
        EXPECT_EQ(hub.LoadedAd, c.slotAfter);
        EXPECT_EQ(hub.RequestInterstitialIndex, 0);
        EXPECT_TRUE(game.RunUntilScene("MenuScene", 300));
    }
}

// A base scene whose menu ad is the network's: a ready interstitial is shown there and its close
// leads on to the game; with none ready (the boot scene's load failed) the game follows at once.
TEST(BaseSceneInterstitial, AReadyOneIsShownAndItsCloseLeadsOnOtherwiseTheGameFollows)
{
    struct Case {
        const char* force;
        bool shown;
    };
    const Case cases[] = {{"", true}, {"fail", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.force ? c.force : "fills");
        SilentPort port;
        ASSERT_FALSE(port.origin().empty());
        SceneCatalog::Options options = ServicesFixture::OptionsAt(port.origin());
        options.services.ads.sdk.fallback = {.adUnitId = "", .latencySeconds = 0.0, .fillRate = 1.0, .force = c.force};
        options.services.ads.sdk.serverUrl.clear();
        options.services.commonData.MenuAd->QuorvelAd->Landscape_Link = "";  // no picture to fetch
        MenuAdHandler_Quorvel::isAdLoaded = false;
        GameHarness game({}, options);
        InputDriver input{game};
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        game.Open(SceneCatalog::kBootScene);
        PluginManager& hub = *PluginManager::Instance;
        BaseData& config = ServerDataHandler::Instance->BaseData;
        ServerDataHandler::ApplyLocalAdjustment(config);
        config.AdsDelay.AdToAdDelay = 0.0f;
        config.MenuAds = std::vector<ADS>{ADS::ADMOB};
        hub.isInternetAvailable = true;
        hub.lastShown = 1.0f;
        hub.RequestInterstitial(0);
        const auto fullScreenAd = [] { return GameObject::Find("AdSdkCanvas/Ad_FullScreen") != nullptr; };
        ASSERT_TRUE(game.RunUntil(
            [&] {
                MobileAds::WaitIdle();
                return fullScreenAd() || game.scenes().activeScene().name == "MenuScene";
            },
            300));
        EXPECT_EQ(fullScreenAd(), c.shown);
        EXPECT_EQ(MenuAdHandler_Quorvel::isAdLoaded, c.shown);
        if (c.shown) {
            game.RunFrames(30);
            EXPECT_EQ(game.scenes().activeScene().name, "BaseScene") << "the interstitial holds the base scene";
            ASSERT_TRUE(input.Click("Ad_Close"));
        }
        EXPECT_TRUE(game.RunUntilScene("MenuScene", 300));
        Application::SetInternetReachability(NetworkReachability::NotReachable);
    }
}
