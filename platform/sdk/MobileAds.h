#pragma once
// The mobile ad SDK, done for a desktop: interstitial, rewarded, banner and app-open ads per ad
// unit, with the phone SDK's calls and events.
// What it really does:
//   - loads finish after a latency and fill with a probability, both set per ad unit; a unit can be
//     forced to fail ("fail") or to find no ad ("nofill");
//   - every event (loaded, failed to load, opening, impression, paid, earned reward, closed, failed
//     to show, app state) is raised on the SDK's own worker thread, never on the caller's;
//   - with an ad server set (`serverUrl`, the local service server's ad network), a load that
//     fills locally asks the server for an ad over HTTP and downloads its creative: the server's
//     no-fill and failure answers (forced per ad unit there) fail the load as the phone SDK's do;
//     a creative that fails its checks (MobileAdsNetwork.h) leaves a generated card instead;
//   - a shown full-screen ad is drawn in the window over everything else: its creative (a picture,
//     or a rewarded video's frames in turn), else a card with the ad unit's name, and a close
//     button "Ad_Close"; a rewarded ad counts its video down ("Ad_Countdown") and earns its reward
//     only when the countdown has run out (closing early earns nothing);
//   - while a full-screen ad covers the game, the game is paused as a phone pauses it: no game
//     time passes (time scale 0) and the listener is silent; both come back on close;
//   - banners are drawn at their positions in their sizes once loaded, until hidden or destroyed;
//   - the application-state notifier follows OnApplicationPause (the window's minimise and restore).
// What it fakes: paid events carry a fixed test value, and without an ad server every creative is
// a generated card.
// With `autoCloseSeconds` set (headless runs), a full-screen ad closes by itself that long after it
// can be closed; scripts can also press "Ad_Close".

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// How one ad unit answers.
struct AdUnitSettings {
    std::string adUnitId;           // empty: the settings of every unit not listed
    double latencySeconds = 0.5;    // wall time from a load to its result
    double fillRate = 1.0;          // chance that a load finds an ad, 0..1
    std::string force;              // "" normal, "fail" every load fails, "nofill" no load fills
};

struct AdSdkSettings {
    std::vector<AdUnitSettings> units;
    AdUnitSettings fallback;
    float videoSeconds = 5.0f;       // a rewarded video's length, seconds of real time
    float autoCloseSeconds = -1.0f;  // negative: a full-screen ad waits for its close button
    std::string serverUrl;           // the ad network's request address; empty: no network, generated cards
};

// The pictures of one ad, as files in the data folder; none: the generated card.
struct AdCreative {
    std::vector<std::string> pictures;
    double frameSeconds = 0.0;  // above 0: the pictures are a video's frames, shown this long each
};

struct AdError {
    std::string message;
};
struct AdValue {
    std::string currencyCode;
    long long valueMicros = 0;
};
struct AdReward {
    std::string type;
    double amount = 0.0;
};

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
enum class AppState { Foreground = 0, Background = 1 };

// Size of a banner, in the window's reference pixels (1280 x 720).
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    // Full window width in the current orientation.
    static AdSize AnchoredAdaptiveFullWidth() { return {1280, 64}; }
    bool operator==(const AdSize&) const = default;
};

// One event of an ad: one handler at a time, set and cleared from any thread, raised on the SDK's
// thread.
template <typename... Args>
class AdEvent {
public:
    void Set(std::function<void(Args...)> handler)
    {
        std::lock_guard lock(m_lock);
        m_handler = std::move(handler);
    }
    void Clear() { Set(nullptr); }
    void Raise(Args... args) const
    {
        std::function<void(Args...)> handler;
        {
            std::lock_guard lock(m_lock);
            handler = m_handler;
        }
        if (handler)
            handler(args...);
    }

private:
    mutable std::mutex m_lock;
    std::function<void(Args...)> m_handler;
};

class MobileAds {
public:
    // Main thread, once: starts the SDK's worker and its drawing layer; onComplete on the worker.
    static void Initialize(std::function<void()> onComplete);
    static void Configure(AdSdkSettings settings);
    static AdSdkSettings settings();
    static AdUnitSettings UnitSettings(std::string_view adUnitId);

    // The application-state notifier: one handler, raised on the SDK's thread.
    static AdEvent<AppState>& AppStateChanged();
    static const char* AppStateName(AppState state);
    // Fed by the window (through OnApplicationPause); tests may call it.
    static void SetAppState(AppState state);

    // True on the SDK's worker thread.
    static bool IsSdkThread();
    // Blocks until every event due by now has been raised (tests).
    static void WaitIdle();

    // Any thread: loads asked for whose answer has not come yet (their latency is wall time, so a
    // stepped clock paces its frames to real time while there are any).
    static int PendingLoads();

    // Runs fn on the SDK's thread after delaySeconds of wall time.
    static void Post(std::function<void()> fn, double delaySeconds = 0.0);

    // True while a full-screen ad covers the game (main thread).
    static bool IsShowingFullScreenAd();
};

// A full-screen ad of one ad unit: load, then show once; load again for the next one.
class FullScreenAd {
public:
    enum class Kind { Interstitial, Rewarded, AppOpen };

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdDidRecordImpression;
    AdEvent<AdValue> OnPaidEvent;
    AdEvent<> OnAdClosed;
    AdEvent<AdError> OnAdFailedToShow;

    FullScreenAd(Kind kind, std::string adUnitId);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Any thread. A load while one is under way or an ad is held does nothing.
    void LoadAd();
    bool IsLoaded() const;
    // Main thread: draws the held ad; without one, OnAdFailedToShow.
    void Show();
    Kind kind() const { return m_kind; }
    const std::string& adUnitId() const { return m_adUnitId; }
    // The creative of the loaded (or last shown) ad.
    AdCreative creative() const;

    struct State;

protected:
    std::shared_ptr<State> m_state;

private:
    Kind m_kind;
    std::string m_adUnitId;
};

class InterstitialAd final : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(Kind::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    AdEvent<AdReward> OnUserEarnedReward;
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(Kind::Rewarded, std::move(adUnitId)) {}
};

class AppOpenAd final : public FullScreenAd {
public:
    enum class Orientation { Portrait, Landscape };
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(Kind::AppOpen, std::move(adUnitId)) {}
    // Loads an app-open ad; the callback gets it, or the error, on the SDK's thread.
    static void Load(const std::string& adUnitId, Orientation orientation, LoadCallback callback);
};

// A banner of one ad unit at a fixed position; drawn once loaded and while shown.
class BannerView {
public:
    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;

    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd();
    void Show();
    void Hide();
    // Removes it from the window for good.
    void Destroy();

    AdPosition position() const;
    AdSize size() const;
    bool isLoaded() const;
    bool isShown() const;
    AdCreative creative() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
