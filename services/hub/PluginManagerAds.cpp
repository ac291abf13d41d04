// The hub's advertising schedule: which source the next interstitial or rewarded video comes
// from, rotation and back-up sources after failures, the delayed interstitials after a level, and
// the one-shot outcome of a rewarded video.

#include "services/hub/PluginManager.h"

#include "data/GameDataHandler.h"
#include "platform/core/Debug.h"
#include "services/ads/AdmobHandler_Quorvel.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/MainThread.h"

namespace {

constexpr std::string_view kNetworkNotAvailable = "Network Not Available";

// One slot's view of the configuration and of the hub's fields, so the two slots share the steps.
struct Slot {
    // Null when the configuration has no list; n() then gives 0 and Begin turns down every index
    // from 0 up.
    const std::vector<ADS>* list;  // L
    // In BACKUP_ROTATIONAL mode the first backupCount entries take turns in Rotate, and the
    // entries after them are reached through Next.
    int backupCount;               // B
    ADSHOWINGTYPE mode;
    // This and the three fields below are references, so a step on a temporary Slot changes the
    // hub itself. The state holds either a phase (NONE, NEWREQUEST, LOADING) or the source whose
    // ad is loaded.
    ADS& state;                    // S
    int& index;                    // i
    // Position within the current round of tries: Rotate sets it to 1 in back-up mode, and Next
    // counts it on.
    int& countInGame;              // c
    // The index last handed out by Rotate or Next; the next Rotate starts one past it.
    int& preference;               // p

    int n() const { return list ? static_cast<int>(list->size()) : 0; }

    // The rotation step; returns the index to request from.
    int Rotate()
    {
        // With two front sources of four in back-up mode, a preference of 0 gives 1, and 1 gives
        // 2, which wraps to 0, so entries 2 and 3 are not picked here. In the other modes the
        // preference runs through the whole list.
        preference += 1;
        if (mode == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
            countInGame = 1;
            if (preference >= backupCount)
                preference = 0;
        }
        // Also covers a list shorter than backupCount. For an empty list the result is 0, which
        // Begin then refuses.
        if (preference >= n())
            preference = 0;
        return preference;
    }

    // The next-source step; returns the index to request from.
    int Next()
    {
        // Begin accepts NEWREQUEST, so the step to another source gets through whatever the state
        // was, LOADING included.
        state = ADS::NEWREQUEST;
        index += 1;
        if (mode == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
            // The front sources are all tried before the back-ups, whichever one the round began
            // with. With two front sources of four and a start at 1, the calls give 0, 2, 3: index
            // 2 is turned back to 0 while the count is 1, and at count 2 the jump to 2 passes over
            // source 1, already tried. A start at 0 gives 1, 2, 3.
            if (index == backupCount && countInGame < backupCount)
                index = 0;
            else if (countInGame == backupCount)
                index = backupCount;
            // Runs from 1 to n and starts over. It must change after the tests above, which need
            // the count from before this step.
            countInGame = countInGame == n() ? 1 : countInGame + 1;
        }
        if (index >= n())
            index = 0;
        // Keeps the rotation in step with the source tried last, so a later Rotate moves on from
        // it.
        preference = index;
        return index;
    }

    // Steps 1 to 3 of a request; true when the source at k is to be loaded (index set to k).
    bool Begin(int k)
    {
        // An ad that is loaded or on its way blocks a further request, and index keeps pointing at
        // that ad's source.
        if (state != ADS::NONE && state != ADS::NEWREQUEST)
            return false;
        state = ADS::LOADING;
        // The state goes back to NONE, since a slot left at LOADING would refuse later plain
        // requests.
        if (k >= n()) {
            state = ADS::NONE;
            return false;
        }
        // Set just for an accepted request. A true result also tells the caller that the list
        // exists and k is below its size, which the lookups after Begin rely on.
        index = k;
        return true;
    }
};

// The values must follow the field order of Slot: several are plain ints, so two swapped ones
// would still compile. The list pointer leads into the live configuration, so a Slot is built anew
// for each request and not kept.
Slot InterstitialSlot(PluginManager& hub, BaseData& config)
{
    return {config.InterstitialAds ? &*config.InterstitialAds : nullptr, config.BackupRotationalInterstitialAdsCount,
            config.InterstitialAdsShowingType, hub.LoadedAd, hub.RequestInterstitialIndex,
            hub.BackupRotationalInterstitialAdsCountInGame, PluginManager::RotationInterstitialAdsPreference};
}

Slot RewardedSlot(PluginManager& hub, BaseData& config)
{
    return {config.RewardVideoAds ? &*config.RewardVideoAds : nullptr, config.BackupRotationalRewardedAdsCount,
            config.RewardedAdsShowingType, hub.LoadedRewardedAd, hub.RewardedVideoAdIndex,
            hub.BackupRotationalRewardedAdsCountInGame, PluginManager::RotationRewardedAdsPreference};
}

BaseData* Config()
{
    return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// interstitials

void PluginManager::RequestInterstitial()
{
    BaseData* config = Config();
    if (!config)
        return;
    // NORMAL mode starts from the first source each time; the other modes let the rotation choose.
    if (config->InterstitialAdsShowingType == ADSHOWINGTYPE::NORMAL)
        RequestInterstitial(0);
    else
        RequestRotationInterstitialAd();
}

void PluginManager::RequestRotationInterstitialAd()
{
    BaseData* config = Config();
    if (!config)
        return;
    RequestInterstitial(InterstitialSlot(*this, *config).Rotate());
}

void PluginManager::RequestInterstitial(int index)
{
    BaseData* config = Config();
    if (!config)
        return;
    Slot slot = InterstitialSlot(*this, *config);
    // Must come before the list lookup, as it rules out a missing list and an index past its end.
    if (!slot.Begin(index))
        return;
    if ((*slot.list)[static_cast<std::size_t>(index)] != ADS::ADMOB) {
        // Only the one ad network of this build serves: another source has nothing to load.
        LoadedAd = ADS::NONE;
        return;
    }
    if (AdmobHandler_Quorvel* adapter = AdmobHandler_Quorvel::Instance)
        adapter->StartCoroutine(adapter->RequestInterstitial(RequestPage::Game_Page));
}

void PluginManager::RequestNextInterstitialAd()
{
    BaseData* config = Config();
    if (!config)
        return;
    // Next runs first and opens the slot with NEWREQUEST; the request then passes Begin with the
    // index it returned.
    RequestInterstitial(InterstitialSlot(*this, *config).Next());
}

void PluginManager::ShowInterstialAd()
{
    // Nothing is changed here, so an ad already loaded stays available for a later call.
    if (!isInternetAvailable || !GameDataHandler::Instance)
        return;
    if (LoadedAd == ADS::ADMOB) {
        AdmobHandler_Quorvel* adapter = AdmobHandler_Quorvel::Instance;
        // The hub's state can say ADMOB while the adapter has no ad to show. Resetting it to NONE
        // lets the next request load a new one.
        if (!adapter || !adapter->interstitial || !adapter->interstitial->IsLoaded()) {
            LoadedAd = ADS::NONE;
            return;
        }
        adapter->ShowInterstialAd();
    }
    // A load in progress keeps its state, because NONE would let a second request start beside it.
    // Otherwise the slot is freed for the next request.
    if (LoadedAd != ADS::LOADING)
        LoadedAd = ADS::NONE;
}

Routine PluginManager::DelayedInterstitial(float delaySeconds)
{
    if (!isInternetAvailable)
        co_return;
    // Real time: the level-failed pop-up holds the race still (time scale 0) while it waits.
    co_await WaitForSecondsRealtime{delaySeconds};
    // The connection and the ad are checked again at this point, so one lost during the wait shows
    // nothing, and an ad that finished loading meanwhile can still be shown.
    ShowInterstialAd();
}

// The unused int sets this overload apart: it builds the routine, while the one without arguments
// starts it. The delay is read at the call, before the wait begins; without a configuration it is
// zero.
Routine PluginManager::ShowLevelCompletedInterstitialAd(int)
{
    BaseData* config = Config();
    return DelayedInterstitial(config ? config->AdsDelay.LevelCompletedDelay : 0.0f);
}

Routine PluginManager::ShowLevelFailedInterstitialAd(int)
{
    BaseData* config = Config();
    return DelayedInterstitial(config ? config->AdsDelay.LevelFailedDelay : 0.0f);
}

void PluginManager::ShowLevelCompletedInterstitialAd()
{
    StartCoroutine(ShowLevelCompletedInterstitialAd(0));
    SetReachedPage("LC_page");
}

// Leaving from the pause page uses the level-completed delay; just the reported page differs.
void PluginManager::ShowPauseToHomeInterstitalAd()
{
    StartCoroutine(ShowLevelCompletedInterstitialAd(0));
    SetReachedPage("Pause_To_Home");
}

void PluginManager::ShowLevelFailedInterstitialAd()
{
    BaseData* config = Config();
    if (config && config->isalterAds) {
        // Every second failure gets an ad: a count of 4 starts one, 5 does not. On a skipped
        // failure the page is not reported either.
        if (LevelFailCount % 2 == 0) {
            StartCoroutine(ShowLevelFailedInterstitialAd(0));
            Debug::LogError("Level Failed Ad Called");
            SetReachedPage("LF_page");
        }
    } else {
        StartCoroutine(ShowLevelFailedInterstitialAd(0));
        SetReachedPage("LF_page");
    }
    // Counts every failure, with or without an ad and in both modes; the alternation depends on
    // it.
    LevelFailCount += 1;
}

// ---------------------------------------------------------------------------------------------
// rewarded videos

void PluginManager::RequestRewardedVideoAd()
{
    BaseData* config = Config();
    if (!config)
        return;
    if (config->RewardedAdsShowingType == ADSHOWINGTYPE::NORMAL)
        RequestRewardedVideoAd(0);
    else
        RequestRotationRewardedAd();
}

void PluginManager::RequestRotationRewardedAd()
{
    BaseData* config = Config();
    if (!config)
        return;
    RequestRewardedVideoAd(RewardedSlot(*this, *config).Rotate());
}

void PluginManager::RequestRewardedVideoAd(int index)
{
    BaseData* config = Config();
    // Tested before Begin so that an offline request does not leave the slot at LOADING. After
    // Next the state then stays NEWREQUEST, which a later request may still take up.
    if (!config || !isInternetAvailable)
        return;
    Slot slot = RewardedSlot(*this, *config);
    if (!slot.Begin(index))
        return;
    if ((*slot.list)[static_cast<std::size_t>(index)] != ADS::ADMOB) {
        LoadedRewardedAd = ADS::NONE;
        return;
    }
    if (AdmobHandler_Quorvel::Instance)
        AdmobHandler_Quorvel::Instance->RequestRewardedVideo();
}

void PluginManager::RequestNextRewardedAd()
{
    BaseData* config = Config();
    if (!config)
        return;
    RequestRewardedVideoAd(RewardedSlot(*this, *config).Next());
}

bool PluginManager::IsRewardedVideoReady() const
{
    // The phases LOADING and NEWREQUEST count as not ready, just like NONE.
    return isInternetAvailable && LoadedRewardedAd == ADS::ADMOB;
}

void PluginManager::ShowRewardedVideoAd()
{
    if (!isInternetAvailable) {
        ShowToast(std::string(kNetworkNotAvailable));
        return;
    }
    if (LoadedRewardedAd == ADS::NONE || LoadedRewardedAd == ADS::LOADING || LoadedRewardedAd == ADS::NEWREQUEST) {
        if (BridgeManager_Quorvel::Instance)
            BridgeManager_Quorvel::Instance->OnNoRewardedVideoAdsFound();
        return;
    }
    BaseData* config = Config();
    const std::vector<ADS>* list = config && config->RewardVideoAds ? &*config->RewardVideoAds : nullptr;
    const int n = list ? static_cast<int>(list->size()) : 0;
    RewardedVideoAdsCount = n;
    // The configuration's list can be replaced after the video was requested, so the index is
    // checked against the present size.
    if (!list || RewardedVideoAdIndex >= n)
        return;
    if ((*list)[static_cast<std::size_t>(RewardedVideoAdIndex)] == ADS::ADMOB && AdmobHandler_Quorvel::Instance)
        AdmobHandler_Quorvel::Instance->ShowRewardedVideo();
    // As for interstitials, a load that is already running must keep its state.
    if (LoadedRewardedAd != ADS::LOADING)
        LoadedRewardedAd = ADS::NONE;
}

void PluginManager::ShowRewardVideoWithCallback(RewardVideoCallback callback)
{
    // Stored before the show, so that an outcome reported during it finds the callback. An earlier
    // callback still waiting is replaced without being called.
    RewardSuccessEvent = std::move(callback);
    ShowRewardedVideoAd();
}

void PluginManager::OnRewardedVideoFinished()
{
    // The instance is looked up when the lambda runs, so a bridge destroyed in the meantime is
    // skipped.
    MainThread::Call([] {
        if (BridgeManager_Quorvel::Instance)
            BridgeManager_Quorvel::Instance->MainThreadOnRewardedFinished();
    });
    VideoWatchedSuccessfully(true);
}

void PluginManager::OnRewardVideoMiddleClosed()
{
    if (BridgeManager_Quorvel::Instance)
        BridgeManager_Quorvel::Instance->OnRewardVideoMiddleClosed();
    VideoWatchedSuccessfully(false);
}

void PluginManager::VideoWatchedSuccessfully(bool rewarded)
{
    if (!RewardSuccessEvent)
        return;
    // Taken out and cleared before the call, for two reasons: a second close event finds nothing
    // to call, and a callback that starts another video can store a new one without it being wiped
    // afterwards. The explicit null is needed because a moved-from callable need not be empty.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(rewarded);
}

void PluginManager::OnNoAdsFound()
{
    DismissLoading();
}

// ---------------------------------------------------------------------------------------------
// banners

void PluginManager::ShowBanner(AdmobHandler_Quorvel::BannerType type, AdPosition position)
{
    // The connection and the configuration's banner switches are not looked at here; a missing
    // adapter makes the call do nothing.
    AdmobHandler_Quorvel* adapter = AdmobHandler_Quorvel::Instance;
    if (!adapter)
        return;
    switch (type) {
    case AdmobHandler_Quorvel::BannerType::Banner: adapter->ShowBannerView(position); break;
    case AdmobHandler_Quorvel::BannerType::MiniBanner: adapter->ShowMiniBannerView(position); break;
    case AdmobHandler_Quorvel::BannerType::AdaptiveBanner: adapter->ShowAdaptiveBannerView(position); break;
    }
}

void PluginManager::HideBanner(AdmobHandler_Quorvel::BannerType type)
{
    AdmobHandler_Quorvel* adapter = AdmobHandler_Quorvel::Instance;
    if (!adapter)
        return;
    switch (type) {
    case AdmobHandler_Quorvel::BannerType::Banner: adapter->HideBannerView(); break;
    case AdmobHandler_Quorvel::BannerType::MiniBanner: adapter->HideMiniBannerView(); break;
    case AdmobHandler_Quorvel::BannerType::AdaptiveBanner: adapter->HideAdaptiveBannerView(); break;
    }
}
