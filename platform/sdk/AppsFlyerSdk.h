#pragma once
// The install-attribution SDK, done for a desktop: in-app events with a text-to-text value map,
// recorded fire and forget (AnalyticsRecorder, service "appsflyer"). Events sent before the SDK
// is started are recorded too, as the phone SDK keeps them until it starts.
// What it really does: initialisation with the developer key and application id, the record
// and the uploads (the developer key goes with each upload). What it fakes: there is no install
// to attribute on a desktop, so no conversion data is ever reported.

#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/sdk/AnalyticsSettings.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

class AppsFlyerSdk {
public:
    // The uploads carry the settings' developer key.
    AppsFlyerSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder);

    // False (and not initialised) without a developer key.
    bool InitSDK(const std::string& devKey, const std::string& appId);
    void StartSDK();
    bool isStarted() const { return m_started; }
    const std::string& appId() const { return m_appId; }

    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    AnalyticsRecorder& recorder() { return *m_recorder; }

private:
    std::string m_devKey;
    std::string m_appId;
    std::atomic<bool> m_started{false};
    std::unique_ptr<AnalyticsRecorder> m_recorder;
};
