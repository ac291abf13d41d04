#pragma once
// The SDK's app-open ad, shown when the application comes back to the foreground. It is loaded at
// start and after every dismissal or failure to show, and counts as stale 4 hours after loading.

#include "platform/core/Component.h"
#include "platform/sdk/MobileAds.h"

#include <chrono>
#include <memory>
#include <string>

class AppOpenAdManager : public Component {
public:
    static inline AppOpenAdManager* Instance = nullptr;
    // An ad loaded this long ago or longer is not shown.
    static constexpr std::chrono::hours kAdLifetime{4};

    std::shared_ptr<AppOpenAd> ad;
    std::string appOpenAdId;
    bool isShowingAd = false;
    std::chrono::system_clock::time_point loadTime;  // UTC

    void SetID(std::string id) { appOpenAdId = std::move(id); }
    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

    // engine hooks
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoaded(std::shared_ptr<AppOpenAd> loaded);
    void OnAdDidDismissFullScreenContent();
    void OnAdFailedToPresentFullScreenContent(const AdError& error);
};
