/*
 * Records design and progression events under separate categories, once Initialize has found both
 * a game key and a secret. The event methods first ask Ready, which logs a warning and refuses
 * while m_initialized is false, so earlier events are lost rather than held back.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include "platform/core/Debug.h"

GameAnalyticsSdk::GameAnalyticsSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder)
    : m_gameKey(settings.gameAnalyticsGameKey),
      m_secretKey(settings.gameAnalyticsSecretKey),
      m_recorder(std::make_unique<AnalyticsRecorder>(AnalyticsRecorder::Options{
          .service = "gameanalytics",
          .folder = folder,
          .collectorUrl = settings.collectorUrl,
          .key = settings.gameAnalyticsGameKey,
          .batchSize = settings.uploadBatchSize,
          .intervalSeconds = settings.uploadIntervalSeconds,
          .timeoutSeconds = settings.uploadTimeoutSeconds}))
{
}

bool GameAnalyticsSdk::Initialize()
{
    // Either value missing is enough to refuse, and the flag then stays as it was, so a caller may
    // not assume events are recorded unless this returns true.
    if (m_gameKey.empty() || m_secretKey.empty()) {
        Debug::LogWarning("Game analytics SDK: no game key or secret in the settings, not initialised");
        return false;
    }
    m_initialized = true;
    return true;
}

bool GameAnalyticsSdk::Ready(const std::string& name) const
{
    if (!m_initialized)
        Debug::LogWarning("Game analytics SDK: not initialised, event " + name + " dropped");
    return m_initialized;
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& name)
{
    if (Ready(name))
        m_recorder->Record(AnalyticsEvent::Make(name, {}, "design"));
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& name, float value)
{
    // The number travels as a parameter named "value"; a zero is still recorded, which keeps it
    // distinct from the overload without a value.
    if (Ready(name))
        m_recorder->Record(AnalyticsEvent::Make(name, {{"value", value}}, "design"));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression)
{
    // Indexed by the enum's explicit numbers, so Complete = 2 gives "Complete"; a new status needs
    // its entry at the matching place.
    static constexpr const char* kStatus[] = {"Undefined", "Start", "Complete", "Fail"};
    if (Ready(progression))
        m_recorder->Record(AnalyticsEvent::Make(
            progression, {{"status", std::string(kStatus[static_cast<int>(status)])}}, "progression"));
}
