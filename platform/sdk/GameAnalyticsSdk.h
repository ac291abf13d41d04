#pragma once
// The game-analytics SDK, done for a desktop: design events (with or without a value) and
// progression events, recorded fire and forget (AnalyticsRecorder, service "gameanalytics").
// What it really does: initialisation with the game key and secret of the settings, the record
// and the uploads (the game key goes with each upload; the secret never leaves the game).
// What it fakes: nothing; events before initialisation are dropped with a warning, as the
// phone SDK drops them.

#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/sdk/AnalyticsSettings.h"

#include <atomic>
#include <memory>
#include <string>

class GameAnalyticsSdk {
public:
    enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

    GameAnalyticsSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder);

    // Initialises with the settings' game key and secret; false without them.
    bool Initialize();
    bool isInitialized() const { return m_initialized; }

    void NewDesignEvent(const std::string& name);
    void NewDesignEvent(const std::string& name, float value);
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression);

    AnalyticsRecorder& recorder() { return *m_recorder; }

private:
    bool Ready(const std::string& name) const;

    std::string m_gameKey;
    std::string m_secretKey;
    std::atomic<bool> m_initialized{false};
    std::unique_ptr<AnalyticsRecorder> m_recorder;
};
