#include "platform/sdk/FacebookSdk.h"

#include "platform/core/Debug.h"

FacebookSdk::FacebookSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder)
    : m_appId(settings.facebookAppId),
      m_recorder(std::make_unique<AnalyticsRecorder>(AnalyticsRecorder::Options{
          .service = "facebook",
          .folder = folder,
          .collectorUrl = settings.collectorUrl,
          .key = settings.facebookAppId,
          .batchSize = settings.uploadBatchSize,
          .intervalSeconds = settings.uploadIntervalSeconds,
          .timeoutSeconds = settings.uploadTimeoutSeconds}))
{
}

bool FacebookSdk::Init()
{
    if (m_appId.empty()) {
        Debug::LogWarning("Social network SDK: no application id in the settings, not initialised");
        return false;
    }
    m_initialized = true;
    return true;
}

void FacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                              const std::map<std::string, int>& parameters)
{
    if (!m_initialized) {
        Debug::LogWarning("Social network SDK: not initialised, app event " + name + " dropped");
        return;
    }
    AnalyticsEvent event = AnalyticsEvent::Make(name, {}, {}, valueToSum);
    for (const auto& [key, value] : parameters)
        event.parameters.push_back({key, value});
    m_recorder->Record(event);
}

void FacebookSdk::ActivateApp()
{
    if (m_initialized)
        m_recorder->Record(AnalyticsEvent::Make("fb_mobile_activate_app"));
}
