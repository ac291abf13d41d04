/*
 * Serves ad requests locally or through an ad server, draws the ads and reports what happens to
 * them as events on a worker thread. A load passes from Fill to the worker, to a second thread
 * when a server is set, and back to the worker, where the result is stored in the ad's shared
 * State and its event is raised. Showing goes the other way: the main thread hands the State to
 * AdLayer, whose Update drives countdown, reward, closing and banners. MobileAds::Initialize has
 * to run first, since without an AdLayer full-screen ads fail to show and new banners are not
 * registered for drawing.
 */
#include "platform/sdk/MobileAds.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/sdk/MobileAdsNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <random>
#include <thread>

namespace {

// The ad layer draws above the native library's windows.
constexpr int kAdSortingOrder = 1100;
// The backdrop and the strip stay below full opacity (235 and 170 of 255), unlike the other
// colours here.
constexpr Color kBackdrop = Color::FromBytes(10, 12, 20, 235);
constexpr Color kCard = Color::FromBytes(245, 196, 40, 255);
constexpr Color kCardText = Color::FromBytes(30, 30, 30, 255);
constexpr Color kBanner = Color::FromBytes(40, 120, 200, 255);
constexpr Color kCloseButton = Color::FromBytes(60, 60, 60, 255);
constexpr Color kProgress = Color::FromBytes(245, 196, 40, 255);
constexpr Color kStrip = Color::FromBytes(0, 0, 0, 170);
// A test ad's paid value.
constexpr long long kPaidValueMicros = 1000;
// A creative's size on the ad layer's 1280 x 720 canvas.
constexpr Vector2 kCreativeSize{1040.0f, 585.0f};
// Where downloaded creatives are kept, under the data folder.
constexpr const char* kCreativeFolder = "ads";

using Clock = std::chrono::steady_clock;

// The SDK's one worker thread: runs posted work at its due time, in due order.
class Worker {
public:
    Worker() : m_thread([this] { Run(); }) {}
    // Tasks still queued when the worker stops are dropped unrun; a task already running is
    // finished first, because join waits for it.
    ~Worker()
    {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void Post(std::function<void()> fn, double delaySeconds)
    {
        // A negative delay counts as zero. The multimap keeps tasks with equal due times in the
        // order they were posted, so events posted one after another with no delay are also raised
        // in that order.
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(std::max(0.0, delaySeconds)));
        {
            std::lock_guard lock(m_lock);
            m_tasks.emplace(due, std::move(fn));
        }
        // Run and WaitIdle sleep on the same condition variable, so waking just one sleeper could
        // wake a WaitIdle caller and leave the worker asleep.
        m_wake.notify_all();
    }

    // Work due in the future does not count, so this returns while a load is still waiting out its
    // latency. It must not be called from a task of this same worker: m_running stays true until
    // that task returns, and the wait would not end.
    void WaitIdle()
    {
        std::unique_lock lock(m_lock);
        m_wake.wait(lock, [this] { return !m_running && (m_tasks.empty() || m_tasks.begin()->first > Clock::now()); });
    }

    bool OnThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    // The lock is held except while sleeping or running a task. After each sleep the loop starts
    // over from the queue's front, so spurious wake-ups do no harm.
    void Run()
    {
        std::unique_lock lock(m_lock);
        while (!m_stop) {
            if (m_tasks.empty()) {
                m_wake.wait(lock);
                continue;
            }
            auto next = m_tasks.begin();
            if (next->first > Clock::now()) {
                // A Post of something due earlier, or the destructor, ends this sleep before its
                // time; going round again then picks the new front task or sees m_stop.
                m_wake.wait_until(lock, next->first);
                continue;
            }
            std::function<void()> fn = std::move(next->second);
            m_tasks.erase(next);
            m_running = true;
            // The task runs without the lock, so it can itself call Post. The queue may look empty
            // meanwhile, which is why m_running is set before unlocking: it keeps WaitIdle from
            // returning too soon.
            lock.unlock();
            fn();
            lock.lock();
            m_running = false;
            m_wake.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::multimap<Clock::time_point, std::function<void()>> m_tasks;
    bool m_running = false;
    bool m_stop = false;
    // Declared last on purpose: members are initialised in declaration order, so the lock, queue
    // and flags exist before the thread starts using them in Run.
    std::thread m_thread;
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

// The thread that talks to the ad server, so a slow server never holds back the SDK's events.
Worker& TheFetcher()
{
    // The fetcher is reached only after TheWorker has been used, so it is constructed later and,
    // as a function static, destroyed earlier. A request finishing during shutdown can therefore
    // still post its answer to a living worker.
    static Worker fetcher;
    return fetcher;
}

// State used from several threads: callers change and read the settings while the worker draws
// random numbers in LoadResult, all under the one lock.
struct Shared {
    std::mutex lock;
    AdSdkSettings settings;
    // The fixed seed makes the sequence of draws the same in every run, so fills and no-fills
    // repeat as long as loads are decided in the same order.
    std::mt19937 random{20240611u};
};

Shared& TheShared()
{
    static Shared shared;
    return shared;
}

// Decides a load's result on the SDK's thread: empty when it filled.
std::optional<AdError> LoadResult(const AdUnitSettings& unit)
{
    // Forced results come before the draw, so a forced unit does not use up a random number and
    // leaves the sequence for other units unchanged.
    if (unit.force == "fail")
        return AdError{"Internal error"};
    if (unit.force == "nofill")
        return AdError{"No fill"};
    Shared& shared = TheShared();
    std::lock_guard lock(shared.lock);
    // The draw lies in [0, 1) and fills when it is below the rate: with fillRate 0.6 a draw of
    // 0.59 fills and 0.7 does not. A rate of 1 therefore fills and a rate of 0 finds nothing.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(shared.random) >= unit.fillRate)
        return AdError{"No fill"};
    return std::nullopt;
}

// Decides a load's result, and asks the ad server when one is set; done(error, creative) runs on
// the SDK's thread once the result is known (the latency is wall time before the decision).
// Loads asked for and not yet answered, of every kind.
std::atomic<int> g_pendingLoads{0};

// Takes a load through its steps: wait out the latency, decide locally, then ask the server if
// there is one. Each path ends in one call of done on the SDK's thread, which keeps g_pendingLoads
// balanced; a new path has to do the same.
void Fill(const std::string& adUnitId, std::string format, std::optional<AdSize> size,
          std::function<void(std::optional<AdError>, AdCreative)> result)
{
    ++g_pendingLoads;
    auto done = [result = std::move(result)](std::optional<AdError> error, AdCreative creative) {
        // The count drops only after the result handler has returned, so a load still counts as
        // pending while its own event is being handled.
        result(std::move(error), std::move(creative));
        --g_pendingLoads;
    };
    // Unit settings and server address are copied at the time of the call, so a later Configure
    // affects new loads but not those already waiting.
    const AdUnitSettings unit = MobileAds::UnitSettings(adUnitId);
    const std::string server = MobileAds::settings().serverUrl;
    const std::string folder = Application::persistentDataPath() + "/" + kCreativeFolder;
    MobileAds::Post(
        [adUnitId, format = std::move(format), size, unit, server, folder, done = std::move(done)] {
            if (std::optional<AdError> error = LoadResult(unit)) {
                done(std::move(error), {});
                return;
            }
            if (server.empty()) {
                done(std::nullopt, {});
                return;
            }
            // By now the local decision was a fill; the server can still turn it into a failure.
            // The request blocks whatever thread it runs on, and here that is only the fetcher.
            TheFetcher().Post(
                [adUnitId, format, size, server, folder, done] {
                    MobileAdsNetwork::Answer answer = MobileAdsNetwork::Request(server, adUnitId, format, size, folder);
                    std::optional<AdError> error;
                    if (answer.kind != MobileAdsNetwork::Answer::Kind::Filled)
                        error = AdError{answer.error};
                    // The answer hops back to the SDK's thread, because the result handlers raise
                    // ad events and those belong there.
                    MobileAds::Post([done, error, creative = std::move(answer.creative)] { done(error, creative); });
                },
                0.0);
        },
        unit.latencySeconds);
}

// The format string handed to the ad server with a request; KindName gives the text for the
// generated card instead.
const char* FormatName(FullScreenAd::Kind kind)
{
    switch (kind) {
    case FullScreenAd::Kind::Interstitial: return "interstitial";
    case FullScreenAd::Kind::Rewarded: return "rewarded";
    case FullScreenAd::Kind::AppOpen: return "app_open";
    }
    return "";
}

RectTransform* RectOf(Component* c)
{
    return static_cast<RectTransform*>(c->transform());
}

// Gives a position as fractions of the parent, x from left to right and y from bottom to top, so
// TopRight is {1, 1}. A value outside the enum falls back to the bottom centre.
Vector2 Anchor(AdPosition position)
{
    switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

const char* KindName(FullScreenAd::Kind kind)
{
    switch (kind) {
    case FullScreenAd::Kind::Interstitial: return "INTERSTITIAL";
    case FullScreenAd::Kind::Rewarded: return "REWARDED VIDEO";
    case FullScreenAd::Kind::AppOpen: return "APP OPEN";
    }
    return "";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ad state shared with the worker and the drawing layer

struct FullScreenAd::State : std::enable_shared_from_this<FullScreenAd::State> {
    // Guards the load flags and the creative. It is released before handlers run, so a handler can
    // call IsLoaded, creative or LoadAd without blocking on itself.
    std::mutex lock;
    bool loading = false;
    bool loaded = false;
    AdCreative creative;
    // The ad object, while it lives; events are raised through it under ownerLock.
    std::recursive_mutex ownerLock;
    // Set to null by the ad's destructor; an event that comes due after that is dropped.
    FullScreenAd* owner = nullptr;

    // Queues an event for the ad. The task holds a shared_ptr to the State, so the State outlives
    // the ad if need be, and the owner is looked up only when the task runs. The ownerLock is held
    // during the handler, which makes the ad's destructor wait for it on another thread.
    void Raise(std::function<void(FullScreenAd&)> event, double delaySeconds = 0.0)
    {
        MobileAds::Post(
            [self = shared_from_this(), event = std::move(event)] {
                std::lock_guard guard(self->ownerLock);
                if (self->owner)
                    event(*self->owner);
            },
            delaySeconds);
    }
};

// The unit id, size and position are written only in BannerView's constructor and are read without
// the lock; the flags and the creative change later and need it.
struct BannerView::State {
    std::mutex lock;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loading = false;
    bool loaded = false;
    bool shown = true;
    bool destroyed = false;
    AdCreative creative;
    // Recursive, because handlers run with it held and may come back to code that locks it on the
    // same thread.
    std::recursive_mutex ownerLock;
    BannerView* owner = nullptr;
};

// The SDK's drawing layer: the full-screen ad being shown and the banners, on a canvas of their own
// that survives scene loads. It also passes the application's pause to the state notifier.
class AdLayer : public Component {
public:
    static inline AdLayer* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override
    {
        // If the layer goes away during an ad, the game gets its time scale and volume back here,
        // as no CloseFullScreen would follow to do it.
        ResumeGame();
        if (Instance == this)
            Instance = nullptr;
    }
    void OnApplicationPause(bool paused) override
    {
        MobileAds::SetAppState(paused ? AppState::Background : AppState::Foreground);
    }

    bool showingFullScreen() const { return m_ad != nullptr; }

    void ShowFullScreen(std::shared_ptr<FullScreenAd::State> state, FullScreenAd::Kind kind, const std::string& unitId)
    {
        // One full-screen ad at a time: one still shown closes first, as its owner expects.
        CloseFullScreen();
        const AdSdkSettings settings = MobileAds::settings();
        {
            // The creative is copied so the drawing code can read it each frame without the lock,
            // and a new load that replaces it does not disturb the ad on screen.
            std::lock_guard lock(state->lock);
            m_creative = state->creative;
        }
        m_ad = std::move(state);
        m_kind = kind;
        m_elapsed = 0.0f;
        m_videoSeconds = kind == FullScreenAd::Kind::Rewarded ? settings.videoSeconds : 0.0f;
        m_autoClose = settings.autoCloseSeconds;
        // Only rewarded ads have something to wait for. The others start as finished with a length
        // of 0, so UpdateFullScreen raises no reward for them.
        m_finished = kind != FullScreenAd::Kind::Rewarded;

        Image* panel = DefaultControls::CreatePanel("Ad_FullScreen", transform(), kBackdrop);
        // CloseFullScreen above has already cleared m_countdown, so a picture ad that is not
        // rewarded leaves it null and UpdateCountdown skips it.
        m_picture = nullptr;
        m_progress = nullptr;
        if (m_creative.pictures.empty()) {
            Image* card = DefaultControls::CreateImage("Card", panel->transform(), {760, 440}, kCard);
            AddText(card->transform(), "Kind", KindName(kind), {700, 60}, {0, 150}, 40);
            AddText(card->transform(), "Unit", unitId, {700, 40}, {0, 90}, 22);
            AddText(card->transform(), "Creative", "Tiltrider Test Ad", {700, 80}, {0, 10}, 54);
            m_countdown = AddText(card->transform(), "Ad_Countdown", "", {700, 50}, {0, -80}, 30);
        } else {
            RectTransform* frame = DefaultControls::CreateRect("Creative", panel->transform(), kCreativeSize);
            m_picture = frame->gameObject()->AddComponent<RawImage>();
            m_picture->raycastTarget = false;
            m_picture->texture = TextureRef{.name = m_creative.pictures.front()};
            if (kind == FullScreenAd::Kind::Rewarded) {
                Image* strip = DefaultControls::CreateImage("Strip", frame, {kCreativeSize.x, 64}, kStrip);
                strip->raycastTarget = false;
                RectOf(strip)->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
                RectOf(strip)->SetPivot({0.5f, 0.0f});
                m_progress = DefaultControls::CreateImage("Ad_Progress", strip->transform(), {kCreativeSize.x, 8}, kProgress);
                m_progress->raycastTarget = false;
                m_progress->type = Image::Type::Filled;
                RectOf(m_progress)->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
                RectOf(m_progress)->SetPivot({0.5f, 1.0f});
                m_countdown = AddText(strip->transform(), "Ad_Countdown", "", {kCreativeSize.x - 40, 50}, {0, -4}, 30);
                m_countdown->color = Color::white();
            }
        }
        Button* close = DefaultControls::CreateButton("Ad_Close", panel->transform(), "CLOSE X", {200, 64});
        RectOf(close)->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        RectOf(close)->SetAnchoredPosition({-120.0f, -50.0f});
        if (Image* image = close->GetComponent<Image>())
            image->color = kCloseButton;
        if (Text* label = close->GetComponentInChildren<Text>(true))
            label->color = Color::white();
        close->onClick.AddListener([this] { CloseFullScreen(); });
        m_panel = Handle<GameObject>(panel->gameObject());
        PauseGame();
        // Fills in the text and the bar at once, so the ad does not appear with an empty countdown
        // before the next Update.
        UpdateCountdown();
    }

    // The slot starts without a view; UpdateBanners builds one in the first frame that finds the
    // banner loaded.
    void AddBanner(std::shared_ptr<BannerView::State> state) { m_banners.push_back({std::move(state), {}}); }

    void Update() override
    {
        UpdateFullScreen();
        UpdateBanners();
    }

    // Game code may set the time scale or the volume while the ad covers it (a reward handler
    // putting the time scale back to 1): what it set is kept for the resume, and the game stays
    // paused until the ad closes.
    void LateUpdate() override
    {
        if (!m_paused)
            return;
        // A non-zero value means something else set it since the pause. If a handler sets 1 while
        // the ad is up, 1 is saved for the resume and the scale goes back to 0 in the same frame.
        if (Time::timeScale() != 0.0f) {
            m_resumeTimeScale = Time::timeScale();
            Time::SetTimeScale(0.0f);
        }
        if (AudioListener::volume() != 0.0f) {
            m_resumeVolume = AudioListener::volume();
            AudioListener::SetVolume(0.0f);
        }
    }

private:
    struct BannerSlot {
        std::shared_ptr<BannerView::State> state;
        Handle<GameObject> view;
    };

    static Text* AddText(Transform* parent, const std::string& name, const std::string& text, Vector2 size, Vector2 at,
                         int fontSize)
    {
        Text* t = DefaultControls::CreateText(name, parent, text, size);
        t->fontSize = fontSize;
        t->color = kCardText;
        t->alignment = Text::Alignment::MiddleCenter;
        t->raycastTarget = false;
        RectOf(t)->SetAnchoredPosition(at);
        return t;
    }

    // Saves the values only on the step from running to paused; saving again while paused would
    // store the zeros set here. A game that was already at time scale 0 gets 0 back.
    void PauseGame()
    {
        if (m_paused)
            return;
        m_paused = true;
        m_resumeTimeScale = Time::timeScale();
        m_resumeVolume = AudioListener::volume();
        // From here on scaled time stands still, so the ad itself has to count with unscaled time.
        Time::SetTimeScale(0.0f);
        AudioListener::SetVolume(0.0f);
    }

    void ResumeGame()
    {
        if (!m_paused)
            return;
        m_paused = false;
        Time::SetTimeScale(m_resumeTimeScale);
        AudioListener::SetVolume(m_resumeVolume);
    }

    // Rounds the remaining time up: with a 5 s video and 3.2 s elapsed, 1.8 s are left, the text
    // reads "Reward in 2 s" and the bar stands at 0.64.
    void UpdateCountdown()
    {
        if (m_progress && m_videoSeconds > 0.0f)
            m_progress->SetFillAmount(std::min(1.0f, m_elapsed / m_videoSeconds));
        if (!m_countdown)
            return;
        if (m_kind != FullScreenAd::Kind::Rewarded)
            m_countdown->text = "";
        else if (!m_finished)
            m_countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(m_videoSeconds - m_elapsed))) + " s";
        else
            m_countdown->text = "Reward earned";
    }

    // A video's frames follow each other while it plays; its first frame stays once it ended.
    void UpdatePicture()
    {
        if (!m_picture || m_creative.pictures.size() < 2 || m_creative.frameSeconds <= 0.0)
            return;
        const std::size_t count = m_creative.pictures.size();
        // With 30 pictures of 0.1 s each, 4.25 s elapsed gives step 42, and 42 % 30 shows picture
        // 12; a video longer than its frames starts over from the first.
        const auto step = static_cast<std::size_t>(m_elapsed / m_creative.frameSeconds);
        const std::string& frame = m_finished ? m_creative.pictures.front() : m_creative.pictures[step % count];
        // The texture is replaced only when the frame changes, not on every Update.
        if (m_picture->texture.name != frame)
            m_picture->texture = TextureRef{.name = frame};
    }

    void UpdateFullScreen()
    {
        if (!m_ad)
            return;
        m_elapsed += Time::unscaledDeltaTime();
        // m_finished makes the reward a one-time event. It is posted before any CloseFullScreen
        // below, so the reward reaches its handler ahead of OnAdClosed even when both happen in
        // one frame.
        if (!m_finished && m_elapsed >= m_videoSeconds) {
            m_finished = true;
            m_ad->Raise([](FullScreenAd& ad) {
                // The reward event exists only in RewardedAd; a plain FullScreenAd created with
                // Kind::Rewarded fails the cast and raises nothing.
                if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad))
                    rewarded->OnUserEarnedReward.Raise(AdReward{"coins", 1.0});
            });
        }
        UpdateCountdown();
        UpdatePicture();
        // With autoCloseSeconds 2, a 5 s rewarded video closes at 7 s and an interstitial at 2 s.
        // A negative value turns this off.
        if (m_autoClose >= 0.0f && m_elapsed >= m_videoSeconds + m_autoClose)
            CloseFullScreen();
    }

    // Reached from the close button, the automatic close and the start of a new ad. Without an ad
    // showing it changes nothing of the game's state and raises no event.
    void CloseFullScreen()
    {
        if (GameObject* panel = m_panel.Get())
            Destroy(panel);
        m_panel = {};
        // These point into the panel being destroyed, so they have to be cleared together with it;
        // the update methods test them for null.
        m_countdown = nullptr;
        m_progress = nullptr;
        m_picture = nullptr;
        if (!m_ad)
            return;
        ResumeGame();
        // m_ad is emptied before the event goes out, so by then the layer counts as free and the
        // banners may show again.
        std::shared_ptr<FullScreenAd::State> ad = std::move(m_ad);
        m_ad.reset();
        ad->Raise([](FullScreenAd& a) { a.OnAdClosed.Raise(); });
    }

    void UpdateBanners()
    {
        for (auto it = m_banners.begin(); it != m_banners.end();) {
            bool loaded = false, shown = false, destroyed = false;
            {
                // The flags are copied and the lock released at the end of this block, because
                // BuildBanner locks the same non-recursive mutex again and would deadlock
                // otherwise.
                std::lock_guard lock(it->state->lock);
                loaded = it->state->loaded;
                shown = it->state->shown;
                destroyed = it->state->destroyed;
            }
            GameObject* view = it->view.Get();
            if (destroyed) {
                if (view)
                    Destroy(view);
                it = m_banners.erase(it);
                continue;
            }
            // The view is built once per banner and from then on only switched on or off, so its
            // picture is the one held at this moment.
            if (!view && loaded) {
                view = BuildBanner(*it->state);
                it->view = Handle<GameObject>(view);
            }
            // A full-screen ad covers the banners, as it does on a phone.
            const bool visible = loaded && shown && !m_ad;
            if (view && view->activeSelf() != visible)
                view->SetActive(visible);
            ++it;
        }
    }

    // Called once the banner is loaded, without state.lock held. An empty picture list gives the
    // generated text banner.
    GameObject* BuildBanner(BannerView::State& state)
    {
        AdCreative creative;
        {
            std::lock_guard lock(state.lock);
            creative = state.creative;
        }
        const Vector2 size{static_cast<float>(state.size.width), static_cast<float>(state.size.height)};
        Image* banner = DefaultControls::CreateImage("Ad_Banner", transform(), size, kBanner);
        banner->raycastTarget = false;
        const Vector2 anchor = Anchor(state.position);
        // Using the same point as anchor and pivot puts the banner's own edge on the canvas edge:
        // for Bottom, {0.5, 0} lays its bottom centre on the canvas's bottom centre.
        RectOf(banner)->SetAnchors(anchor, anchor);
        RectOf(banner)->SetPivot(anchor);
        if (!creative.pictures.empty()) {
            RectTransform* frame = DefaultControls::CreateRect("Creative", banner->transform(), size);
            auto* picture = frame->gameObject()->AddComponent<RawImage>();
            picture->raycastTarget = false;
            picture->texture = TextureRef{.name = creative.pictures.front()};
            return banner->gameObject();
        }
        Text* text = AddText(banner->transform(), "Text", "AD  Tiltrider Test Banner", {size.x - 10.0f, size.y - 4.0f},
                             {0, 0}, state.size.height >= 100 ? 26 : 18);
        text->color = Color::white();
        RectOf(text)->SetPivot({0.5f, 0.5f});
        RectOf(text)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        return banner->gameObject();
    }

    std::shared_ptr<FullScreenAd::State> m_ad;
    AdCreative m_creative;
    FullScreenAd::Kind m_kind = FullScreenAd::Kind::Interstitial;
    float m_elapsed = 0.0f;
    float m_videoSeconds = 0.0f;
    float m_autoClose = -1.0f;
    bool m_finished = false;
    Handle<GameObject> m_panel;
    // The next three are borrowed pointers into the panel's objects, valid only while that panel
    // exists.
    Text* m_countdown = nullptr;
    Image* m_progress = nullptr;
    RawImage* m_picture = nullptr;
    std::vector<BannerSlot> m_banners;
    // the game's pause under a full-screen ad
    bool m_paused = false;
    float m_resumeTimeScale = 1.0f;
    float m_resumeVolume = 1.0f;
};

// ---------------------------------------------------------------------------------------------
// MobileAds

void MobileAds::Initialize(std::function<void()> onComplete)
{
    // A repeated call keeps the existing layer and adds no second canvas, but its onComplete still
    // runs.
    if (!AdLayer::Instance) {
        Canvas* canvas = DefaultControls::CreateCanvas("AdSdkCanvas", {1280.0f, 720.0f}, kAdSortingOrder);
        Component::DontDestroyOnLoad(canvas->gameObject());
        canvas->gameObject()->AddComponent<AdLayer>();
    }
    Post([done = std::move(onComplete)] {
        if (done)
            done();
    });
}

void MobileAds::Configure(AdSdkSettings settings)
{
    Shared& shared = TheShared();
    std::lock_guard lock(shared.lock);
    shared.settings = std::move(settings);
}

// Returns a copy, so callers can read it without the lock and do not see a Configure that comes
// later.
AdSdkSettings MobileAds::settings()
{
    Shared& shared = TheShared();
    std::lock_guard lock(shared.lock);
    return shared.settings;
}

AdUnitSettings MobileAds::UnitSettings(std::string_view adUnitId)
{
    Shared& shared = TheShared();
    std::lock_guard lock(shared.lock);
    // The first entry with this id wins if the list holds it twice; an id not listed gets the
    // fallback settings.
    for (const AdUnitSettings& unit : shared.settings.units)
        if (unit.adUnitId == adUnitId)
            return unit;
    return shared.settings.fallback;
}

AdEvent<AppState>& MobileAds::AppStateChanged()
{
    static AdEvent<AppState> event;
    return event;
}

const char* MobileAds::AppStateName(AppState state)
{
    return state == AppState::Foreground ? "Foreground" : "Background";
}

// The change is posted rather than raised here, so it takes its place in order among the ad events
// on the SDK's thread.
void MobileAds::SetAppState(AppState state)
{
    Post([state] { AppStateChanged().Raise(state); });
}

bool MobileAds::IsSdkThread()
{
    return TheWorker().OnThread();
}

// Not to be called from the SDK's thread, where an event handler would be waiting for its own end.
// Loads whose latency has not run out are not waited for.
void MobileAds::WaitIdle()
{
    // An ad request goes from the SDK's thread to the fetch thread and back.
    TheWorker().WaitIdle();
    TheFetcher().WaitIdle();
    // The fetcher's answers come back as new tasks on the SDK's thread; without this second wait
    // their load events could still be outstanding on return.
    TheWorker().WaitIdle();
}

bool MobileAds::IsShowingFullScreenAd()
{
    return AdLayer::Instance && AdLayer::Instance->showingFullScreen();
}

int MobileAds::PendingLoads()
{
    return g_pendingLoads.load();
}

void MobileAds::Post(std::function<void()> fn, double delaySeconds)
{
    TheWorker().Post(std::move(fn), delaySeconds);
}

// ---------------------------------------------------------------------------------------------
// full-screen ads

FullScreenAd::FullScreenAd(Kind kind, std::string adUnitId)
    : m_state(std::make_shared<State>()), m_kind(kind), m_adUnitId(std::move(adUnitId))
{
    m_state->owner = this;
}

FullScreenAd::~FullScreenAd()
{
    // Waits for an event being raised on the SDK's thread at this moment; tasks that run later
    // find no owner and do nothing.
    std::lock_guard lock(m_state->ownerLock);
    m_state->owner = nullptr;
}

void FullScreenAd::LoadAd()
{
    {
        std::lock_guard lock(m_state->lock);
        if (m_state->loading || m_state->loaded)
            return;
        m_state->loading = true;
    }
    std::shared_ptr<State> state = m_state;
    Fill(m_adUnitId, FormatName(m_kind), std::nullopt, [state](std::optional<AdError> error, AdCreative creative) {
        {
            // The flags are settled before the event is raised, so a handler of OnAdLoaded sees
            // IsLoaded as true, and one of OnAdFailedToLoad can call LoadAd again straight away.
            std::lock_guard lock(state->lock);
            state->loading = false;
            state->loaded = !error;
            state->creative = std::move(creative);
        }
        std::lock_guard lock(state->ownerLock);
        if (!state->owner)
            return;
        if (error)
            state->owner->OnAdFailedToLoad.Raise(*error);
        else
            state->owner->OnAdLoaded.Raise();
    });
}

AdCreative FullScreenAd::creative() const
{
    std::lock_guard lock(m_state->lock);
    return m_state->creative;
}

bool FullScreenAd::IsLoaded() const
{
    std::lock_guard lock(m_state->lock);
    return m_state->loaded;
}

void FullScreenAd::Show()
{
    bool ready = false;
    {
        std::lock_guard lock(m_state->lock);
        ready = m_state->loaded;
        // Reading and clearing the flag under one lock spends the ad: a second Show without a new
        // load ends in OnAdFailedToShow. The creative stays, since ShowFullScreen copies it from
        // the state.
        m_state->loaded = false;
    }
    if (!ready || !AdLayer::Instance) {
        m_state->Raise([](FullScreenAd& ad) { ad.OnAdFailedToShow.Raise(AdError{"The ad is not ready to be shown"}); });
        return;
    }
    AdLayer::Instance->ShowFullScreen(m_state, m_kind, m_adUnitId);
    // Posted after ShowFullScreen, so the OnAdClosed of an ad it replaced comes first. The three
    // events share one task, so no other event gets between them.
    m_state->Raise([](FullScreenAd& ad) {
        ad.OnAdOpening.Raise();
        ad.OnAdDidRecordImpression.Raise();
        ad.OnPaidEvent.Raise(AdValue{"USD", kPaidValueMicros});
    });
}

// The callback must be set, since calling an empty std::function throws. It is the only notice of
// the result: the new ad is marked loaded directly, without LoadAd, so OnAdLoaded is not raised.
void AppOpenAd::Load(const std::string& adUnitId, Orientation /*orientation*/, LoadCallback callback)
{
    Fill(adUnitId, FormatName(Kind::AppOpen), std::nullopt,
         [adUnitId, callback = std::move(callback)](std::optional<AdError> error, AdCreative creative) {
             if (error) {
                 // The error lives only until the callback returns; a caller that needs it longer
                 // has to copy it.
                 callback(nullptr, &*error);
                 return;
             }
             auto ad = std::make_shared<AppOpenAd>(adUnitId);
             {
                 std::lock_guard lock(ad->m_state->lock);
                 ad->m_state->loaded = true;
                 ad->m_state->creative = std::move(creative);
             }
             // The callback receives shared ownership; if it does not keep the pointer, the ad is
             // destroyed as soon as this result handler ends.
             callback(ad, nullptr);
         });
}

// ---------------------------------------------------------------------------------------------
// banners

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position) : m_state(std::make_shared<State>())
{
    m_state->adUnitId = std::move(adUnitId);
    m_state->size = size;
    m_state->position = position;
    m_state->owner = this;
    // The layer shares the state, not the view, so it can still take the banner off the window
    // after the BannerView is gone.
    if (AdLayer::Instance)
        AdLayer::Instance->AddBanner(m_state);
}

BannerView::~BannerView()
{
    // Only marks the state; the layer drops the banner at its next update, without needing this
    // object.
    Destroy();
    std::lock_guard lock(m_state->ownerLock);
    m_state->owner = nullptr;
}

void BannerView::LoadAd()
{
    {
        std::lock_guard lock(m_state->lock);
        // Unlike a full-screen ad, a loaded banner may load again.
        if (m_state->loading || m_state->destroyed)
            return;
        m_state->loading = true;
    }
    std::shared_ptr<State> state = m_state;
    Fill(m_state->adUnitId, "banner", m_state->size, [state](std::optional<AdError> error, AdCreative creative) {
        {
            std::lock_guard lock(state->lock);
            state->loading = false;
            // The first creative stays after later loads, matching the view, which is built only
            // once.
            if (!error && !state->loaded)
                state->creative = std::move(creative);
            // A failed reload does not take away a banner that is already loaded; only
            // OnBannerAdLoadFailed tells of it.
            state->loaded = state->loaded || !error;
        }
        std::lock_guard lock(state->ownerLock);
        if (!state->owner)
            return;
        if (error)
            state->owner->OnBannerAdLoadFailed.Raise(*error);
        else
            state->owner->OnBannerAdLoaded.Raise();
    });
}

AdCreative BannerView::creative() const
{
    std::lock_guard lock(m_state->lock);
    return m_state->creative;
}

void BannerView::Show()
{
    std::lock_guard lock(m_state->lock);
    m_state->shown = true;
}

void BannerView::Hide()
{
    std::lock_guard lock(m_state->lock);
    m_state->shown = false;
}

// Sets a flag that nothing clears again, so later calls of Show or LoadAd do not bring the banner
// back. The drawn objects go in the layer's next UpdateBanners.
void BannerView::Destroy()
{
    std::lock_guard lock(m_state->lock);
    m_state->destroyed = true;
}

AdPosition BannerView::position() const
{
    return m_state->position;
}

AdSize BannerView::size() const
{
    return m_state->size;
}

bool BannerView::isLoaded() const
{
    std::lock_guard lock(m_state->lock);
    return m_state->loaded;
}

// Tells what was asked for, not what is visible: it is true before the banner has loaded and while
// a full-screen ad hides it.
bool BannerView::isShown() const
{
    std::lock_guard lock(m_state->lock);
    return m_state->shown && !m_state->destroyed;
}
