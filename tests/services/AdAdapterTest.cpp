// The ad adapter against the desktop ad SDK: the delay rule, the delayed level-failed
// interstitial, banners, app-open staleness and the rewarded video's one-shot outcome with its
// events raised on the SDK's thread.

#include "tests/services/AdsFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "race/hud/RewardedVideoOffer.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/BannerCover.h"
#include "services/ads/BannerPlacement.h"
#include "services/ads/RetryBackoff.h"
#include "services/native/MainThread.h"

#include <atomic>
#include <functional>
#include <chrono>

TEST_F(AdsGame, RequestInsideTheDelayWaitsItOutSaysSoOnceThenLoadsOnce)
{
    config().AdsDelay.AdToAdDelay = 0.5f;
    const char* kInDelay = "Admob Request Still In Delay Time";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        hub().LoadedAd = ADS::NONE;
        hub().lastShown = 0.0f;
        hub().RequestInterstitial(0);
        int frames = 0;
        while (hub().LoadedAd != ADS::ADMOB && frames < 120) {
            game.RunFrames(1);
            MobileAds::WaitIdle();
            ++frames;
        }
        ASSERT_EQ(hub().LoadedAd, ADS::ADMOB);
        // 0.5 s at 60 frames a second, give or take the first frame's wait and the load.
        EXPECT_GE(frames, 28);
        EXPECT_LE(frames, 36);
        Settle();
        // One line for the whole wait (each new wait has its own), one load after it.
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Admob Request Loaded"), round);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, kInDelay), round);
    }
}

// Headless, the clock is stepped; the SDK's load latency is wall time. While a load is pending the
// frames last their wall time, so an ad asked for loads within its latency of game time, as a
// script's waits expect.
TEST_F(AdsGame, ALoadCountsItsLatencyInGameTimeOnASteppedClock)
{
    AdSdkSettings sdk = MobileAds::settings();
    sdk.fallback.latencySeconds = 0.3;
    MobileAds::Configure(sdk);
    hub().lastShown = 100.0f;
    hub().RequestInterstitial(0);
    game.RunFor(0.6);
    EXPECT_EQ(hub().LoadedAd, ADS::ADMOB);
    EXPECT_EQ(MobileAds::PendingLoads(), 0);
}

TEST(RetryBackoff, DoublesUpToAMinuteAndStartsOverAfterASuccess)
{
    RetryBackoff backoff;
    const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
    for (const float seconds : expected)
        EXPECT_EQ(backoff.NextDelaySeconds(), seconds);
    backoff.Reset();
    EXPECT_EQ(backoff.NextDelaySeconds(), 1.0f);
    EXPECT_EQ(backoff.NextDelaySeconds(), 2.0f);
}

// A source that keeps failing is asked again after 1, 2, 4 ... seconds, not at every load latency;
// once it loads, the next failure rests one second again.
TEST_F(AdsGame, AFailingSourceIsAskedAgainAfterARestThatDoubles)
{
    struct Case {
        const char* name;
        const char* failed;
        std::function<void()> request;
        std::function<ADS()> state;
        std::function<void()> show;
        bool closeAsksAgain;  // the ad's close requests the next one by itself
    };
    const Case cases[] = {
        {"interstitial", "Admob Request Failed", [] { hub().lastShown = 100.0f; hub().RequestInterstitial(0); },
         [] { return hub().LoadedAd; }, [] { hub().ShowInterstialAd(); }, false},
        {"rewarded video", "Admob Rewarded Video Request Failed", [] { hub().RequestRewardedVideoAd(0); },
         [] { return hub().LoadedRewardedAd; }, [] { hub().ShowRewardedVideoAd(); }, true},
    };
    auto runSeconds = [this](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            game.RunFrames(1);
            MobileAds::WaitIdle();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSdkSettings sdk = MobileAds::settings();
        sdk.fallback.force = "fail";
        MobileAds::Configure(sdk);
        hub().LoadedAd = ADS::NONE;
        hub().LoadedRewardedAd = ADS::NONE;
        LogCapture::Clear();
        c.request();
        // Attempts at 0, 1, 3 and 7 s; the next one would come at 15 s.
        runSeconds(10.0);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, c.failed), 4);

        sdk.fallback.force = "";
        MobileAds::Configure(sdk);
        runSeconds(6.0);
        ASSERT_EQ(c.state(), ADS::ADMOB);

        // The loaded ad is used up, and the next one fails again.
        sdk.fallback.force = "fail";
        MobileAds::Configure(sdk);
        LogCapture::Clear();
        c.show();
        ASSERT_TRUE(FullScreenAdShown());
        ASSERT_TRUE(input.Click("Ad_Close"));
        if (!c.closeAsksAgain)
            c.request();
        // Attempts within half a second of the close and one second later; without the fresh
        // start the second would wait 16 s.
        runSeconds(2.2);
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, c.failed), 2) << "the rest starts over after a success";
        // Leave the hub idle for the next case.
        sdk.fallback.force = "";
        MobileAds::Configure(sdk);
        runSeconds(3.0);
    }
}

TEST_F(AdsGame, LevelFailedInterstitialComesAfterItsDelayAndOnlyOnline)
{
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Starts both passes from an empty slot, so the ad to be shown is freshly loaded in each.
        hub().LoadedAd = ADS::NONE;
        hub().lastShown = 100.0f;
        hub().RequestInterstitial(0);
        Settle();
        ASSERT_EQ(hub().LoadedAd, ADS::ADMOB);
        // The connection is changed after the ad has loaded, so the offline pass tests that
        // showing is held back, not loading.
        hub().isInternetAvailable = online;
        hub().ShowLevelFailedInterstitialAd();
        // The two waits bracket a delay of one second: nothing may show at 0.9 s, and the ad must
        // be up by 1.1 s.
        game.RunFor(0.9);
        EXPECT_FALSE(FullScreenAdShown());
        game.RunFor(0.2);
        EXPECT_EQ(FullScreenAdShown(), online);
        if (online) {
            // Showing uses up the loaded ad, so the slot is empty while the ad is still on screen.
            EXPECT_EQ(hub().LoadedAd, ADS::NONE);
            ASSERT_TRUE(input.Click("Ad_Close"));
            game.RunFrames(1);
            EXPECT_FALSE(FullScreenAdShown());
        }
        hub().isInternetAvailable = true;
    }
}

TEST_F(AdsGame, BannerAtTheSamePositionIsReusedAndAtAnotherReplaced)
{
    adapter().ShowMiniBannerView(AdPosition::Bottom);
    // Kept to compare identity after hiding and showing. The adapter owns the view and may drop it
    // once another position is asked for, so the pointer is not used after that.
    BannerView* first = adapter().MiniBannerView.get();
    ASSERT_NE(first, nullptr);
    Settle();
    EXPECT_NE(GameObject::Find("AdSdkCanvas/Ad_Banner"), nullptr);
    adapter().HideMiniBannerView();
    EXPECT_FALSE(first->isShown());
    adapter().ShowMiniBannerView(AdPosition::Bottom);
    EXPECT_EQ(adapter().MiniBannerView.get(), first);
    EXPECT_TRUE(first->isShown());

    adapter().ShowMiniBannerView(AdPosition::Top);
    ASSERT_NE(adapter().MiniBannerView.get(), nullptr);
    EXPECT_EQ(adapter().MiniBannerView->position(), AdPosition::Top);
    EXPECT_EQ(adapter().MiniBannerView->size(), AdSize::Banner());

    // Not allowed by the configuration, or offline: nothing is created.
    config().isBannerAdAvailable = false;
    adapter().ShowBannerView(AdPosition::Center);
    EXPECT_EQ(adapter().bannerView, nullptr);
}

TEST_F(AdsGame, AppOpenAdGoesStaleAfterFourHours)
{
    struct Case {
        std::chrono::minutes age;
        bool available;
    };
    const Case cases[] = {{std::chrono::minutes(0), true}, {std::chrono::minutes(239), true},
                          {std::chrono::minutes(240), false}, {std::chrono::minutes(600), false}};
    AppOpenAdManager& manager = *AppOpenAdManager::Instance;
    manager.ad = std::make_shared<AppOpenAd>("app-open");
    for (const Case& c : cases) {
        // The load time is moved back in place of waiting. At 239 minutes the ad is still usable;
        // at exactly 240, four hours, it already counts as stale.
        manager.loadTime = std::chrono::system_clock::now() - c.age;
        EXPECT_EQ(manager.IsAdAvailable(), c.available) << c.age.count() << " min";
    }
    manager.ad.reset();
    EXPECT_FALSE(manager.IsAdAvailable());
}

// The outcome must not depend on the order of the SDK's events. Each case loads a new video,
// raises its events by hand and checks that the callback ran once, with the right result and off
// the SDK's thread.
TEST_F(AdsGame, RewardedOutcomeReachesTheCallbackOnceWhicheverEventComesFirst)
{
    enum class Order { RewardThenClose, CloseThenReward, CloseOnly };
    struct Case {
        const char* name;
        Order order;
        bool rewarded;
    };
    const Case cases[] = {{"reward, then close", Order::RewardThenClose, true},
                          {"close, then reward", Order::CloseThenReward, true},
                          {"closed early", Order::CloseOnly, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The video never ends by itself here: the events come from the SDK's thread below.
        AdSdkSettings sdk = MobileAds::settings();
        sdk.videoSeconds = 1000.0f;
        MobileAds::Configure(sdk);
        LoadRewardedVideo();
        int calls = 0;
        bool outcome = false;
        bool onMainThread = true;
        // The lambda writes to locals of this pass, so it must have run for the last time before
        // the pass ends; the count and the cleared callback below check that.
        hub().ShowRewardVideoWithCallback([&](bool watched) {
            ++calls;
            outcome = watched;
            onMainThread = !MobileAds::IsSdkThread();
        });
        ASSERT_TRUE(FullScreenAdShown());
        RewardedAd* video = adapter().rewardBasedVideo.get();
        const Order order = c.order;
        // Both events go in one posted task, so they are raised back to back on the SDK's thread
        // and their order is fixed.
        MobileAds::Post([video, order] {
            if (order == Order::RewardThenClose)
                video->OnUserEarnedReward.Raise(AdReward{"coins", 1.0});
            video->OnAdClosed.Raise();
            if (order == Order::CloseThenReward)
                video->OnUserEarnedReward.Raise(AdReward{"coins", 1.0});
        });
        Settle();
        // Waiting past kLateRewardSeconds gives the video closed early its full time to report
        // false, and lets a second call show up in the count.
        game.RunFor(AdmobHandler_Quorvel::kLateRewardSeconds + 0.1);
        Settle();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(outcome, c.rewarded);
        EXPECT_TRUE(onMainThread);
        // A callback left stored here could be paid again by the next video.
        EXPECT_FALSE(hub().RewardSuccessEvent);
        // Either way the next video is prepared.
        EXPECT_EQ(hub().LoadedRewardedAd, ADS::ADMOB);
        // The close event was raised by hand and the ad is still on screen, so it is closed here
        // before the next case loads its own.
        ASSERT_TRUE(input.Click("Ad_Close"));
        Settle();
    }
}

// Follows a callback that is stored while no video is ready. It must survive the loading, stay
// unpaid through the video and run once at the close, though a different call shows the video.
TEST_F(AdsGame, VideoAskedForWhileLoadingPaysTheStoredCallbackWhenTheNextOneEnds)
{
    AdSdkSettings sdk = MobileAds::settings();
    sdk.autoCloseSeconds = 0.5f;
    MobileAds::Configure(sdk);
    hub().RequestRewardedVideoAd();
    // Checked before Settle, while the request is still under way.
    ASSERT_EQ(hub().LoadedRewardedAd, ADS::LOADING);
    int calls = 0;
    bool outcome = false;
    hub().ShowRewardVideoWithCallback([&](bool watched) {
        ++calls;
        outcome = watched;
    });
    EXPECT_FALSE(FullScreenAdShown());
    EXPECT_TRUE(hub().RewardSuccessEvent);
    Settle();
    ASSERT_EQ(hub().LoadedRewardedAd, ADS::ADMOB);
    EXPECT_EQ(calls, 0);

    // Another caller shows the video without a callback of its own.
    hub().ShowRewardedVideoAd();
    ASSERT_TRUE(FullScreenAdShown());
    // Runs just past the end of the video but short of the automatic close, the stretch in which
    // the reward is earned and not yet handed over.
    game.RunFor(sdk.videoSeconds + 0.1);
    Settle();
    EXPECT_EQ(calls, 0) << "the reward reaches the game when the video closes";
    game.RunFor(sdk.autoCloseSeconds);
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outcome);
    // Another second would reveal a second payout or a second ad.
    game.RunFor(1.0);
    Settle();
    EXPECT_FALSE(FullScreenAdShown());
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsGame, FreeCoinsPageOffersTheVideoOnlyWhileOneIsReady)
{
    RewardedVideoOffer* offer = MenuManagermy::inst->freecash->GetComponentInChildren<RewardedVideoOffer>(true);
    ASSERT_NE(offer, nullptr);
    game.RunFrames(1);
    EXPECT_EQ(offer->offerText->text, "No video available right now");
    MenuManagermy::inst->ButtonName("freecash");
    MenuManagermy::inst->ButtonName("watchvedio");
    EXPECT_EQ(ToastText(), "No video available right now") << "online, but no video to show";
    EXPECT_FALSE(FullScreenAdShown());

    LoadRewardedVideo();
    game.RunFrames(1);
    EXPECT_EQ(offer->offerText->text, "Watch a video and get 500 coins.");
}

// Each case opens an ad at a chosen time scale, optionally lets game code change the scale
// underneath, and compares the scale after the close. The clock and the sound must stand still
// meanwhile.
TEST_F(AdsGame, FullScreenAdPausesTheGameUntilItCloses)
{
    struct Case {
        const char* name;
        bool rewarded;
        float scaleBefore;      // the game's own time scale when the ad opens
        float scaleSetUnderAd;  // what game code sets while the ad covers it; negative: nothing
        float scaleAfter;
    };
    const Case cases[] = {
        {"an interstitial over a running race", false, 1.0f, -1.0f, 1.0f},
        {"an interstitial over a paused race keeps it paused", false, 0.0f, -1.0f, 0.0f},
        {"game code resuming under the ad resumes only after the close", false, 0.0f, 1.0f, 1.0f},
        {"a rewarded video whose reward puts the time scale back to 1", true, 0.0f, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.scaleBefore);
        // Starts from full volume, so both the muting under the ad and the return afterwards can
        // be seen.
        AudioListener::SetVolume(1.0f);
        if (c.rewarded) {
            LoadRewardedVideo();
            hub().ShowRewardVideoWithCallback([](bool) {});
        } else {
            hub().LoadedAd = ADS::NONE;
            hub().lastShown = 100.0f;
            hub().RequestInterstitial(0);
            Settle();
            ASSERT_EQ(hub().LoadedAd, ADS::ADMOB);
            hub().ShowInterstialAd();
        }
        ASSERT_TRUE(FullScreenAdShown());
        EXPECT_TRUE(MobileAds::IsShowingFullScreenAd());
        EXPECT_EQ(AudioListener::volume(), 0.0f);
        const float gameTime = Time::time();
        // Game code runs inside a frame: here a call handed to the main thread, as SDK results are.
        if (c.scaleSetUnderAd >= 0.0f)
            MainThread::Call([scale = c.scaleSetUnderAd] { Time::SetTimeScale(scale); });
        // Long enough for a rewarded video to end and pay under the ad.
        game.RunFor(MobileAds::settings().videoSeconds + 0.3);
        Settle();
        // Exact equality is right here: with no time added, the value is untouched, not merely
        // close.
        EXPECT_EQ(Time::time(), gameTime) << "no game time passes under the ad";
        // Holds even where game code or the reward has set the scale to 1 by now; that value takes
        // effect when the ad closes.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        ASSERT_TRUE(input.Click("Ad_Close"));
        Settle();
        EXPECT_FALSE(MobileAds::IsShowingFullScreenAd());
        EXPECT_EQ(Time::timeScale(), c.scaleAfter);
        EXPECT_EQ(AudioListener::volume(), 1.0f);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(AdsGame, PagesKeepTheirBannersUpOnlyWhileOnScreen)
{
    // The home page asked for its banner while the hub was still offline; the ask comes again.
    game.RunFor(BannerPlacement::kRetrySeconds + 0.1);
    Settle();
    // The steps below compare against this pointer, since hiding and showing must reuse the view
    // and not build a new one.
    const BannerView* home = adapter().MiniBannerView.get();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->position(), AdPosition::Top);
    EXPECT_TRUE(home->isShown());
    // The object drawn on the canvas is checked beside the view's own flag, so the two cannot
    // drift apart unnoticed.
    GameObject* drawn = GameObject::Find("AdSdkCanvas/Ad_Banner");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->activeSelf());

    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    GameObject* cover = nullptr;
    // The steps depend on their order: each starts from the page the one before left, and the last
    // hides the cover created by the third.
    const Step steps[] = {
        {"the mode page replaces the home page", [] { MenuManagermy::inst->ButtonName("RaceBtn"); }, false},
        {"back on the home page", [] { MenuManagermy::inst->ButtonName("careerToBack"); }, true},
        // The more-games carousel or the exit page over the whole screen.
        {"a page covers the whole screen", [&cover] {
             cover = GameObject::Create("Cover");
             cover->AddComponent<BannerCover>();
         }, false},
        {"the covering page goes", [&cover] { cover->SetActive(false); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        game.RunFor(1.5);
        Settle();
        EXPECT_EQ(adapter().MiniBannerView.get(), home) << "one view, reused at the same position";
        EXPECT_EQ(home->isShown(), step.shown);
        EXPECT_EQ(drawn->activeSelf(), step.shown);
    }

    // A full-screen ad covers the banner; it comes back on close.
    LoadRewardedVideo();
    hub().ShowRewardedVideoAd();
    game.RunFrames(1);
    EXPECT_FALSE(drawn->activeSelf());
    ASSERT_TRUE(input.Click("Ad_Close"));
    Settle();
    EXPECT_TRUE(drawn->activeSelf());

    // A pop-up shown by activation (the race's pause) shows its kind and hides it when it goes.
    GameObject* popup = GameObject::Create("PausePopUp");
    // Made inactive first, so the type and position are in place before activation asks for the
    // banner.
    popup->SetActive(false);
    BannerPlacement* placement = popup->AddComponent<BannerPlacement>();
    placement->type = AdmobHandler_Quorvel::BannerType::Banner;
    placement->position = AdPosition::BottomLeft;
    popup->SetActive(true);
    // No frame has run since the activation, so the view must have been created by SetActive
    // itself.
    ASSERT_NE(adapter().bannerView, nullptr);
    // This kind is the medium rectangle and lives in bannerView, apart from the small banner held
    // in MiniBannerView.
    EXPECT_EQ(adapter().bannerView->size(), AdSize::MediumRectangle());
    EXPECT_EQ(adapter().bannerView->position(), AdPosition::BottomLeft);
    EXPECT_TRUE(adapter().bannerView->isShown());
    popup->SetActive(false);
    EXPECT_FALSE(adapter().bannerView->isShown());
    Component::Destroy(popup);
}
