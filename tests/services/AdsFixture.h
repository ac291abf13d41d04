#pragma once
// The booted game with the hub online and the ad SDK answering at once: every ad unit fills with
// no latency and a full-screen ad waits for its close button.

#include "tests/services/ServicesFixture.h"

#include "platform/sdk/MobileAds.h"
#include "services/ads/AdmobHandler_Quorvel.h"

class AdsGame : public BootedGame {
protected:
    void SetUp() override
    {
        BootedGame::SetUp();
        // The menu starts, and asks for its rewarded video, while the hub is still offline.
        game.RunFrames(2);
        AdSdkSettings sdk;
        sdk.fallback.latencySeconds = 0.0;
        sdk.videoSeconds = 2.0f;
        MobileAds::Configure(sdk);
        hub().isInternetAvailable = true;
        ServerDataHandler::ApplyLocalAdjustment(config());
        config().AdsDelay = {.AdToAdDelay = 0.0f, .LevelCompletedDelay = 1.0f, .LevelFailedDelay = 1.0f};
        hub().LoadedAd = ADS::NONE;
        hub().LoadedRewardedAd = ADS::NONE;
        PluginManager::RotationInterstitialAdsPreference = -1;
        PluginManager::RotationRewardedAdsPreference = -1;
        PluginManager::LevelFailCount = 0;
        ASSERT_NE(AdmobHandler_Quorvel::Instance, nullptr);
        LogCapture::Clear();
    }

    static AdmobHandler_Quorvel& adapter() { return *AdmobHandler_Quorvel::Instance; }

    // Lets the SDK's events reach the main thread's queue and run there.
    void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            MobileAds::WaitIdle();
            game.RunFrames(2);
        }
    }

    static bool FullScreenAdShown() { return GameObject::Find("AdSdkCanvas/Ad_FullScreen") != nullptr; }

    // A rewarded video loaded and ready in the hub.
    void LoadRewardedVideo()
    {
        hub().RequestRewardedVideoAd();
        Settle();
        ASSERT_EQ(hub().LoadedRewardedAd, ADS::ADMOB);
    }
};
