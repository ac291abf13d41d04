#pragma once
// The service hub: the one component through which the game reaches every service. It sits on the
// boot scene's object "PluginManager" (the native library sends its callbacks to that name), lives
// for the run, runs the boot scene's start-up (connectivity probe, network time, local save,
// remote configuration, version check, next scene), keeps the service state that outlives scenes,
// and offers a facade of small operations that forward to the handlers, each of them optional.

#include "platform/core/Component.h"
#include "services/ads/AdmobHandler_Quorvel.h"
#include "services/analytics/AnalyticsHandler_Quorvel.h"
#include "services/hub/BaseData.h"
#include "services/hub/DateTime.h"
#include "services/native/NativeTypes.h"
#include "services/social/LoginHandler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class GameObject;

// The one-shot outcome of a rewarded video: true when it was watched to the end.
using RewardVideoCallback = std::function<void(bool rewarded)>;

// The purposes a rewarded video is shown for.
enum class RewardType_Quorvel { Revive = 0, DoubleReward = 1, Coins = 2, Unlock = 3, WatchToResume = 4, CoinsInGame = 5,
                                FreeGift = 6, FreeKey = 7, FreeSpin = 8, DailyBonus2XClaim = 9, Score2XClaim = 10,
                                SkipMission = 11, FreeStuff = 12, WingsFree = 13, FreeCoins1000 = 14,
                                GiftBox2XClaim = 15 };

class PluginManager : public Component {
public:
    static inline PluginManager* Instance = nullptr;
    static inline int RotationInterstitialAdsPreference = -1;
    static inline int RotationRewardedAdsPreference = -1;
    static inline int LevelFailCount = 0;

    // The store's links: an application's page, a publisher's games.
    static constexpr std::string_view kStoreDetails = "market://details?id=";
    static constexpr std::string_view kStoreSearch = "market://search?q=pub:";
    // The toasts that tell the player why a service did nothing.
    static constexpr std::string_view kNotAvailableYet = "Not available yet";
    static constexpr std::string_view kNetworkNotAvailable = "Network Not Available";

    // scene data
    std::string CommonDataURL;  // no reader
    std::string BaseDataURL;    // the configuration document
    bool isPotraitGame = false;
    std::string NextScene;
    GameObject* toastPopUp = nullptr;  // the in-game toast panel; null: native toasts
    std::string timeUrl;               // ours: the network time endpoint (build setting)
    std::string houseAdScene;          // ours: the base scene start-up passes through before NextScene; empty: none

    // state
    std::string gameExitTexture;  // the exit page's picture, as a downloaded file; empty until loaded
    float lastShown = 0.0f;       // seconds since the last interstitial finished loading
    bool isInternetAvailable = false;
    DateTime currentDateTime = DateTime::min();
    ADS LoadedAd = ADS::NONE;
    int RequestInterstitialIndex = 0;
    int BackupRotationalInterstitialAdsCountInGame = 0;
    int BackupRotationalRewardedAdsCountInGame = 0;
    ADS LoadedRewardedAd = ADS::NONE;
    int RewardedVideoAdIndex = 0;
    int RewardedVideoAdsCount = 0;
    RewardType_Quorvel RewardPlacement = RewardType_Quorvel::Revive;  // no reader
    RewardVideoCallback RewardSuccessEvent;

    // facade: toasts and the loading indicator
    void ShowToast(const std::string& msg);
    // A routine for the caller to start: after Delaytime seconds, ShowToast(msg) if the hub lives.
    static Routine ShowDelayToast(float Delaytime, std::string msg);
    void ShowLoading();
    void DismissLoading();
    // facade: sharing, rating, store
    void NativeShare(::NativeShare kind);
    void ShowSharePopUp();
    void ShowSharePopUp(int levelNumber);
    void ShowRatePopUp();
    void ShowRatePopUp(int levelNumber);
    bool IsRated() const;
    void RateUS();
    void MoreGames();
    void ExitPage();
    // The store link MoreGames opens for a configured value: a package (with a dot) or a publisher.
    static std::string MoreGamesLink(std::string_view value);
    // facade: games services (each does nothing while their handler is absent)
    void ShowLeaderboard();
    void ShowAcheivments();
    void UnlockAchievment(const std::string& id);
    void PushScoreToLeaderboard(const std::string& id, std::int64_t score);
    void GoogleSignIn();
    void GoogleSignInOnStart();
    void OnSignIn(bool signedIn);
    void OnSignOut(bool signedOut);
    // facade: the account front's login (PluginManagerSocial.cpp)
    void Login(LoginHandler::LoginType loginType);
    // analytics page events, forwarded to the analytics facade when it exists
    void SetReachedPage(AnalyticsHandler_Quorvel::Page page);
    void SetReachedPage(AnalyticsHandler_Quorvel::Page page, int levelNo);
    void SetReachedPage(std::string_view page);
    void SetReachedPage(std::string_view page, int levelNo);
    // advertising schedule (PluginManagerAds.cpp): interstitials
    void RequestInterstitial();
    void RequestInterstitial(int index);
    void RequestRotationInterstitialAd();
    // The next-source step after a request inside the delay or a failed load.
    void RequestNextInterstitialAd();
    void ShowInterstialAd();
    void ShowLevelCompletedInterstitialAd();
    Routine ShowLevelCompletedInterstitialAd(int);
    void ShowLevelFailedInterstitialAd();
    Routine ShowLevelFailedInterstitialAd(int);
    void ShowPauseToHomeInterstitalAd();
    // rewarded videos
    void RequestRewardedVideoAd();
    void RequestRewardedVideoAd(int index);
    void RequestRotationRewardedAd();
    // The rewarded next-source step after a failed load.
    void RequestNextRewardedAd();
    void ShowRewardedVideoAd();
    // Stores the callback (replacing one stored before), then ShowRewardedVideoAd().
    void ShowRewardVideoWithCallback(RewardVideoCallback callback);
    // True when a rewarded video is ready to be shown.
    bool IsRewardedVideoReady() const;
    void OnRewardedVideoFinished();
    void OnRewardVideoMiddleClosed();
    // Hands the outcome to the stored callback, once, and drops it.
    void VideoWatchedSuccessfully(bool rewarded);
    void OnNoAdsFound();
    // banners; the position is the SDK's, passed through
    void ShowBanner(AdmobHandler_Quorvel::BannerType type, AdPosition position);
    void HideBanner(AdmobHandler_Quorvel::BannerType type);

    // network time
    DateTime CurrentDateTime() const;
    // Parses "day-month-year#hours:minutes:seconds"; empty when the text is not of that form.
    static std::optional<DateTime> StringToDateTime(std::string_view text);

    // start-up
    void ContinueToGame();
    void StartupInitializeTasks();
    void OnAdmobInitialized();
    void OnQuorvelAdLoaded();
    void OnGifAdLoaded();
    void OnUpdateVersionCancel();
    // The update dialog's "Update": opens this application's store page (RateUS). On a desktop
    // the window is not sent to the background for it, so the player's return counts as the
    // return to the foreground: at once when no browser opened, or when the window regains the
    // focus the browser took (or keeps it for kBrowserFocusSeconds: the browser never came up).
    void UpdateFromStore();
    static constexpr double kBrowserFocusSeconds = 5.0;  // wall-clock seconds
    void RequestingServerData();
    void OnServerDataLoaded();
    void CheckGameUpdatedVersion();
    void ShowUpdateVersionDailog();
    void LoadNextScene();
    void OnDataLoaded();
    Routine HitServer();
    // Fetches the exit page's picture into the data folder; started once the configuration is in.
    Routine loadExitGameTexture();
    static constexpr std::string_view kExitPictureFile = "/exit_game.png";
    // Writes the sample configuration documents to the log, CommonData first.
    void CreateDefaultServerJSON() const;

    // True once a next-scene load was started; later triggers are ignored.
    bool nextSceneRequested() const { return m_nextSceneRequested; }

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnConnectivity(bool isConnected);
    // Waits for the window to lose and regain the focus after the store page opened in the browser.
    Routine WaitForReturnFromStore();

    Routine DelayedInterstitial(float delaySeconds);

    bool m_probeStarted = false;
    bool m_nextSceneRequested = false;
};
