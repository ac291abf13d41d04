/*
 * Keeps one app-open ad ready and shows it on request while it is fresh. LoadAd fetches an ad,
 * OnLoaded stores it with its arrival time, and ShowAdIfAvailable presents it if it has not
 * expired. After a dismissal or a failed presentation the ad is dropped and LoadAd runs again,
 * which closes the cycle. SDK callbacks are passed to the main thread before they touch the
 * manager, and appOpenAdId must be set before the first load.
 */
#include "services/ads/AppOpenAdManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Handle.h"
#include "services/native/MainThread.h"

void AppOpenAdManager::Awake()
{
    Instance = this;
}

void AppOpenAdManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void AppOpenAdManager::LoadAd()
{
    Handle<AppOpenAdManager> self(this);
    AppOpenAd::Load(appOpenAdId, AppOpenAd::Orientation::Portrait,
                    [self](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                        // The message is copied here, so the queued call depends on its own string
                        // and flag rather than on the SDK's error pointer.
                        const std::string reason = error ? error->message : std::string();
                        MainThread::Call([self, loaded, failed = error != nullptr, reason] {
                            AppOpenAdManager* manager = self.Get();
                            // With the manager gone, the loaded ad is released along with the
                            // queued call that holds it.
                            if (!manager)
                                return;
                            if (failed)
                                Debug::LogError("Failed to load the ad. (reason: " + reason + ")");
                            else
                                manager->OnLoaded(loaded);
                        });
                    });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<AppOpenAd> loaded)
{
    ad = std::move(loaded);
    // Freshness is counted from the arrival on the main thread, not from the request.
    loadTime = std::chrono::system_clock::now();
}

bool AppOpenAdManager::IsAdAvailable() const
{
    // Without an ad the time is not looked at. An ad aged exactly kAdLifetime already counts as
    // expired.
    return ad && std::chrono::system_clock::now() - loadTime < kAdLifetime;
}

void AppOpenAdManager::ShowAdIfAvailable()
{
    if (!IsAdAvailable() || isShowingAd)
        return;
    Handle<AppOpenAdManager> self(this);
    // Wraps a handler so that it runs on the main thread with the live manager. The event's
    // arguments are captured by value, since the queued call runs after the event has returned.
    const auto onMain = [self](auto fn) {
        return [self, fn](auto&&... args) {
            MainThread::Call([self, fn, args...] {
                if (AppOpenAdManager* manager = self.Get())
                    fn(*manager, args...);
            });
        };
    };
    ad->OnAdOpening.Set(onMain([](AppOpenAdManager& m) {
        Debug::LogError("Displayed app open ad");
        // Set by the opening event rather than by the call to Show, so the flag follows what the
        // SDK reports.
        m.isShowingAd = true;
    }));
    ad->OnAdClosed.Set(onMain([](AppOpenAdManager& m) { m.OnAdDidDismissFullScreenContent(); }));
    ad->OnAdFailedToShow.Set(onMain([](AppOpenAdManager& m, AdError e) { m.OnAdFailedToPresentFullScreenContent(e); }));
    ad->OnAdDidRecordImpression.Set(onMain([](AppOpenAdManager&) { Debug::LogError("Recorded ad impression"); }));
    ad->OnPaidEvent.Set(onMain([](AppOpenAdManager&, AdValue value) {
        Debug::LogError("Received paid event. (currency: " + value.currencyCode +
                        ", value: " + std::to_string(value.valueMicros));
    }));
    ad->Show();
}

void AppOpenAdManager::OnAdDidDismissFullScreenContent()
{
    Debug::LogError("Closed app open ad");
    // A shown ad is not offered again: it is released first, so IsAdAvailable stays false until
    // the replacement arrives.
    ad.reset();
    isShowingAd = false;
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresentFullScreenContent(const AdError& error)
{
    Debug::LogError("Failed to present the ad (reason: " + error.message + ")");
    // The ad that could not be presented is given up too, and a new load takes its place.
    ad.reset();
    LoadAd();
}
