#pragma once
// The install-attribution service: page events as in-app events with a text map. At start it
// initialises the SDK with the developer key and the application's package identifier, without
// a conversion-data listener, and starts it.

#include "platform/core/Component.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/AppsFlyerSdk.h"

#include <map>
#include <memory>
#include <string>

class AppsFlyerHandler : public Component {
public:
    static inline AppsFlyerHandler* Instance = nullptr;

    // scene data
    std::string AppFlyersID;     // the service's developer key (build setting)
    AnalyticsSettings settings;  // the collector

    // The event with the map { eventName -> "Quorvel" }.
    void LogEvent(const std::string& eventName);
    // The event with the caller's map unchanged.
    void trackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues);

    AppsFlyerSdk* sdk() const { return m_sdk.get(); }

    // engine hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AppsFlyerSdk> m_sdk;
};
