/*
 * Turns in-app events into analytics records and passes them to a recorder that the object owns
 * from construction on. The recorder takes its upload key from the settings, while the key given
 * to InitSDK only decides whether StartSDK marks the SDK as started. SendEvent looks at neither
 * state, so it records before both calls as well as after them.
 */
#include "platform/sdk/AppsFlyerSdk.h"

#include "platform/core/Debug.h"

AppsFlyerSdk::AppsFlyerSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder)
    : m_recorder(std::make_unique<AnalyticsRecorder>(AnalyticsRecorder::Options{
          .service = "appsflyer",
          .folder = folder,
          .collectorUrl = settings.collectorUrl,
          .key = settings.appsFlyerDevKey,
          .batchSize = settings.uploadBatchSize,
          .intervalSeconds = settings.uploadIntervalSeconds,
          .timeoutSeconds = settings.uploadTimeoutSeconds}))
{
}

bool AppsFlyerSdk::InitSDK(const std::string& devKey, const std::string& appId)
{
    if (devKey.empty()) {
        Debug::LogWarning("Attribution SDK: no developer key, not initialised");
        return false;
    }
    m_devKey = devKey;
    m_appId = appId;
    return true;
}

void AppsFlyerSdk::StartSDK()
{
    if (m_devKey.empty()) {
        Debug::LogWarning("Attribution SDK: started before it was initialised");
        return;
    }
    m_started = true;
}

void AppsFlyerSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values)
{
    AnalyticsEvent event = AnalyticsEvent::Make(name);
    // The map is walked in key order, so the same values give their parameters in the same
    // sequence.
    for (const auto& [key, value] : values)
        event.parameters.push_back({key, value});
    m_recorder->Record(event);
}
