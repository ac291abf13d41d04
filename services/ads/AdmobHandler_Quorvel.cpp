/*
 * Runs the load and show cycle of each ad kind and turns the SDK's callbacks into changes of the
 * hub's state. Requests subscribe to the result and start a load; the result comes back through
 * OnMain, and either marks this source as loaded in the hub or starts a rest that ends in the
 * hub's next-source step. Interstitials also carry scene flow, as they end the boot scene and lead
 * from the base scene to the game. A rewarded show is a small state machine over a show number and
 * three flags. IntializeSDK has to run before the rest, since requests and shows without their ad
 * object do nothing.
 */
#include "services/ads/AdmobHandler_Quorvel.h"

#include "platform/core/Debug.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/promo/MenuAdHandler_Quorvel.h"
#include "services/native/MainThread.h"

namespace {

// The boot scene's build index: an interstitial result there ends the boot scene.
constexpr int kBootScene = 0;
// The base scene's: an interstitial closing there leads on to the game.
constexpr int kBaseScene = 1;

// False without a hub as well as without a connection, so code past a true result may use the hub
// pointer unchecked.
bool Online()
{
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

// Borrowed from the data handler and null until one exists. Callers fetch it anew each time
// instead of keeping it.
const BaseData* Config()
{
    return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr;
}

// Hands fn to the main thread, where it runs only while the adapter lives.
template <typename Fn>
void OnMain(Handle<AdmobHandler_Quorvel> self, Fn fn)
{
    // The handle is resolved inside the queued call, not when it is queued, because the adapter
    // can be destroyed between the two.
    MainThread::Call([self, fn] {
        if (AdmobHandler_Quorvel* adapter = self.Get())
            fn(*adapter);
    });
}

} // namespace

void AdmobHandler_Quorvel::Awake()
{
    Instance = this;
}

void AdmobHandler_Quorvel::OnDestroy()
{
    // The app state event is reached through a static accessor and not owned by this component, so
    // its handler has to be removed here.
    MobileAds::AppStateChanged().Clear();
    if (Instance == this)
        Instance = nullptr;
}

void AdmobHandler_Quorvel::OnEnable()
{
    // Enabling can happen more than once in a component's life; the flag keeps a later one from
    // replacing the ad objects and losing what they had loaded.
    if (m_started)
        return;
    m_started = true;
    IntializeSDK();
}

void AdmobHandler_Quorvel::IntializeSDK()
{
    MobileAds::Initialize([] {});
    // Only creates the interstitial and rewarded objects; their loads wait for a request. The
    // app-open ad is different and loads at once, so its identifier must be set before LoadAd.
    interstitial = std::make_unique<InterstitialAd>(InterstitialAdID);
    rewardBasedVideo = std::make_unique<RewardedAd>(rewardedVideoAdID);
    if (AppOpenAdManager::Instance) {
        AppOpenAdManager::Instance->appOpenAdId = AppOpenAdId;
        AppOpenAdManager::Instance->LoadAd();
    }
    Handle<AdmobHandler_Quorvel> self(this);
    MobileAds::AppStateChanged().Set([self](AppState state) {
        OnMain(self, [state](AdmobHandler_Quorvel& adapter) { adapter.OnAppStateChanged(state); });
    });
}

void AdmobHandler_Quorvel::Initialize()
{
    // Fills in a missing interstitial only, so a call after IntializeSDK leaves the existing
    // object and its loaded ad alone.
    if (!interstitial)
        interstitial = std::make_unique<InterstitialAd>(InterstitialAdID);
}

// ---------------------------------------------------------------------------------------------
// interstitials

Routine AdmobHandler_Quorvel::RequestInterstitial(RequestPage requestPage)
{
    // The hub is read after the wait, so the pointer belongs to the frame that uses it.
    co_await NextFrame{};
    PluginManager* hub = PluginManager::Instance;
    if (!Online() || !interstitial)
        co_return;
    if (requestPage == RequestPage::Game_Page) {
        const BaseData* config = Config();
        const float delay = config ? config->AdsDelay.AdToAdDelay : 0.0f;
        // Reaching the delay exactly still counts as waiting: with a delay of 30, lastShown 30 is
        // turned away and 30.5 goes on. Without a configuration the delay is 0, and lastShown must
        // still be above it.
        if (!(hub->lastShown > delay)) {
            // Retried every frame until the delay is over: the line is said once for the whole wait.
            if (!m_inDelay)
                Debug::LogError("Admob Request Still In Delay Time");
            m_inDelay = true;
            hub->RequestNextInterstitialAd();
            co_return;
        }
        m_inDelay = false;
        if (interstitial->IsLoaded()) {
            Debug::LogError("Admob Request Loaded");
            hub->LoadedAd = ADS::ADMOB;
            co_return;
        }
        SubscribeInterstitialLoad();
        interstitial->LoadAd();
    } else if (!interstitial->IsLoaded()) {
        // Other pages skip the delay rule. An interstitial that is already loaded is left as it
        // is, and the hub's LoadedAd is not written here.
        SubscribeInterstitialLoad();
        interstitial->LoadAd();
    }
}

void AdmobHandler_Quorvel::SubscribeInterstitialLoad()
{
    Handle<AdmobHandler_Quorvel> self(this);
    // Both handlers are set before LoadAd is called, so a quick result cannot slip by.
    interstitial->OnAdLoaded.Set([self] { OnMain(self, [](AdmobHandler_Quorvel& a) { a.OnInterstitialLoaded(); }); });
    interstitial->OnAdFailedToLoad.Set(
        [self](AdError) { OnMain(self, [](AdmobHandler_Quorvel& a) { a.OnInterstitialFailed(); }); });
}

void AdmobHandler_Quorvel::OnInterstitialLoaded()
{
    // One load ends in one of two ways, so either result removes both handlers; the next request
    // sets them again.
    interstitial->OnAdLoaded.Clear();
    interstitial->OnAdFailedToLoad.Clear();
    PluginManager* hub = PluginManager::Instance;
    if (SceneManager::GetActiveScene().buildIndex == kBootScene) {
        isIntialized = true;
        if (hub)
            hub->OnAdmobInitialized();
    }
    Debug::LogError("Admob Request Loaded");
    m_interstitialBackoff.Reset();
    if (hub) {
        // Sets the hub's lastShown back at the load, not at the show, so the value compared with
        // the ad-to-ad delay starts over here.
        hub->lastShown = 0.0f;
        hub->LoadedAd = ADS::ADMOB;
    }
}

void AdmobHandler_Quorvel::OnInterstitialFailed()
{
    interstitial->OnAdLoaded.Clear();
    interstitial->OnAdFailedToLoad.Clear();
    Debug::LogError("Admob Request Failed");
    PluginManager* hub = PluginManager::Instance;
    // In the boot scene a failure also counts as initialized, so start-up goes on without an ad.
    // It returns before the backoff, leaving the first later failure with the shortest rest.
    if (SceneManager::GetActiveScene().buildIndex == kBootScene) {
        isIntialized = true;
        if (hub)
            hub->OnAdmobInitialized();
        return;
    }
    // Failures in a row rest 1, 2, 4, 8, 16, 32 and then 60 seconds; a successful load starts
    // again at 1. The raised count goes along as this rest's ticket.
    StartCoroutine(RetryAfterRest(m_interstitialBackoff.NextDelaySeconds(), false, ++m_interstitialFailures));
}

Routine AdmobHandler_Quorvel::RetryAfterRest(float seconds, bool rewarded, int failure)
{
    // The hub's state stays LOADING meanwhile, so the game's own requests start no load in between.
    // A load started anyway (a rewarded video's close asks at once) that fails too rests in its
    // place, so one source is never retried by two rests at a time.
    co_await WaitForSecondsRealtime{seconds};
    // Suppose failure 3 is resting when failure 4 arrives: the counter is now 4, so the rest
    // holding 3 ends without a step and the one holding 4 makes it.
    if (failure != (rewarded ? m_rewardedFailures : m_interstitialFailures))
        co_return;
    if (PluginManager* hub = PluginManager::Instance)
        rewarded ? hub->RequestNextRewardedAd() : hub->RequestNextInterstitialAd();
}

void AdmobHandler_Quorvel::ShowInterstialAd()
{
    if (!interstitial)
        return;
    Handle<AdmobHandler_Quorvel> self(this);
    interstitial->OnAdClosed.Set([self] {
        OnMain(self, [](AdmobHandler_Quorvel& a) {
            if (a.interstitial)
                a.interstitial->OnAdClosed.Clear();
            // The scene is looked up when the ad closes, not when it was shown. Outside the base
            // scene a close has no further effect here.
            if (SceneManager::GetActiveScene().buildIndex == kBaseScene)
                a.OnAdCloseMainThread();
        });
    });
    interstitial->Show();
}

void AdmobHandler_Quorvel::OnAdCloseMainThread()
{
    if (MenuAdHandler_Quorvel::Instance)
        MenuAdHandler_Quorvel::Instance->LoadGameScene();
}

// ---------------------------------------------------------------------------------------------
// banners

void AdmobHandler_Quorvel::ShowBanner(std::unique_ptr<BannerView>& view, AdPosition& previous, bool allowed,
                                      AdSize size, AdPosition position)
{
    // Covers an existing view too: when banners are not allowed, the call neither shows, moves nor
    // hides it.
    if (!Online() || !allowed)
        return;
    if (view) {
        // A view keeps the position it was created with. The same position reuses it without a new
        // load; another one destroys it and loads a fresh view there.
        if (position == previous) {
            view->Show();
            return;
        }
        view->Destroy();
        view.reset();
    }
    view = std::make_unique<BannerView>(BannerAdId, size, position);
    view->LoadAd();
    // Written only once a view exists, so the initial value of the position field is never
    // compared with anything.
    previous = position;
}

void AdmobHandler_Quorvel::ShowBannerView(AdPosition position)
{
    // Each banner kind passes its own view and position fields, so the three can be up
    // independently although they share one ad unit.
    ShowBanner(bannerView, PreviousBannerViewAdPosition, IsBannerAdAvailable(), AdSize::MediumRectangle(), position);
}

void AdmobHandler_Quorvel::ShowMiniBannerView(AdPosition position)
{
    ShowBanner(MiniBannerView, PreviousMiniBannerViewAdPosition, IsMiniBannerAdAvailable(), AdSize::Banner(), position);
}

void AdmobHandler_Quorvel::ShowAdaptiveBannerView(AdPosition position)
{
    ShowBanner(AdaptiveBannerView, PreviousAdapterBannerViewAdPosition, IsAdaptiveBannerAdAvailable(),
               AdSize::AnchoredAdaptiveFullWidth(), position);
}

void AdmobHandler_Quorvel::HideBannerView()
{
    // Hiding keeps the view, which lets ShowBanner bring it back without loading.
    if (bannerView)
        bannerView->Hide();
}

void AdmobHandler_Quorvel::HideMiniBannerView()
{
    if (MiniBannerView)
        MiniBannerView->Hide();
}

void AdmobHandler_Quorvel::HideAdaptiveBannerView()
{
    if (AdaptiveBannerView)
        AdaptiveBannerView->Hide();
}

bool AdmobHandler_Quorvel::IsBannerAdAvailable() const
{
    // Tells whether this banner kind is permitted now, not whether a view exists or has loaded. No
    // configuration means no.
    return Online() && Config() && Config()->isBannerAdAvailable;
}

bool AdmobHandler_Quorvel::IsMiniBannerAdAvailable() const
{
    return Online() && Config() && Config()->isMiniBannerAdAvailable;
}

bool AdmobHandler_Quorvel::IsAdaptiveBannerAdAvailable() const
{
    return Online() && Config() && Config()->isAdaptiveBannerAdAvailable;
}

const BannerView* AdmobHandler_Quorvel::BannerViewOf(BannerType type) const
{
    switch (type) {
    case BannerType::Banner: return bannerView.get();
    case BannerType::MiniBanner: return MiniBannerView.get();
    case BannerType::AdaptiveBanner: return AdaptiveBannerView.get();
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// rewarded videos

void AdmobHandler_Quorvel::RequestRewardedVideo()
{
    RequestRewardBasedVideo();
}

void AdmobHandler_Quorvel::RequestRewardBasedVideo()
{
    if (!rewardBasedVideo)
        return;
    // A video that is already loaded is just reported to the hub again; a new load starts only
    // when there is none.
    if (!rewardBasedVideo->IsLoaded()) {
        SubscribeRewardedLoad();
        rewardBasedVideo->LoadAd();
        return;
    }
    Debug::LogError("Admob Rewarded Video Request Loaded");
    if (PluginManager::Instance)
        PluginManager::Instance->LoadedRewardedAd = ADS::ADMOB;
}

void AdmobHandler_Quorvel::SubscribeRewardedLoad()
{
    Handle<AdmobHandler_Quorvel> self(this);
    rewardBasedVideo->OnAdLoaded.Set([self] {
        OnMain(self, [](AdmobHandler_Quorvel& a) {
            a.rewardBasedVideo->OnAdLoaded.Clear();
            a.rewardBasedVideo->OnAdFailedToLoad.Clear();
            Debug::LogError("Admob Rewarded Video Request Loaded");
            a.m_rewardedBackoff.Reset();
            if (PluginManager::Instance)
                PluginManager::Instance->LoadedRewardedAd = ADS::ADMOB;
        });
    });
    rewardBasedVideo->OnAdFailedToLoad.Set([self](AdError) {
        OnMain(self, [](AdmobHandler_Quorvel& a) {
            a.rewardBasedVideo->OnAdLoaded.Clear();
            a.rewardBasedVideo->OnAdFailedToLoad.Clear();
            Debug::LogError("Admob Rewarded Video Request Failed");
            // The same rest as for interstitials, with its own backoff and count, so trouble with
            // one kind does not slow the other.
            a.StartCoroutine(a.RetryAfterRest(a.m_rewardedBackoff.NextDelaySeconds(), true, ++a.m_rewardedFailures));
        });
    });
}

bool AdmobHandler_Quorvel::IsRewardedVideoLoaded() const
{
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobHandler_Quorvel::ShowRewardedVideo()
{
    if (!rewardBasedVideo)
        return;
    // Each handler carries the number of its show. An event of show 4 that arrives during show 5
    // no longer matches and is dropped, so it cannot decide the newer show.
    const int show = ++m_rewardedShow;
    m_rewardedOutcome = false;
    m_rewardPending = false;
    m_rewardedClosed = false;
    Handle<AdmobHandler_Quorvel> self(this);
    rewardBasedVideo->OnUserEarnedReward.Set(
        [self, show](AdReward) { OnMain(self, [show](AdmobHandler_Quorvel& a) { a.OnRewardEarned(show); }); });
    rewardBasedVideo->OnAdClosed.Set(
        [self, show] { OnMain(self, [show](AdmobHandler_Quorvel& a) { a.OnRewardedClosed(show); }); });
    // A video that cannot be shown ends as one closed at once.
    rewardBasedVideo->OnAdFailedToShow.Set(
        [self, show](AdError) { OnMain(self, [show](AdmobHandler_Quorvel& a) { a.OnRewardedClosed(show); }); });
    rewardBasedVideo->Show();
}

void AdmobHandler_Quorvel::ClearRewardedShowHandlers()
{
    rewardBasedVideo->OnUserEarnedReward.Clear();
    rewardBasedVideo->OnAdClosed.Clear();
    rewardBasedVideo->OnAdFailedToShow.Clear();
}

void AdmobHandler_Quorvel::OnRewardEarned(int show)
{
    if (show != m_rewardedShow || m_rewardedOutcome)
        return;
    // Reward before close: remember it and let OnRewardedClosed deliver it. Reward after close:
    // deliver at once, provided CloseAfterLateReward has not settled the show yet.
    if (!m_rewardedClosed) {
        m_rewardPending = true;
        return;
    }
    DeliverReward();
}

void AdmobHandler_Quorvel::DeliverReward()
{
    // The outcome is fixed and the handlers are removed before the hub is told, so a new show
    // started from within that call keeps its own handlers.
    m_rewardedOutcome = true;
    ClearRewardedShowHandlers();
    if (PluginManager::Instance)
        PluginManager::Instance->OnRewardedVideoFinished();
}

void AdmobHandler_Quorvel::OnRewardedClosed(int show)
{
    if (show != m_rewardedShow || m_rewardedOutcome)
        return;
    m_rewardedClosed = true;
    if (m_rewardPending) {
        DeliverReward();
        return;
    }
    // The reward may still be on its way: the close counts once it has had its chance.
    rewardBasedVideo->OnAdClosed.Clear();
    // The reward handler stays set on purpose, as it is the one event that can still change the
    // outcome.
    rewardBasedVideo->OnAdFailedToShow.Clear();
    StartCoroutine(CloseAfterLateReward(show));
}

Routine AdmobHandler_Quorvel::CloseAfterLateReward(int show)
{
    co_await WaitForSecondsRealtime{kLateRewardSeconds};
    // Ends quietly when the reward came during the wait or another show has begun; otherwise this
    // show is settled as closed early.
    if (show != m_rewardedShow || m_rewardedOutcome)
        co_return;
    m_rewardedOutcome = true;
    ClearRewardedShowHandlers();
    PluginManager* hub = PluginManager::Instance;
    if (!hub)
        co_return;
    // Cleared before the request, since a source that reports itself loaded during the request
    // would otherwise be wiped out again.
    hub->LoadedRewardedAd = ADS::NONE;
    hub->RequestRewardedVideoAd();
    hub->OnRewardVideoMiddleClosed();
}

// ---------------------------------------------------------------------------------------------
// app state

void AdmobHandler_Quorvel::OnAppStateChanged(AppState state)
{
    Debug::LogError(std::string("App State is ") + MobileAds::AppStateName(state));
    // Runs on the main thread, as the subscription goes through OnMain. Other states are only
    // logged.
    if (state == AppState::Foreground && AppOpenAdManager::Instance)
        AppOpenAdManager::Instance->ShowAdIfAvailable();
}
