#pragma once
// The ad network adapter: wraps the ad SDK's interstitial, rewarded video and three banner kinds
// for the hub's schedule. It knows nothing of rotation; it reports every result back into the
// hub's scheduling state or runs the hub's next-source step.
// Every SDK event arrives on the SDK's thread and is handed to the main thread before it touches
// the hub, so no field is shared between threads. A rewarded video's outcome is decided once per
// show: the reward wins when it arrives before the close or up to kLateRewardSeconds after it.
// A reward earned while the video still covers the game reaches the hub when the video closes:
// on a phone the game is paused under the ad and its main-thread work (the grant, the toast) runs
// once it is back, so the player sees the toast rather than missing it behind the ad.
// A failed load moves the hub to its next source only after a rest that doubles with each failure
// in a row (RetryBackoff), and a request inside the ad-to-ad delay logs its line once per run of
// such requests, not once a frame.

#include "platform/core/Component.h"
#include "platform/sdk/MobileAds.h"
#include "services/ads/RetryBackoff.h"
#include "services/hub/BaseData.h"

#include <memory>
#include <string>

class AdmobHandler_Quorvel : public Component {
public:
    static inline AdmobHandler_Quorvel* Instance = nullptr;

    enum class BannerType { Banner = 0, MiniBanner = 1, AdaptiveBanner = 2 };

    // Seconds of real time a closed rewarded video waits for its reward before it counts as
    // closed early.
    static constexpr float kLateRewardSeconds = 0.5f;

    // state
    bool isIntialized = false;
    // scene data: the ad unit identifiers
    std::string InterstitialAdID;
    std::string rewardedVideoAdID;
    std::string BannerAdId;  // shared by the three banner kinds
    std::string AppOpenAdId;
    // the SDK's objects
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<BannerView> bannerView;
    AdPosition PreviousBannerViewAdPosition = AdPosition::Bottom;
    std::unique_ptr<BannerView> MiniBannerView;
    AdPosition PreviousMiniBannerViewAdPosition = AdPosition::Bottom;
    std::unique_ptr<BannerView> AdaptiveBannerView;
    AdPosition PreviousAdapterBannerViewAdPosition = AdPosition::Bottom;
    std::unique_ptr<RewardedAd> rewardBasedVideo;
    // An app-open ad and whether it shows, as the app-open manager keeps them; nothing reads these
    // here (AppOpenAdManager owns the app-open ad the game shows).
    std::shared_ptr<AppOpenAd> ad;
    bool isShowingAd = false;

    // operations
    void IntializeSDK();
    void Initialize();
    // The interstitial request with the delay rule, for the caller to start.
    Routine RequestInterstitial(RequestPage requestPage);
    void ShowInterstialAd();
    void ShowBannerView(AdPosition position);
    void ShowMiniBannerView(AdPosition position);
    void ShowAdaptiveBannerView(AdPosition position);
    void HideBannerView();
    void HideMiniBannerView();
    void HideAdaptiveBannerView();
    bool IsBannerAdAvailable() const;
    bool IsMiniBannerAdAvailable() const;
    bool IsAdaptiveBannerAdAvailable() const;
    // The view of a banner kind, or null while none was created (ours).
    const BannerView* BannerViewOf(BannerType type) const;
    void RequestRewardedVideo();
    void RequestRewardBasedVideo();
    bool IsRewardedVideoLoaded() const;
    void ShowRewardedVideo();
    // SDK thread: the application came to the foreground or went to the background.
    void OnAppStateChanged(AppState state);
    // Main thread: the menu house-ad handler leads on to the game. Called when an interstitial
    // shown over the base scene closes, since the base scene has no other way on after one.
    void OnAdCloseMainThread();

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowBanner(std::unique_ptr<BannerView>& view, AdPosition& previous, bool allowed, AdSize size,
                    AdPosition position);
    void SubscribeInterstitialLoad();
    void OnInterstitialLoaded();
    void OnInterstitialFailed();
    void SubscribeRewardedLoad();
    void ClearRewardedShowHandlers();
    void OnRewardEarned(int show);
    void DeliverReward();
    void OnRewardedClosed(int show);
    Routine CloseAfterLateReward(int show);
    // After `seconds` of real time, the hub's next-source step for interstitials or rewarded videos,
    // unless a later failure of the same kind has started a rest of its own (`failure` counts them).
    Routine RetryAfterRest(float seconds, bool rewarded, int failure);

    bool m_started = false;
    int m_rewardedShow = 0;          // shows of the rewarded video so far
    bool m_rewardedOutcome = false;  // the current show's outcome has been delivered
    bool m_rewardPending = false;    // the current show earned its reward while still covering the game
    bool m_rewardedClosed = false;   // the current show has closed
    // retries
    RetryBackoff m_interstitialBackoff;
    RetryBackoff m_rewardedBackoff;
    int m_interstitialFailures = 0;  // failed loads so far: the latest one's rest is the one that retries
    int m_rewardedFailures = 0;
    bool m_inDelay = false;  // the last interstitial request fell inside the ad-to-ad delay (its line is logged)
};
